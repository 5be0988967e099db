import QtQuick

// Secondary small text, one line elided at the right unless the page wraps it.
Text {
    color: Tokens.secondary
    font.family: Tokens.fontFamily
    font.pixelSize: Tokens.captionSize
    font.strikeout: false
    font.underline: false
    elide: Text.ElideRight
}
