import QtQuick
import QtQuick.Controls
import "wholeLines.js" as WholeLines

// A view that scrolls its content vertically where the room the layout gives is too low for it. While it
// scrolls, its visible room ends above the first line or control the room's edge would cut, so at rest
// each line it shows is whole and the rest is a scroll away. Put the content in as the view's child and
// name it `body`; the body's children are what is measured.
Item {
    id: view

    required property Item body
    // Whether the body needs more room than the view has; a page whose body can shrink sets its own rule.
    property bool scrolls: body.height > height + 0.5
    readonly property alias flickable: scroll
    property alias contentY: scroll.contentY
    readonly property alias contentHeight: scroll.contentHeight
    readonly property alias scrollBar: bar
    default property alias content: scroll.flickableData

    Flickable {
        id: scroll

        // Where the room ends: the top of the first line or control it would cut.
        readonly property real wholeEdge: view.scrolls ? WholeLines.edgeAbove(view.body, 0, contentY + view.height) : 0
        property real wholeHeight: view.height

        width: view.width
        height: view.scrolls ? wholeHeight : view.height
        onWholeEdgeChanged: wholeHeight = Math.max(0, wholeEdge - contentY)
        contentWidth: width
        contentHeight: view.body.height
        interactive: view.scrolls
        clip: view.scrolls
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            id: bar
            policy: view.scrolls ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }
    }
}
