import QtQuick
import QtTest
import ZolteTest

// A RigTestCase with the live page in a window of its own (`window`, `page`), made before each test.
RigTestCase {
    id: testCase

    property Component windowComponent: null
    property var window: null
    property var page: null
    property int windowWidth: 1280
    property int windowHeight: 800

    function setUp() {
        window = createTemporaryObject(windowComponent, testCase.parent, {width: windowWidth, height: windowHeight})
        window.requestActivate()
        tryCompare(window, "active", true)
        page = window.page
        settle(window)
    }

    function item(name) {
        const found = findChild(window.contentItem, name)
        verify(found, name)
        return found
    }

    // Sets view keys as the controller would and waits for the layouts to follow.
    function show(keys) {
        for (const key in keys)
            backend.set(key, keys[key])
        settle(window)
    }

    function resize(width, height) {
        window.width = width
        window.height = height
        settle(window)
    }
}
