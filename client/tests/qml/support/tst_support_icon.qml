import QtQuick
import QtTest
import Zolte
import ZolteTest

// The support icons: every glyph drawn where its shapes lie, unknown kinds as the document, the ink of
// the theme repainted on a switch, a stretched item, and no repaint for an unchanged kind.
Item {
    id: root
    width: 640
    height: 400

    Component {
        id: iconComponent
        SupportIcon {
            width: 48
            height: 48
        }
    }

    Rectangle {
        id: frameTrigger
        x: 300
        width: 10
        height: 10
    }

    SignalSpy {
        id: paints
        signalName: "paint"
    }

    RigTestCase {
        name: "SupportIcon"

        property int placed: 0

        // Each icon gets a place of its own, so that a grab shows that icon alone.
        function icon(properties) {
            const place = {x: 10 + (placed % 10) * 60, y: 10 + Math.floor(placed / 10) * 60}
            placed = (placed + 1) % 50
            const made = createTemporaryObject(iconComponent, root, Object.assign(place, properties))
            verify(made)
            tryVerify(function() { return made.available })
            return made
        }

        // The grab once the canvas has painted.
        function grabbed(made) {
            paints.target = made
            paints.clear()
            made.requestPaint()
            tryVerify(function() { return paints.count > 0 })
            return grabImage(made)
        }

        // A point of the 24 x 24 grid, in pixels of the item, differs from the white window behind.
        function inked(shot, made, gx, gy) {
            const pixel = shot.pixel(Math.floor(gx * made.width / 24), Math.floor(gy * made.height / 24))
            return Math.min(pixel.r, pixel.g, pixel.b) < 0.7
        }

        function test_glyph_drawn_data() {
            return [
                {tag: "live", kind: "live", on: [3, 12], off: [12, 12]},
                {tag: "settings", kind: "settings", on: [19, 12], off: [6.5, 12]},
                {tag: "download", kind: "download", on: [12, 8], off: [8, 18]},
                {tag: "customer", kind: "customer", on: [12, 4], off: [12, 12]},
                {tag: "business", kind: "business", on: [12, 5.5 + 9], off: [6, 18]},
                {tag: "complaint", kind: "complaint", on: [12, 9], off: [15, 12]},
                {tag: "feedback", kind: "feedback", on: [12, 3], off: [12, 9]},
                {tag: "community", kind: "community", on: [9, 4], off: [9, 7]},
                {tag: "check", kind: "check", on: [10, 17], off: [12, 6]},
                {tag: "document", kind: "anything", on: [5, 12], off: [12, 10]}
            ]
        }

        function test_glyph_drawn(data) {
            const made = icon({kind: data.kind})
            const shot = grabbed(made)
            verify(inked(shot, made, data.on[0], data.on[1]), "stroke at " + data.on)
            verify(!inked(shot, made, data.off[0], data.off[1]), "nothing at " + data.off)
            const colour = shot.pixel(Math.floor(data.on[0] * 2), Math.floor(data.on[1] * 2))
            compare(String(Qt.rgba(colour.r, colour.g, colour.b, 1)), String(Tokens.brand), "the default ink")
        }

        function test_kinds_differ() {
            const kinds = ["live", "settings", "download", "customer", "business", "complaint", "feedback",
                           "community", "check", "document"]
            const shots = kinds.map(function(kind) { return grabbed(icon({kind: kind})) })
            for (let i = 0; i < shots.length; ++i) {
                for (let j = i + 1; j < shots.length; ++j)
                    verify(!shots[i].equals(shots[j]), kinds[i] + " differs from " + kinds[j])
            }
        }

        function test_document_for_other_kinds_data() {
            return [
                {tag: "billing", kind: "billing"},
                {tag: "capital Check", kind: "Check"},
                {tag: "empty", kind: ""},
                {tag: "capital Live", kind: "Live"}
            ]
        }

        function test_document_for_other_kinds(data) {
            const documentShot = grabbed(icon({kind: "document"}))
            const shot = grabbed(icon({kind: data.kind}))
            verify(shot.equals(documentShot), data.kind + " draws the document")
        }

        function test_theme_switch_repaints() {
            const made = icon({})
            compare(made.kind, "customer")
            let shot = grabbed(made)
            let pixel = shot.pixel(24, 8)
            compare(String(Qt.rgba(pixel.r, pixel.g, pixel.b, 1)), "#356bfa")
            paints.clear()
            Tokens.dark = true
            tryVerify(function() { return paints.count > 0 }, 3000, "repainted")
            shot = grabImage(made)
            pixel = shot.pixel(24, 8)
            compare(String(Qt.rgba(pixel.r, pixel.g, pixel.b, 1)), "#8cacff")
        }

        function test_unchanged_kind_does_not_repaint() {
            const made = icon({kind: "check"})
            grabbed(made)
            paints.clear()
            made.kind = "check"
            frameTrigger.color = "red"
            verify(waitForRendering(frameTrigger))
            compare(paints.count, 0, "the same kind paints nothing")
            made.kind = "live"
            tryCompare(paints, "count", 1)
            frameTrigger.color = "blue"
            verify(waitForRendering(frameTrigger))
            compare(paints.count, 1, "a new kind paints once")
        }

        function test_stretched_item() {
            const made = icon({kind: "feedback", width: 40, height: 20})
            const shot = grabbed(made)
            // The bulb's circle: centre (12, 9), radius 6, becomes an ellipse 20 wide and 10 high.
            verify(inked(shot, made, 18, 9), "right edge of the circle")
            verify(inked(shot, made, 6, 9), "left edge of the circle")
            verify(inked(shot, made, 12, 3), "top of the circle")
            verify(!inked(shot, made, 12, 9), "inside stays empty")
        }

        function test_custom_ink() {
            const made = icon({kind: "check", ink: "#26734E"})
            const shot = grabbed(made)
            const pixel = shot.pixel(20, 34)
            compare(String(Qt.rgba(pixel.r, pixel.g, pixel.b, 1)), "#26734e")
        }

        function test_default_size() {
            const made = createTemporaryObject(Qt.createComponent("qrc:/qt/qml/Zolte/qml/support/SupportIcon.qml"), root)
            compare(made.implicitWidth, 20)
            compare(made.implicitHeight, 20)
        }
    }
}
