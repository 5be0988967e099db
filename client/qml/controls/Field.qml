import QtQuick
import QtQuick.Controls

// The one-line text input of every form.
TextField {
    id: control

    // The width of the one-pixel border: wider where a page draws the control scaled down, so that the
    // border stays a whole pixel of the screen and is not lost between two.
    property real lineWidth: 1

    implicitHeight: 40
    leftPadding: 12
    rightPadding: 12
    font.family: Tokens.fontFamily
    font.pixelSize: Tokens.labelSize
    color: Tokens.text
    placeholderTextColor: Tokens.secondary
    selectionColor: Tokens.brand
    selectedTextColor: Tokens.onBrand

    background: Rectangle {
        radius: 10
        color: Tokens.surface
        border.width: control.activeFocus ? 2 : control.lineWidth
        border.color: control.activeFocus ? Tokens.brand : Tokens.border
    }
}
