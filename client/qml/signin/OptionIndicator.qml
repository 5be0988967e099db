import QtQuick
import "../controls"

// The square of the sign-in page's check boxes: brand-filled with a tick while checked.
Rectangle {
    // The check box this square belongs to.
    required property Item control
    property color markColor: Tokens.onBrand

    x: 0
    y: (control.height - height) / 2
    implicitWidth: 20
    implicitHeight: 20
    radius: 4
    color: control.checked ? Tokens.brand : Tokens.surface
    border.width: 1
    border.color: control.checked ? Tokens.brand : Tokens.border

    Text {
        anchors.centerIn: parent
        text: parent.control.checked ? "✓" : ""
        color: parent.markColor
        font.pixelSize: 15
    }
}
