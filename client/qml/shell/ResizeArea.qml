import QtQuick

// An invisible strip or corner along the window's edge that starts the window system's resize loop.
MouseArea {
    required property var host
    required property int edges
    readonly property bool horizontal: (edges & (Qt.LeftEdge | Qt.RightEdge)) !== 0
    readonly property bool vertical: (edges & (Qt.TopEdge | Qt.BottomEdge)) !== 0

    z: 100
    width: horizontal ? 6 : host.width - 12
    height: vertical ? 6 : host.height - 12
    x: edges & Qt.RightEdge ? host.width - 6 : edges & Qt.LeftEdge ? 0 : 6
    y: edges & Qt.BottomEdge ? host.height - 6 : edges & Qt.TopEdge ? 0 : 6
    cursorShape: horizontal && vertical ? Qt.SizeFDiagCursor : horizontal ? Qt.SizeHorCursor : Qt.SizeVerCursor
    onPressed: host.startSystemResize(edges)
}
