import QtQuick
import QtQuick.Controls

// The one-line text input of every form.
TextField {
    id: control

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
        border.width: control.activeFocus ? 2 : 1
        border.color: control.activeFocus ? Tokens.brand : Tokens.border
    }
}
