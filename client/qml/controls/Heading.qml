import QtQuick

// Title text.
Text {
    color: Tokens.text
    font.family: Tokens.fontFamily
    font.pixelSize: Tokens.titleSize
    font.weight: Font.DemiBold
    font.strikeout: false
    font.underline: false
    elide: Text.ElideRight
}
