import QtQuick
import QtTest
import Zolte
import ZolteTest

// Tab goes through every dialog and popup in its reading order, and Shift+Tab the other way: each Tab
// reaches what a reader meets next, and the first Tab after a dialog opens with the focus on none of its
// controls reaches what they meet first. Reading order: what stands in rows is read top to bottom, and
// what stands in columns side by side one column after the other, left to right; the boxes are cut by
// the gaps between them again and again, across first. A panel (a card, a filled or framed area, a
// scrolling view) is read whole where it stands, and inside it the same way. The title row is read
// first, so a dialog's close button in it comes first.
Item {
    id: root

    KeysTestCase {
        id: testCase
        name: "DialogTabOrder"

        // A box that reaches less than this far into the next one leaves a gap between them.
        readonly property real slack: 1

        function test_order_data() {
            const rows = []
            for (const scene in scenes) {
                if (scenes[scene].dialog)
                    rows.push({tag: scene, scene: scene})
            }
            return rows
        }

        // `units` split where nothing spans a gap along one axis (`start` and `end` of a box), in order.
        function split(units, start, end) {
            const sorted = units.slice().sort(function(a, b) { return start(a.box) - start(b.box) })
            const groups = []
            let group = []
            let reach = 0
            for (const unit of sorted) {
                if (group.length > 0 && start(unit.box) >= reach - slack) {
                    groups.push(group)
                    group = []
                }
                reach = group.length === 0 ? end(unit.box) : Math.max(reach, end(unit.box))
                group.push(unit)
            }
            groups.push(group)
            return groups
        }

        // The units in reading order: cut into rows top to bottom, then into columns left to right, again
        // inside each.
        function cut(units) {
            if (units.length < 2)
                return units
            const rows = split(units, function(b) { return b.y }, function(b) { return b.y + b.height })
            if (rows.length > 1)
                return [].concat.apply([], rows.map(cut))
            const columns = split(units, function(b) { return b.x }, function(b) { return b.x + b.width })
            if (columns.length > 1)
                return [].concat.apply([], columns.map(cut))
            return units.slice().sort(function(a, b) { return a.box.y - b.box.y || a.box.x - b.box.x })
        }

        // Whether `item` is read as a whole: a scrolling view, or an area that draws a fill or a frame.
        function isPanel(item) {
            if (!item.visible || item.width <= 0 || item.height <= 0)
                return false
            if (item.contentY !== undefined && item.flickableDirection !== undefined)
                return true
            if (item.border === undefined || item.radius === undefined)
                return false
            return item.color.a > 0 || item.gradient !== null || (item.border.width > 0 && item.border.color.a > 0)
        }

        // The panels `stop` lies in below `top`, the outermost first.
        function panelsOf(stop, top) {
            const panels = []
            for (let at = stop.parent; at && at !== top; at = at.parent) {
                if (isPanel(at))
                    panels.unshift(at)
            }
            return panels
        }

        // The stops (each with its panels) in reading order, the panels from `depth` on read whole.
        function readingOrder(stops, depth) {
            const units = []
            for (const stop of stops) {
                const panel = stop.panels[depth]
                let unit = panel ? units.find(function(u) { return u.panel === panel }) : null
                if (!unit) {
                    unit = {panel: panel, box: boxOf(panel || stop.item), stops: []}
                    units.push(unit)
                }
                unit.stops.push(stop)
            }
            return [].concat.apply([], cut(units).map(function(unit) {
                return unit.panel ? readingOrder(unit.stops, depth + 1) : unit.stops
            }))
        }

        function test_order(data) {
            open(data.scene, false)
            const opened = window.activeFocusItem
            const forward = tabStops(false)
            const top = popupItemOf(forward[0])
            verify(top, "the stops lie in a popup")
            const expected = readingOrder(forward.map(function(stop) {
                return {item: stop, panels: panelsOf(stop, top)}
            }), 0).map(function(stop) { return stop.item })
            // The round as Tab goes it, from what a reader meets first.
            const start = forward.indexOf(expected[0])
            const round = forward.slice(start).concat(forward.slice(0, start))
            compare(round.map(nameOf), expected.map(nameOf), "Tab goes in reading order")
            // Shift+Tab goes the other way round.
            round[0].forceActiveFocus(Qt.TabFocusReason)
            const backward = [nameOf(round[0])]
            for (let i = 1; i < round.length; ++i) {
                tab(true)
                backward.push(nameOf(window.activeFocusItem))
            }
            compare(backward, [nameOf(round[0])].concat(round.slice(1).reverse().map(nameOf)),
                    "Shift+Tab goes the other way")
            if (forward.indexOf(opened) < 0) {
                open(data.scene, false)
                tab(false)
                compare(nameOf(window.activeFocusItem), nameOf(expected[0]), "the first Tab reaches the first control")
            }
        }
    }
}
