import QtQuick

// The bordered panel that pages put their content in.
Rectangle {
    // The width of the one-pixel border: wider where a page draws the control scaled down, so that the
    // border stays a whole pixel of the screen and is not lost between two.
    property real lineWidth: 1

    color: Tokens.surface
    radius: 16
    border.width: lineWidth
    border.color: Tokens.border
}
