import QtQuick

// A thin line drawn blended, all but opaque: the software renderer repaints what changed, and an
// opaque rectangle at a fraction of a pixel loses its edge rows where what lies under it is drawn again,
// so a rule or a strike would show only until the first hover or choice around it.
Rectangle {
    // The line's colour as it reads.
    property color ink: Tokens.border

    color: Qt.rgba(ink.r, ink.g, ink.b, 0.99)
}
