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

    // Waits until every layout of `window` (a window or an item in it) has placed its items.
    function settle(window) {
        verify(rig.waitForPolish(window), "layouts settled")
    }

    function cleanup() {
        if (typeof tearDown === "function")
            tearDown()
        compare(backend.unknownActions, [], "actions the controller does not handle")
    }
}
