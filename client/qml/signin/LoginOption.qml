import QtQuick
import QtQuick.Controls
import "../controls"
import "../controls/buttonKeys.js" as ButtonKeys

// The check box of the sign-in forms. A disabled box keeps its colours and only stops reacting.
CheckBox {
    id: box

    implicitHeight: 32
    padding: 0
    spacing: 6
    Accessible.name: text
    Keys.onPressed: function(event) { ButtonKeys.pressed(box, event) }
    Keys.onReleased: function(event) { ButtonKeys.released(box, event) }

    indicator: OptionIndicator {
        control: box
    }

    contentItem: Text {
        text: box.text
        leftPadding: 26
        color: Tokens.text
        font.family: Tokens.fontFamily
        font.pixelSize: 13
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    // Round the box and its label, not the room the layout gives past them.
    FocusRing {
        innerRadius: 4
        coveredWidth: Math.min(box.width, Math.ceil(box.contentItem.implicitWidth))
    }
}
