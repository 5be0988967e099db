import QtQuick
import QtQuick.Controls
import "../controls"

// A tooltip whose text is shown as written: billing tooltips carry the service's package texts.
ToolTip {
    id: tip

    contentItem: Text {
        text: tip.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Tokens.fontFamily
        font.pixelSize: 12
        color: Tokens.text
    }

    background: Rectangle {
        radius: 8
        color: Tokens.surface
        border.color: Tokens.border
    }
}
