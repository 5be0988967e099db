import QtQuick
import QtQuick.Controls
import "../controls"
import "../controls/layouts.js" as Layouts

// A popup of the history list, shown over the window's content: it counts once in Tokens.overlayCount
// while shown and gives the count back on hiding, on closing and when the list goes away.
Popup {
    id: popup

    required property Item history
    // True while this popup has added itself to Tokens.overlayCount.
    property bool counted: false

    function claimOverlay() {
        if (!counted) {
            Tokens.overlayCount += 1
            counted = true
        }
    }

    function releaseOverlay() {
        if (counted) {
            Tokens.overlayCount = Math.max(0, Tokens.overlayCount - 1)
            counted = false
        }
    }

    parent: history.ownerWindow ? history.ownerWindow.contentItem : null
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    focus: true

    // What the popup holds may have been shown or hidden while it was closed (the order-only choices of
    // the filters when the list changes kind): it is laid out anew as it shows.
    onVisibleChanged: if (visible) Layouts.arrangeNow(contentItem)
    Component.onDestruction: releaseOverlay()
}
