import QtQuick
import QtTest
import Zolte

// The TestCase of the client's Quick Tests: every test starts from the controller's initial state with no
// recorded action, the light theme, no popup bookkeeping, the Simplified Chinese sources and no finished
// guide; it fails when the interface sent an action the controller does not handle. Tests put their own
// steps in setUp() and tearDown() (init() and cleanup() are taken).
TestCase {
    when: windowShown

    function init() {
        backend.reset()
        rig.clearOpenedUrls()
        rig.resetGuides()
        rig.useCatalogue("zh-Hans")
        Tokens.dark = false
        // A window destroyed with a popup open never reports the close: start every test clean.
        Tokens.overlayCount = 0
        Tokens.activeChoicePopup = null
        if (typeof setUp === "function")
            setUp()
    }

    // Waits until every layout of `window` (a window or an item in it) has placed its items; the main
    // window arranges its layouts again once a change of its size or page is drawn.
    function settle(window) {
        if (window.layoutsToArrange !== undefined)
            tryVerify(function() { return !window.layoutsToArrange }, 5000, "layouts arranged again")
        verify(rig.waitForPolish(window), "layouts settled")
    }

    // Every item under `root` (an item or a window) whose `text` is `text`, shown or not; a button and
    // not also its label.
    function itemsWithText(root, text) {
        const found = []
        const walk = function(item) {
            if (item.text === text) {
                found.push(item)
                return
            }
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(root.children !== undefined ? root : root.contentItem)
        return found
    }

    // The first shown item under `root` whose `text` is `text`.
    function shownWithText(root, text) {
        const shown = itemsWithText(root, text).filter(function(item) { return item.visible })
        verify(shown.length > 0, "\"" + text + "\" is shown")
        return shown[0]
    }

    function cleanup() {
        if (typeof tearDown === "function")
            tearDown()
        compare(backend.unknownActions, [], "actions the controller does not handle")
    }
}
