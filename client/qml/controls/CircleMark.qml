import QtQuick

// A circle with a one-pixel border, for a mark inside a view the page draws scaled (`drawnScale`). The
// software renderer draws a scaled rounded border from four corner pieces and the edges between them,
// which at most scales no longer meet, so the ring shows gaps at its top, bottom or sides. This circle is
// drawn at the screen's own scale, as large as the scaled mark, and its border stays one whole pixel.
// What the mark holds is its child and scales with the page as usual.
Item {
    id: mark

    // The scale the page draws the mark at.
    property real drawnScale: 1
    property color color: "transparent"
    property color borderColor: "transparent"

    Rectangle {
        readonly property real toScreen: Math.max(0.01, mark.drawnScale)

        // Whole pixels, within the mark: the renderer places a fractional border's edges and corners
        // apart, and what holds the mark may clip at its edge.
        width: Math.floor(mark.width * toScreen)
        height: Math.floor(mark.height * toScreen)
        radius: Math.min(width, height) / 2
        color: mark.color
        border.color: mark.borderColor
        transformOrigin: Item.TopLeft
        scale: 1 / toScreen
    }
}
