import QtQuick
import "../controls"

// A short controller message above every popup and dialog, 24 px above the bottom of the popup layer.
Rectangle {
    id: toast

    property string text: ""

    objectName: "feedbackToast"
    visible: text !== ""
    z: 10000
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 24 : 0
    width: Math.min(parent ? parent.width - 48 : 0, label.implicitWidth + 32)
    height: label.implicitHeight + 18
    radius: 10
    color: Tokens.surface
    border.color: Tokens.border

    Text {
        id: label
        objectName: "feedbackToastText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, toast.width - 32)
        text: toast.text
        // Controller text: shown as typed, never as markup (which would also fetch <img> sources).
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.labelSize
        color: Tokens.text
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
