import QtQuick

// The bordered panel that pages put their content in.
Rectangle {
    color: Tokens.surface
    radius: 16
    border.width: 1
    border.color: Tokens.border
}
