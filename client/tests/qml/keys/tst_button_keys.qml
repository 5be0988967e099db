import QtQuick
import QtTest
import Zolte
import ZolteTest

// Every button a key can focus takes Space, Return and Enter alike, as a focused push button does on
// Windows: one press is one click, also while the key is held and repeats. Tab goes round every page,
// dialog and popup, and each kind of button is pressed where the walk first meets it, in a window opened
// afresh for it, since a press may change the scene.
Item {
    id: root

    Component {
        id: spyComponent
        SignalSpy {}
    }

    KeysTestCase {
        id: testCase
        name: "ButtonKeys"

        // The kinds of button pressed so far in the row, by type.
        property var pressed: ({})

        function test_keys_data() {
            return [
                {tag: "Space", key: Qt.Key_Space},
                {tag: "Return", key: Qt.Key_Return},
                {tag: "Enter", key: Qt.Key_Enter}
            ]
        }

        // A button's type; a button of the library's own types takes its keys where it is declared, so
        // each of those counts by its name too.
        function kindOf(item) {
            const type = String(item).replace(/\(0x[0-9a-f]+.*$/, "")
            return /^(Button|CheckBox|AbstractButton)_/.test(type) ? type + " " + item.objectName : type
        }

        function isButton(item) {
            return typeof item.clicked === "function" && typeof item.toggle === "function"
        }

        // What a press of anything else leaves with the controller.
        function records() {
            return backend.actions.length + backend.references.length + backend.quitCount
        }

        // The key held on the focused button as X11 sends it: a press, its repeats (each a release and a
        // press at one instant, marked as repeats or not) and its release.
        function press(key) {
            nativeRig.holdKey(window, key, 4)
        }

        // The first stop of `scene` whose kind of button has not been pressed yet, or null.
        function nextUnpressed(scene) {
            open(scene, false)
            // Where the focus is caught (the order's own fault), the buttons before it.
            const stops = tabStops(false, true)
            for (const stop of stops) {
                const kind = kindOf(stop)
                const button = isButton(stop) || stop.Accessible.role === Accessible.Button
                if (button && stop.enabled && !pressed[kind])
                    return stop
            }
            return null
        }

        function test_keys(data) {
            pressed = {}
            const faults = []
            for (const scene in scenes) {
                for (let stop = nextUnpressed(scene); stop; stop = nextUnpressed(scene)) {
                    const kind = kindOf(stop)
                    pressed[kind] = true
                    stop.forceActiveFocus(Qt.TabFocusReason)
                    const spy = isButton(stop) ? createTemporaryObject(spyComponent, testCase,
                                                                       {target: stop, signalName: "clicked"})
                                               : null
                    const before = records()
                    const name = nameOf(stop)
                    press(data.key)
                    const clicks = spy ? spy.count : records() - before
                    if (clicks !== 1)
                        faults.push(name + " (" + kind + ") in " + scene + ": " + clicks + " clicks")
                }
            }
            verify(Object.keys(pressed).length > 10, "the walk met the kinds of button: " + Object.keys(pressed))
            for (const fault of faults)
                console.warn(data.tag + " pressed " + fault)
            compare(faults.length, 0, "buttons " + data.tag + " does not press once, listed above")
        }
    }
}
