import QtQuick
import QtTest
import Zolte
import ZolteTest

// The live page's two native video windows in the real main window on an X display: each filled with a
// colour of its own, they must appear on screen at the viewport's remoteRect and localRect (the local one
// as an inset at the top right while the AI picture runs with picture-in-picture), vanish together while
// a dialog, a choice list or the guide covers the page, and come back without a second attach.
Item {
    id: root

    Component {
        id: mainComponent
        Main {}
    }

    RigTestCase {
        name: "LiveNativeWindows"

        readonly property string remoteColour: "#d03030"
        readonly property string localColour: "#30b050"
        property var window: null
        property var viewport: null

        function setUp() {
            window = createTemporaryObject(mainComponent, root, {x: 0, y: 0})
            verify(window)
            tryCompare(window, "visible", true)
            backend.set("loggedIn", true)
            backend.set("cameras", [{id: "usb-1", name: "USB Camera", usb: true}])
            backend.set("cameraId", "usb-1")
            backend.set("mediaReady", true)
            backend.set("cameraOn", true)
            viewport = findChild(window.contentItem, "liveViewport")
            verify(viewport)
            verify(nativeRig.setViewportSource(viewport, 1280, 720, 0))
            verify(nativeRig.showViews(viewport, true, true))
            settle(window)
        }

        // Fills every shown window with its colour (the engine keeps drawing into them).
        function paint() {
            if (viewport.localShown) {
                tryVerify(function() { return viewport.localWindow.visible })
                verify(nativeRig.paintWindow(viewport.localWindow, localColour))
            }
            if (viewport.remoteShown) {
                tryVerify(function() { return viewport.remoteWindow.visible })
                verify(nativeRig.paintWindow(viewport.remoteWindow, remoteColour))
            }
        }

        // The screen colour at a point of the viewport (the window lies at the screen's top-left corner).
        function colourAt(x, y) {
            const p = viewport.mapToItem(null, x, y)
            return nativeRig.grabbedColour(Math.round(window.x + p.x), Math.round(window.y + p.y))
        }

        // The centre and four points 3 pixels inside the corners of `rect` all show `colour`.
        function showsRect(rect, colour) {
            const points = [[rect.x + rect.width / 2, rect.y + rect.height / 2], [rect.x + 3, rect.y + 3],
                            [rect.x + rect.width - 4, rect.y + 3], [rect.x + 3, rect.y + rect.height - 4],
                            [rect.x + rect.width - 4, rect.y + rect.height - 4]]
            return points.every(function(point) { return colourAt(point[0], point[1]) === colour })
        }

        function grab(name) {
            settle(window)
            verify(nativeRig.grabScreen("live-native-windows-" + name) !== "")
        }

        function expectPictures(name, remote, local) {
            paint()
            tryVerify(function() {
                grab(name)
                return (!remote || showsRect(viewport.remoteRect, remoteColour))
                        && (!local || showsRect(viewport.localRect, localColour))
            }, 5000, name)
        }

        function expectNoPictures(name, rects) {
            tryVerify(function() {
                grab(name)
                return rects.every(function(rect) {
                    const centre = colourAt(rect.x + rect.width / 2, rect.y + rect.height / 2)
                    return centre !== remoteColour && centre !== localColour
                })
            }, 5000, name)
        }

        function test_local_picture_fills_the_view() {
            verify(viewport.localShown && !viewport.remoteShown)
            expectPictures("local", false, true)
            const rect = viewport.localRect
            compare(rect.width, viewport.width > rect.width ? rect.width : viewport.width)
            verify(Math.abs(rect.x - (viewport.width - rect.width) / 2) < 1, "centred")
        }

        function test_running_with_picture_in_picture() {
            backend.set("remote", true)
            backend.set("liveState", "running")
            settle(window)
            verify(viewport.remoteShown && viewport.localShown)
            const inset = viewport.localRect
            compare(inset.y, 12)
            compare(inset.x + inset.width, viewport.width - 12)
            verify(inset.width <= 192 && inset.height <= 160)
            expectPictures("running-pip", true, true)
            verify(colourAt(inset.x - 6, inset.y + inset.height / 2) === remoteColour,
                   "the inset lies on the AI picture")
        }

        function test_covered_then_back_data() {
            return [
                {tag: "dialog", cover: function(w) { backend.set("modal", "support") },
                 uncover: function(w) { backend.set("modal", "") }},
                {tag: "choice list", cover: function(w) { mouseClick(findChild(w.contentItem, "liveCamera")) },
                 uncover: function(w) { Tokens.closeChoiceMenus() }},
                {tag: "guide", cover: function(w) { findChild(w.contentItem, "guideOverlay").begin(0) },
                 uncover: function(w) { findChild(w.contentItem, "guideOverlay").active = false }}
            ]
        }

        function test_covered_then_back(data) {
            backend.set("remote", true)
            backend.set("liveState", "running")
            settle(window)
            expectPictures(data.tag + "-before", true, true)
            const rects = [viewport.remoteRect, viewport.localRect]
            data.cover(window)
            tryCompare(viewport, "active", false)
            verify(!viewport.localWindow.visible && !viewport.remoteWindow.visible)
            expectNoPictures(data.tag + "-covered", rects)
            data.uncover(window)
            tryCompare(viewport, "active", true)
            expectPictures(data.tag + "-after", true, true)
            compare(backend.attachCount, 1, "no second attach")
        }
    }
}
