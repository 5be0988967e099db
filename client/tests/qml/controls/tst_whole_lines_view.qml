import QtQuick
import QtQuick.Layouts
import QtTest
import Zolte
import ZolteTest
import "qrc:/qt/qml/Zolte/qml/controls"

// The scrolling view of the pages, moved every way a person moves it: wherever it comes to rest neither
// of its edges runs through a line or a control, it hides nothing that fits in its room, and every line
// and control is shown whole at some rest; while the wheel turns or a drag goes on it follows the pointer
// with its whole room, and the scroll bar's handle follows the content.
Item {
    id: root
    width: 480
    height: 420

    // Paragraphs, captions, buttons and a caption beside a taller button, over three rooms' height.
    Component {
        id: linesComponent

        WholeLinesView {
            id: view
            objectName: "linesView"
            property real room: 230
            x: 20
            y: 20
            width: 360
            height: room
            body: lines

            ColumnLayout {
                id: lines
                width: view.width - 12
                spacing: 7

                Repeater {
                    model: 4

                    ColumnLayout {
                        required property int index
                        spacing: 5
                        Layout.fillWidth: true

                        Heading {
                            objectName: "heading" + parent.index
                            text: "Section " + (parent.index + 1)
                        }

                        Text {
                            objectName: "paragraph" + parent.index
                            text: "A paragraph of several lines, long enough to wrap three or four times in the view, "
                                  + "so that an edge may well come to rest in the middle of it."
                            wrapMode: Text.Wrap
                            font.pixelSize: 15
                            Layout.fillWidth: true
                        }

                        ActionButton {
                            objectName: "button" + parent.index
                            text: "Button " + (parent.index + 1)
                        }

                        RowLayout {
                            Layout.fillWidth: true

                            Caption {
                                objectName: "beside" + parent.parent.index
                                text: "Beside a taller button"
                                Layout.fillWidth: true
                            }

                            ActionButton {
                                objectName: "tall" + parent.parent.index
                                text: "Tall"
                                implicitHeight: 52
                            }
                        }
                    }
                }
            }
        }
    }

    // A control taller than the view between lines.
    Component {
        id: tallComponent

        WholeLinesView {
            id: view
            objectName: "tallView"
            x: 20
            y: 20
            width: 360
            height: 160
            body: column

            ColumnLayout {
                id: column
                width: view.width - 12
                spacing: 7

                Caption { objectName: "before"; text: "Before the tall control" }
                ActionButton { objectName: "towering"; text: "Towering"; implicitHeight: 260 }
                Repeater {
                    model: 6
                    Caption { objectName: "after" + index; text: "After the tall control, line " + (index + 1) }
                }
            }
        }
    }

    // A one-line field between lines, and a button below it.
    Component {
        id: fieldComponent

        WholeLinesView {
            id: view
            objectName: "fieldView"
            x: 20
            y: 20
            width: 360
            height: 200
            body: form

            ColumnLayout {
                id: form
                width: view.width - 12
                spacing: 7

                Repeater {
                    model: 4
                    Caption { text: "A line above the field, number " + (index + 1) }
                }
                Field { objectName: "field"; text: "typed"; Layout.fillWidth: true; implicitHeight: 24 }
                Repeater {
                    model: 8
                    Caption { text: "A line below the field, number " + (index + 1) }
                }
                ActionButton { objectName: "below"; text: "Below" }
            }
        }
    }

    RigTestCase {
        id: testCase
        name: "WholeLinesView"

        property var view: null
        property var flick: null
        // Names of the lines and controls shown whole at some rest.
        property var seen: ({})
        property var faults: []

        function open(component) {
            view = createTemporaryObject(component, root)
            verify(view)
            flick = view.flickable
            settle(view)
            seen = {}
            faults = []
            verify(flick.contentHeight > flick.height, "the content is taller than the view")
        }

        function rest() {
            tryVerify(function() { return !flick.moving && (view.resting === undefined || view.resting) }, 5000,
                      "the view comes to rest")
            settle(view)
        }

        // What shows at rest: nothing cut at either edge, nothing hidden that fits, and the part shown.
        function look(step) {
            for (const fault of rig.linesCutByScrolling(root).concat(rig.blankStripsInScrolling(root)))
                faults.push(step + ": " + fault)
            // The view's own top: its Flickable reaches out of it by the room kept for focus rings.
            const top = (view.shownEnd === undefined ? flick : view).mapToItem(root, 0, 0).y
            const bottom = view.shownEnd === undefined ? top + flick.height
                                                       : top + view.shownEnd - flick.contentY
            if (bottom - top < 1)
                faults.push(step + ": the view shows nothing")
            noteSeen(view.body, top, bottom)
        }

        function noteSeen(item, top, bottom) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (!child.visible)
                    continue
                const at = child.mapToItem(root, 0, 0).y
                if (child.objectName !== "" && at >= top - 1 && at + child.height <= bottom + 1)
                    seen[child.objectName] = true
                noteSeen(child, top, bottom)
            }
        }

        function expectAllSeen(names) {
            for (const name of names)
                verify(seen[name], name + " is shown whole at some rest")
        }

        function expectNoFaults() {
            for (const fault of faults)
                console.warn("fault: " + fault)
            compare(faults.length, 0, "faults at rest, listed above")
        }

        function wheelTo(end) {
            for (let notch = 1; notch <= 80; ++notch) {
                const before = flick.contentY
                mouseWheel(flick, flick.width / 2, 20, 0, end === "end" ? -120 : 120)
                rest()
                look((end === "end" ? "down " : "up ") + notch)
                if (Math.abs(flick.contentY - before) < 0.5)
                    break
            }
        }

        function names() {
            const list = []
            for (let i = 0; i < 4; ++i)
                list.push("heading" + i, "paragraph" + i, "button" + i, "beside" + i, "tall" + i)
            return list
        }

        function expectAtEnd() {
            compare(flick.contentY, Math.max(0, flick.contentHeight - flick.height), "at the end")
        }

        function test_rest_positions_data() {
            return [
                {tag: "wheel", move: function() {
                    wheelTo("end")
                    expectAtEnd()
                    wheelTo("top")
                    compare(flick.contentY, 0, "back at the top")
                }},
                {tag: "drag", move: function() {
                    for (const way of [-1, 1]) {
                        for (let step = 1; step <= 40; ++step) {
                            const before = flick.contentY
                            mouseDrag(flick, flick.width / 2, flick.height / 2, 0, 43 * way, Qt.LeftButton,
                                      Qt.NoModifier, 20)
                            rest()
                            look("drag " + (way < 0 ? "up " : "down ") + step)
                            if (Math.abs(flick.contentY - before) < 0.5)
                                break
                        }
                    }
                    compare(flick.contentY, 0, "back at the top")
                }},
                {tag: "scroll bar", move: function() {
                    const bar = view.scrollBar
                    tryVerify(function() { return bar.size < 1 }, 5000, "the bar has a handle")
                    for (let step = 0; step < 14; ++step) {
                        const handle = bar.position * bar.height
                        mouseDrag(bar, bar.width / 2, handle + 5, 0, step < 8 ? 17 : -29, Qt.LeftButton, Qt.NoModifier, 20)
                        rest()
                        look("bar " + step)
                    }
                    mouseDrag(bar, bar.width / 2, bar.position * bar.height + 5, 0, bar.height, Qt.LeftButton,
                              Qt.NoModifier, 20)
                    rest()
                    look("bar to the end")
                    expectAtEnd()
                }},
                {tag: "keys", move: function() {
                    findChild(view, "button0").forceActiveFocus()
                    // Each key on its own from one end to the other, as far as it goes.
                    for (const keys of [[Qt.Key_Down, Qt.Key_Home], [Qt.Key_PageDown, Qt.Key_End],
                                        [Qt.Key_PageUp, Qt.Key_End], [Qt.Key_Up, Qt.Key_Home]]) {
                        for (let press = 1; press <= 40; ++press) {
                            const before = flick.contentY
                            keyClick(keys[0])
                            rest()
                            look("key " + keys[0] + " " + press)
                            if (Math.abs(flick.contentY - before) < 0.5)
                                break
                        }
                        compare(flick.contentY, keys[0] === Qt.Key_Down || keys[0] === Qt.Key_PageDown
                                                ? flick.contentHeight - flick.height : 0, "as far as it goes")
                        keyClick(keys[1])
                        rest()
                        look("key " + keys[1])
                    }
                    compare(flick.contentY, 0, "back at the top")
                    expectAllSeen(names())
                    // A control that takes the focus out of view is brought whole into view.
                    seen = {}
                    findChild(view, "tall3").forceActiveFocus()
                    rest()
                    look("focus on the last control")
                    verify(seen["tall3"], "the focused control is shown whole")
                    findChild(view, "button0").forceActiveFocus()
                    rest()
                    look("focus on the first control")
                    verify(seen["button0"], "the focused control is shown whole")
                }},
                {tag: "size change", move: function() {
                    for (const room of [230, 200, 171, 263, 190, 230]) {
                        for (const place of [0.31, 0.57, 1]) {
                            view.room = room
                            flick.contentY = place * Math.max(0, flick.contentHeight - flick.height)
                            rest()
                            look(room + " high at " + place)
                        }
                    }
                    wheelTo("end")
                    wheelTo("top")
                }}
            ]
        }

        function test_rest_positions(data) {
            open(linesComponent)
            look("first layout")
            data.move()
            expectNoFaults()
            if (data.tag !== "keys")
                expectAllSeen(names())
        }

        // While the wheel turns or a drag goes on the content follows the pointer in the whole room, and
        // the handle follows the content.
        function test_nothing_jumps_while_moving() {
            open(linesComponent)
            const bar = view.scrollBar
            const size = bar.size
            mousePress(flick, flick.width / 2, flick.height - 20)
            // Past the drag threshold first; the drag begins with the move after it.
            mouseMove(flick, flick.width / 2, flick.height - 60, 20, Qt.LeftButton)
            mouseMove(flick, flick.width / 2, flick.height - 73, 20, Qt.LeftButton)
            verify(flick.dragging, "dragging")
            let last = flick.contentY
            for (let step = 2; step <= 7; ++step) {
                mouseMove(flick, flick.width / 2, flick.height - 60 - 13 * step, 20, Qt.LeftButton)
                compare(flick.contentY - last, 13, "the content follows the pointer")
                last = flick.contentY
                compare(rig.undrawnInScrollingRooms(root), [], "the whole room shows while dragging")
                fuzzyCompare(bar.position, flick.contentY / flick.contentHeight, 0.001, "the handle follows")
                compare(bar.size, size, "the handle keeps its size")
            }
            mouseRelease(flick, flick.width / 2, flick.height - 60 - 13 * 7)
            rest()
            fuzzyCompare(bar.position, flick.contentY / flick.contentHeight, 0.001, "the handle follows at rest")

            // A wheel notch moves the content on in its direction only, in the whole room.
            let before = flick.contentY
            mouseWheel(flick, flick.width / 2, 20, 0, -120)
            tryVerify(function() {
                verify(flick.contentY >= before - 0.5, "the content moves on one way")
                if (flick.moving)
                    compare(rig.undrawnInScrollingRooms(root), [], "the whole room shows while moving")
                before = flick.contentY
                return !flick.moving
            }, 5000)
            rest()
        }

        function test_a_control_taller_than_the_view() {
            open(tallComponent)
            look("first layout")
            wheelTo("end")
            expectAtEnd()
            wheelTo("top")
            expectNoFaults()
            const after = ["before"]
            for (let i = 0; i < 6; ++i)
                after.push("after" + i)
            expectAllSeen(after)
        }

        // Keys a text field leaves unused (up, down and the page keys) move neither the view nor a view
        // around it: the field the person types in stays whole where it was, wherever the view rests. A
        // button keeps moving the view with the same keys.
        function test_keys_in_a_text_field_keep_it_in_view() {
            open(fieldComponent)
            const field = findChild(view, "field")
            for (const start of [0, 0.5, 1]) {
                view.forceActiveFocus()
                flick.contentY = start * (flick.contentHeight - flick.height)
                rest()
                field.forceActiveFocus() // it comes whole into view
                rest()
                const resting = flick.contentY
                for (const key of [Qt.Key_Down, Qt.Key_PageDown, Qt.Key_Up, Qt.Key_PageUp, Qt.Key_Down]) {
                    keyClick(key)
                    rest()
                    compare(flick.contentY, resting, "key " + key + " in the field moves nothing (start " + start + ")")
                    const top = field.mapToItem(flick, 0, 0).y
                    verify(top >= -0.5 && top + field.height <= view.shownEnd - flick.contentY + 0.5,
                           "the field is whole in view (start " + start + ")")
                    verify(field.activeFocus, "the field keeps the focus")
                }
            }
            findChild(view, "below").forceActiveFocus()
            rest()
            const before = flick.contentY
            keyClick(Qt.Key_Home)
            rest()
            verify(flick.contentY < before, "a button's keys still move the view")
        }
    }
}
