import QtQuick
import QtQuick.Controls
import "wholeLines.js" as WholeLines

// A view that scrolls its content vertically where the room the layout gives is too low for it. Wherever
// it comes to rest, each line or control it shows is whole: once the wheel, a drag, the scroll bar or a
// key has moved it, it glides on to the next line boundary in the direction it moved, and its bottom
// edge ends above the first line that would not fit. While it moves it shows its whole room and follows
// the pointer as any scroll view does. The keys move it too (arrows, page keys, Home and End while the
// focus is inside it), and a control that takes the focus is scrolled into view. Put the content in as
// the view's child and name it `body`; the body's children are what is measured. The view gives the body
// its width: its own, less a gutter for the scroll bar while it scrolls, so that the bar, shown while the
// pointer is over the view, lies over no text or control. A focus ring round a control at the body's edge
// is shown whole: the view shows the room a ring reaches out of its own box where that shows no content.
Item {
    id: view

    required property Item body
    // Whether the body needs more room than the view has; a page whose body can shrink sets its own rule.
    property bool scrolls: body.height > height + 0.5
    readonly property alias flickable: scroll
    property alias contentY: scroll.contentY
    // How far the body scrolls: its height, or a little more so that the last top cuts no line.
    readonly property real contentHeight: scroll.contentHeight - 2 * ringRoom
    readonly property alias scrollBar: bar
    // The room the scroll bar takes at the right, kept free while the view scrolls, and the width the
    // body takes. The gutter follows `scrolls` a moment later: the body's width changes its height, which
    // `scrolls` may follow, and narrower content scrolls all the more, so it settles at once. A page whose
    // own rule for `scrolls` reads the body's layout keeps the gutter free at all times instead.
    readonly property real barGutter: Math.ceil(bar.implicitWidth - ringRoom) + 2
    property bool stableGutter: false
    property real gutter: stableGutter ? barGutter : 0
    readonly property real availableWidth: Math.max(0, width - gutter)
    // Neither a person nor the view itself is moving the content, and its top cuts no line: what shows
    // is whole.
    readonly property bool resting: still && !glide.running && !topCut
    // Where the shown content ends while at rest, in the content's coordinates.
    readonly property real shownEnd: {
        if (!resting || !scrolls)
            return contentHeight
        const end = WholeLines.edgeAbove(body, 0, contentY + height, height)
        // A line taller than the room never takes the whole room away.
        return end > contentY + 0.5 ? end : contentY + height
    }
    default property alias content: shown.data

    readonly property bool still: !scroll.moving && !bar.pressed
    // Where the content was when a person began to move it: the direction to glide on in.
    property real movedFrom: 0
    // The content's top cuts a line while nothing moves it, as after a change of its layout or size:
    // it is about to glide on.
    readonly property bool topCut: still && !glide.running && scrolls && WholeLines.cuts(body, 0, contentY, height)
    readonly property Item focusedItem: Window.activeFocusItem
    readonly property real lastTop: Math.max(0, contentHeight - height)
    // The room round the view a focus ring reaches into. The Flickable takes it on every side, the body
    // lying that far inside it; what it shows of that room above the view's top, and below the content
    // shown, is blank, unless nothing lies beyond there.
    readonly property real ringRoom: Tokens.focusReach
    readonly property real shownBottom: Math.min(shownEnd, contentY + height)
    // How far an arrow key moves the content before it glides on to a line boundary: about two lines.
    readonly property real keyStep: 40

    function moveTo(y) {
        glide.stop()
        glide.to = Math.max(0, Math.min(lastTop, y))
        if (Math.abs(glide.to - contentY) > 0.5)
            glide.start()
    }

    // Moves on to the nearest top that cuts no line, on in the direction the content last moved.
    function settle() {
        if (!scrolls || !still || glide.running)
            return
        const above = WholeLines.edgeAbove(body, 0, contentY, height)
        const below = WholeLines.edgeBelow(body, 0, contentY, height)
        const moved = contentY - movedFrom
        const upward = moved < -0.5 || (Math.abs(moved) <= 0.5 && contentY - above <= below - contentY)
        // Upward it shows the blank above the line too, as far as the line before: the view rests where it
        // rested on the way down, at the top too.
        moveTo(upward ? WholeLines.blankTop(body, 0, above, height) : below)
        movedFrom = glide.running ? glide.to : contentY
    }

    function keepGutter() {
        if (!stableGutter)
            gutter = scrolls ? barGutter : 0
    }

    // Scrolls `item` (inside the body) whole into view, with the focus ring round it.
    function reveal(item) {
        const box = item.mapToItem(body, 0, -ringRoom, item.width, item.height + 2 * ringRoom)
        if (box.y < contentY)
            moveTo(WholeLines.edgeAbove(body, 0, box.y, height))
        else if (box.y + box.height > shownEnd)
            moveTo(box.height > height ? box.y : WholeLines.edgeBelow(body, 0, box.y + box.height - height, height))
    }

    function holds(item) {
        for (let at = item; at; at = at.parent) {
            if (at === body)
                return true
        }
        return false
    }

    onStillChanged: {
        if (still) {
            settle()
        } else {
            glide.stop()
            movedFrom = contentY
        }
    }
    onTopCutChanged: if (topCut) Qt.callLater(settle)
    onScrollsChanged: {
        if (!scrolls)
            contentY = 0
        Qt.callLater(keepGutter)
    }
    Component.onCompleted: keepGutter()
    onFocusedItemChanged: if (scrolls && focusedItem && holds(focusedItem)) reveal(focusedItem)

    // Keys the focused control leaves unused scroll the view; those a text field leaves unused move
    // nothing at all, so the field the person types in never leaves the view (nor does a view around it
    // move).
    Keys.onPressed: function(event) {
        if (!scrolls)
            return
        const page = shownEnd - contentY
        const targets = {
            [Qt.Key_Up]: WholeLines.edgeAbove(body, 0, contentY - keyStep, height),
            [Qt.Key_Down]: WholeLines.edgeBelow(body, 0, contentY + keyStep, height),
            [Qt.Key_PageUp]: WholeLines.edgeBelow(body, 0, contentY - page, height),
            [Qt.Key_PageDown]: shownEnd,
            [Qt.Key_Home]: 0,
            [Qt.Key_End]: lastTop
        }
        if (targets[event.key] === undefined)
            return
        event.accepted = true
        if (!focusedItem || focusedItem.cursorPosition === undefined)
            moveTo(targets[event.key])
    }

    HoverHandler {
        id: pointerOver
    }

    Binding {
        target: view.body
        property: "width"
        value: view.availableWidth
    }

    Flickable {
        id: scroll

        x: -view.ringRoom
        y: -view.ringRoom
        width: view.width + 2 * view.ringRoom
        height: view.height + 2 * view.ringRoom
        contentWidth: width
        // The last top cuts no line either: the content may end a little above the room's bottom there.
        contentHeight: 2 * view.ringRoom
                       + (view.scrolls ? Math.max(view.body.height,
                                                  WholeLines.edgeBelow(view.body, 0, view.body.height - view.height,
                                                                       view.height) + view.height)
                                       : view.body.height)
        interactive: view.scrolls
        clip: view.scrolls
        boundsBehavior: Flickable.StopAtBounds
        // Shown while the pointer is over the view, so a person sees there is more than it shows.
        ScrollBar.vertical: ScrollBar {
            id: bar
            policy: !view.scrolls ? ScrollBar.AlwaysOff : pointerOver.hovered ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            // Along the view itself, not in the room kept for the rings: as high as the view, and its
            // handle as far in from the view's right edge as without that room.
            y: view.ringRoom
            height: view.height
            rightPadding: padding + view.ringRoom
        }

        // Hides what lies above the view's top and, at rest, the lines below the last one that fits whole.
        Item {
            id: ringsRoom
            readonly property real fromY: view.contentY > 0.5 ? view.contentY + view.ringRoom : 0
            readonly property real toY: view.shownBottom + view.ringRoom
                                        + (view.shownBottom >= view.contentHeight - 0.5 ? view.ringRoom : 0)
            y: fromY
            width: scroll.width
            height: Math.max(0, toY - fromY)
            clip: view.scrolls

            Item {
                id: shown
                x: view.ringRoom
                y: view.ringRoom - ringsRoom.fromY
                width: view.width
                height: view.shownEnd
            }
        }
    }

    NumberAnimation {
        id: glide
        target: scroll
        property: "contentY"
        duration: 120
        easing.type: Easing.OutCubic
    }
}
