import QtQuick
import QtTest
import Zolte
import ZolteTest

// Where a focus ring sits in the languages whose texts make views scroll and rows wrap: Tab round every
// page, dialog and popup in English and Japanese, in a low and in the usual window, and at every stop the
// ring is whole, inside whatever clips round it, and apart from the texts beside its control. ctest
// runs a part for each language (`rig.part`); by hand without a part, the file walks both. And a dialog a
// key opened shows where it put the focus at once.
Item {
    KeysTestCase {
        id: testCase
        name: "FocusRings"

        readonly property var allLanguages: ["en", "ja"]
        readonly property var languages: rig.part === "" ? allLanguages : allLanguages.filter(code => code === rig.part)
        readonly property var sizes: [Qt.size(900, 600), Qt.size(1280, 800)]

        function tearDown() {
            rig.useLanguage("zh-Hans")
        }

        function test_rings_data() {
            const rows = []
            for (const language of languages)
                for (const size of sizes)
                    for (const scene in scenes)
                        rows.push({tag: language + " " + size.width + "x" + size.height + " " + scene, language: language,
                                   size: size, scene: scene})
            return rows
        }

        function test_rings(data) {
            rig.useLanguage(data.language)
            open(data.scene, false, data.size)
            const seen = []
            const faults = []
            for (let i = 0; i < 200; ++i) {
                tab(false)
                const stop = window.activeFocusItem
                verify(stop, "the focus is somewhere after " + seen.length + " stops")
                if (seen.indexOf(stop) >= 0)
                    break
                seen.push(stop)
                rested(stop)
                for (const fault of ringFaults(stop))
                    faults.push(fault)
            }
            if (faults.length > 0)
                rig.saveScreenshot(window, ("focus-rings-" + data.tag).replace(/[^A-Za-z0-9-]+/g, "-"))
            for (const fault of faults)
                console.warn("ring not whole and apart: " + fault)
            compare(faults.length, 0, "rings of " + data.scene + " not whole and apart, listed above")
        }

        function test_dialog_opened_shows_the_focus_data() {
            return [
                {tag: "by keys: the ring at once", keys: true},
                {tag: "by the pointer: no ring", keys: false}
            ]
        }

        // The close-order confirmation puts the focus on "keep": shown at once where a key opened it.
        function test_dialog_opened_shows_the_focus(data) {
            open("billing orders", false)
            const closeButton = findChild(window.contentItem, "closeOrderButton")
            if (data.keys) {
                closeButton.forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(closeButton)
            }
            const confirmation = findChild(window, "orderCloseConfirmation")
            tryCompare(confirmation, "opened", true, 30000)
            const keep = findChild(confirmation.contentItem, "keepOrderButton")
            tryCompare(keep, "activeFocus", true, 30000)
            compare(keep.visualFocus, data.keys, "the focus on \"keep\" shows")
            settle(window)
            const ring = findChild(keep, "focusRing")
            compare(ring.visible, data.keys, "its ring shows")
        }
    }
}
