import QtQuick
import QtTest

// Tab and Shift+Tab are pressed round every page, dialog and popup in a theme (`dark`), and at every stop
// the window's picture with the focus there is compared with the picture with the focus on nothing drawn:
// round the control a line at least as long as its outline changes clearly. A control met again where it
// was and as it was (the title bar's on every page) is compared once in a direction. At every stop its
// focus ring is whole, inside whatever clips round it, and apart from the texts beside its control.
KeysTestCase {
    id: testCase

    property bool dark: false
    // The stops already compared, by direction and look.
    property var compared: ({})

    // What makes two stops look alike: where the control is and the state it draws.
    function lookOf(stop) {
        const box = boxOf(stop)
        return [nameOf(stop), Math.round(box.x), Math.round(box.y), Math.round(box.width), Math.round(box.height),
                stop.selected, stop.chosen, stop.checked, stop.current, stop.primary, stop.highlighted].join("|")
    }

    function test_walk_data() {
        const rows = []
        for (const scene in scenes)
            for (const backward of [false, true])
                rows.push({tag: scene + (backward ? " Shift+Tab" : " Tab"), scene: scene, backward: backward})
        return rows
    }

    // What is wrong with how `stop` shows the focus Tab gave it, or "".
    // A ring that goes round a part of its control (a check box's box) is looked for round that part.
    function focusFault(stop, backward) {
        rested(stop)
        const area = focusArea(stop)
        const focused = steadyPicture(area.box)
        const unfocused = pictureFocused(null, area.box)
        stop.forceActiveFocus(backward ? Qt.BacktabFocusReason : Qt.TabFocusReason)
        settle(window)
        return tooFewChanged(focused, unfocused, stop, area.box, "as it takes the focus", area.least)
    }

    // Round every page, dialog and popup, each stop shows that it has the focus.
    function test_walk(data) {
        open(data.scene, dark)
        const seen = []
        const faults = []
        for (let i = 0; i < 200; ++i) {
            tab(data.backward)
            const stop = window.activeFocusItem
            verify(stop, "the focus is somewhere after " + seen.length + " stops")
            if (seen.indexOf(stop) >= 0)
                break
            seen.push(stop)
            rested(stop)
            for (const fault of ringFaults(stop))
                faults.push(fault)
            const look = data.backward + lookOf(stop)
            if (compared[look])
                continue
            compared[look] = true
            const fault = focusFault(stop, data.backward)
            if (fault !== "")
                faults.push(fault)
            verify(window.activeFocusItem === stop, nameOf(stop) + " has the focus back")
        }
        verify(seen.length > 0, "Tab reaches a control")
        if (faults.length > 0)
            rig.saveScreenshot(window, ("focus-walk-" + (dark ? "dark " : "light ") + data.tag).replace(/[^A-Za-z0-9-]+/g, "-"))
        for (const fault of faults)
            console.warn("focus not shown whole and apart: " + fault)
        compare(faults.length, 0, "stops of " + data.scene + " that do not show the focus whole and apart, listed above")
    }
}
