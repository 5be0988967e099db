import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import Zolte
import ZolteTest
import "pictures.js" as Pictures

// The reference slots: the tile geometry, what a click, a double-click, a key and the remove button do
// in each state of the session, and how problems show.
Item {
    id: root

    Component {
        id: windowComponent
        LiveWindow {}
    }

    Item {
        id: gridHost
    }

    LiveTestCase {
        name: "LiveReferences"
        windowComponent: windowComponent

        readonly property var twoFilled: [Pictures.wideRed, Pictures.tallBlue, "", ""]

        function slot(index) {
            return item("referenceSlot" + index)
        }

        function test_geometry_data() {
            return [
                {tag: "300x250", width: 300, height: 250, side: 121, left: 25, top: 0},
                {tag: "300x300", width: 300, height: 300, side: 146, left: 0, top: 0},
                {tag: "200x300", width: 200, height: 300, side: 96, left: 0, top: 50}
            ]
        }

        function test_geometry(data) {
            const grid = item("referenceImageGrid")
            grid.parent = window.contentItem
            grid.width = data.width
            grid.height = data.height
            compare(grid.tileSide, data.side)
            compare(grid.gridLeft, data.left)
            compare(grid.gridTop, data.top)
            for (let k = 0; k < 4; ++k) {
                compare(slot(k).x, data.left + (k % 2) * (data.side + 8))
                compare(slot(k).y, data.top + Math.floor(k / 2) * (data.side + 8))
                compare(slot(k).width, data.side)
            }
        }

        function test_grid_in_the_card() {
            const grid = item("referenceImageGrid")
            verify(grid.height <= grid.width, "never taller than wide")
            verify(grid.height >= 136)
        }

        function test_empty_face_data() {
            return [
                {tag: "wide tiles", width: 1280, height: 900, caption: "参考图 1"},
                {tag: "narrow tiles", width: 1000, height: 630, caption: "1"}
            ]
        }

        function test_empty_face(data) {
            resize(data.width, data.height)
            show({references: undefined})
            verify((slot(0).width < 120) === (data.caption === "1"), "tile width " + slot(0).width)
            verify(shownWithText(slot(0), "＋"))
            verify(shownWithText(slot(0), data.caption))
            compare(slot(0).Accessible.name, "选择参考图 1")
            for (let k = 0; k < 4; ++k)
                mouseClick(slot(k))
            compare(backend.references, [0, 1, 2, 3], "every empty slot opens the chooser for itself")
        }

        // A stored picture is up to 2048 pixels a side: the tile decodes it at (about) its own size, beside
        // the GUI thread, its shape kept.
        function test_picture_decoded_at_the_tile_size() {
            resize(1280, 900)
            show({references: [rig.jpegDataUrl(2048, 1024), "", "", ""]})
            let picture = null
            for (let k = 0; k < slot(0).children.length; ++k) {
                const child = slot(0).children[k]
                if (child.fillMode !== undefined && child.sourceSize !== undefined)
                    picture = child
            }
            verify(picture, "the slot's picture")
            tryCompare(picture, "status", Image.Ready)
            // Qt fills the asked size with a picture of another shape: one side within the tile's picture area.
            verify(Math.min(picture.implicitWidth / picture.width, picture.implicitHeight / picture.height) <= 1,
                   "decoded at " + picture.implicitWidth + "x" + picture.implicitHeight + " for a picture of "
                   + picture.width + "x" + picture.height)
            compare(Math.round(picture.implicitWidth / picture.implicitHeight), 2)
            compare(picture.asynchronous, true)
        }

        // Locking by session state: what a click on a filled and on an empty slot does, and the remove button.
        // The empty face stays inside its tile at every side the page allows, down to the 48 pixels of a
        // tight page with an error: the sign gives way to the room above the number, and keeps its 27 pixels
        // where the tile holds both.
        function test_empty_face_inside_the_tile_data() {
            return [
                {tag: "smallest tile", side: 48, fullSign: false},
                {tag: "tile of a 300 by 250 area", side: 121, fullSign: true}
            ]
        }

        function test_empty_face_inside_the_tile(data) {
            show({references: undefined})
            const grid = item("referenceImageGrid")
            grid.parent = window.contentItem
            grid.width = 2 * data.side + 8
            grid.height = 2 * data.side + 8
            settle(window)
            compare(slot(0).width, data.side)
            for (let k = 0; k < 4; ++k) {
                const sign = shownWithText(slot(k), "＋")
                const number = shownWithText(slot(k), (data.side < 120 ? "" : "参考图 ") + (k + 1))
                for (const text of [sign, number]) {
                    const box = text.mapToItem(slot(k), 0, 0, text.width, text.height)
                    const what = "\"" + text.text + "\" of slot " + k
                    verify(box.x >= 0 && box.y >= 0 && box.x + box.width <= data.side
                           && box.y + box.height <= data.side, what + " inside the tile: " + JSON.stringify(box))
                    verify(text.contentHeight <= text.height + 0.5, what + " drawn inside its box")
                }
                compare(sign.fontInfo.pixelSize === 27, data.fullSign, "the sign's size " + sign.fontInfo.pixelSize)
            }
        }

        function test_locking_data() {
            return [
                {tag: "idle", keys: {}, filled: "reference", empty: true, remove: true, removeSelected: true},
                {tag: "running, other slot", keys: {liveState: "running", referenceIndex: 1}, filled: "reference",
                 empty: true, remove: true, removeSelected: false},
                {tag: "connecting, selected slot", keys: {liveState: "connecting", referenceIndex: 0},
                 filled: "reference", empty: true, remove: false, removeSelected: false},
                {tag: "busy", keys: {busy: true}, filled: "", empty: false, remove: false, removeSelected: false},
                {tag: "switch submitting", keys: {liveState: "running", referenceSwitchSubmitting: true}, filled: "",
                 empty: false, remove: false, removeSelected: false},
                {tag: "guide open, idle", keys: {}, tour: true, filled: "reference", empty: true, remove: true,
                 removeSelected: true},
                {tag: "guide open, running", keys: {liveState: "running"}, tour: true, filled: "", empty: false,
                 remove: false, removeSelected: false}
            ]
        }

        function test_locking(data) {
            show(Object.assign({references: twoFilled, referenceIndex: 1}, data.keys))
            window.tourOpen = !!data.tour
            mouseClick(slot(0))
            if (data.filled) {
                compare(backend.actionNames(), [data.filled])
                compare(backend.lastArgs("reference"), {index: 0})
            } else {
                compare(backend.actions, [])
            }
            mouseClick(slot(2))
            compare(backend.references, data.empty ? [2] : [])
            compare(item("referenceDeleteButton0").enabled, data.remove)
            const selected = Math.floor(Number(page.s.referenceIndex))
            compare(item("referenceDeleteButton" + selected).enabled, data.removeSelected)
            verify(!item("referenceDeleteButton2").visible, "an empty slot has no remove button")
        }

        function test_remove_button() {
            show({references: twoFilled, referenceIndex: 1, liveState: "running"})
            const inUse = item("referenceDeleteButton1")
            const other = item("referenceDeleteButton0")
            verify(!inUse.enabled)
            compare(inUse.Accessible.description, "AI 运行时不能删除当前选中的参考图，请先停止。")
            compare(inUse.Accessible.name, "删除参考图 2")
            compare(other.Accessible.description, "仅删除此本地参考图")
            compare(other.width, 24)
            // The hints are windows of their own, above the video area's native windows.
            const inUseHint = inUse.parent.removeHint
            const otherHint = other.parent.removeHint
            compare(inUseHint.objectName, "referenceDeleteHint1")
            verify(inUseHint.flags & Qt.ToolTip, "a window of its own")
            compare(inUseHint.text, "AI 运行时不能删除当前选中的参考图，请先停止。")
            compare(otherHint.text, "删除本地参考图")
            mouseMove(inUse, 12, 12)
            tryCompare(inUseHint, "visible", true, 2000, "the stop message shows over a disabled button")
            const corner = inUse.mapToGlobal(inUse.width, inUse.height)
            compare(inUseHint.x + inUseHint.width, Math.round(corner.x))
            compare(inUseHint.y, Math.round(corner.y) + 8)
            window.modalOpen = true
            verify(!inUseHint.visible, "a dialog hides it at once")
            window.modalOpen = false
            mouseClick(other)
            compare(backend.actionNames(), ["removeReference"])
            compare(backend.lastArgs("removeReference"), {index: 0})
        }

        function test_double_click_data() {
            return [
                {tag: "replaces the image", nativeDialogOpen: false, chosen: [0]},
                {tag: "never while the chooser is open", nativeDialogOpen: true, chosen: []}
            ]
        }

        function test_double_click(data) {
            show({references: twoFilled, referenceIndex: 0, nativeDialogOpen: data.nativeDialogOpen})
            mouseDoubleClickSequence(slot(0))
            compare(backend.references, data.chosen)
            compare(backend.actionNames(), ["reference"], "the first click selected it")
            mouseClick(slot(2))
            compare(backend.references, data.nativeDialogOpen ? [] : [0, 2],
                    "an empty slot does not open a second chooser either")
        }

        function test_keys_data() {
            return [
                {tag: "Return", key: Qt.Key_Return},
                {tag: "Enter", key: Qt.Key_Enter},
                {tag: "Space", key: Qt.Key_Space}
            ]
        }

        function test_keys(data) {
            show({references: twoFilled, referenceIndex: 1})
            slot(0).forceActiveFocus(Qt.TabFocusReason)
            verify(slot(0).activeFocus)
            nativeRig.pressKey(window, data.key, false)
            nativeRig.pressKey(window, data.key, true)
            nativeRig.pressKey(window, data.key, true)
            compare(backend.actionNames(), ["reference"], "one activation for a held key")
            slot(3).forceActiveFocus(Qt.TabFocusReason)
            nativeRig.pressKey(window, data.key, false)
            compare(backend.references, [3])
        }

        function test_tab_reaches_the_slots() {
            slot(0).forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            verify(slot(1).activeFocus)
            verify(slot(1).Accessible.focused)
        }

        // A slot clicked while the session runs is locked while its switch goes, and the switch may fail:
        // the mark stays on the slot in use, and the clicked one shows no ring, as after any click.
        function test_no_ring_on_a_clicked_slot_after_its_switch() {
            show({references: twoFilled, referenceIndex: 0, liveState: "running"})
            mouseClick(slot(1))
            compare(backend.lastArgs("reference"), {index: 1})
            backend.set("referenceSwitchSubmitting", true)
            verify(!slot(1).enabled)
            backend.set("referenceSwitchSubmitting", false)
            verify(slot(1).enabled)
            verify(!(slot(1).activeFocus && !slot(1).focusFromPointer), "a ring as if a key had focused it")
            compare(item("referenceSelectedBadge0").visible, true)
            compare(item("referenceSelectedBadge1").visible, false)
        }

        // A slot clicked, locked while its switch goes and left by Tab meanwhile has lost the click's focus:
        // when Shift+Tab brings the focus back, a key gave it, and the ring shows.
        function test_ring_on_a_clicked_slot_a_key_comes_back_to() {
            show({references: twoFilled, referenceIndex: 0, liveState: "running"})
            mouseClick(slot(1))
            backend.set("referenceSwitchSubmitting", true)
            verify(!slot(1).activeFocus)
            keyClick(Qt.Key_Tab)
            verify(window.activeFocusItem && window.activeFocusItem !== slot(1), "Tab took the focus on")
            backend.set("referenceSwitchSubmitting", false)
            verify(!slot(1).activeFocus, "the slot left by Tab does not take the focus back")
            for (let i = 0; i < 10 && !slot(1).activeFocus; ++i)
                keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            verify(slot(1).activeFocus, "Shift+Tab comes back to the slot")
            verify(!slot(1).focusFromPointer, "the ring shows for the focus a key gave")
        }

        function test_selection_marks_data() {
            return [
                {tag: "filled and selected", keys: {referenceIndex: 0}, slot: 0, border: 2, colour: "brand", badge: true},
                {tag: "filled, not selected", keys: {referenceIndex: 1}, slot: 0, border: 1, colour: "border",
                 badge: false},
                {tag: "empty selected with error", keys: {referenceIndex: 2, referenceError: "请先上传并选中参考图，再开始创作。"},
                 slot: 2, border: 2, colour: "danger", badge: false},
                {tag: "empty selected without error", keys: {referenceIndex: 2}, slot: 2, border: 2, colour: "brand",
                 badge: false},
                {tag: "filled selected with error", keys: {referenceIndex: 0, referenceError: "切换失败"}, slot: 0,
                 border: 2, colour: "brand", badge: true}
            ]
        }

        function test_selection_marks(data) {
            show(Object.assign({references: twoFilled}, data.keys))
            const tile = slot(data.slot)
            compare(tile.border.width, data.border)
            verify(Qt.colorEqual(tile.border.color, Tokens[data.colour]), data.colour)
            compare(item("referenceSelectedBadge" + data.slot).visible, data.badge)
        }

        function test_hints_data() {
            return [
                {tag: "no error", keys: {}, hint: false, caption: true},
                {tag: "error", keys: {referenceError: "参考图切换失败"}, hint: true, colour: "danger", caption: false},
                {tag: "switch unknown", keys: {referenceError: "结果未确认", referenceSwitchState: "unknown"}, hint: true,
                 colour: "warning", caption: false},
                {tag: "compact without error", keys: {}, compact: true, hint: false, caption: false}
            ]
        }

        function test_hints(data) {
            if (data.compact)
                resize(1000, 700)
            show(data.keys)
            const hint = item("missingReferenceHint")
            compare(hint.visible, data.hint)
            compare(item("referenceReplaceCaption").visible, data.caption)
            if (!data.hint)
                return
            compare(hint.text, "⚠ " + data.keys.referenceError)
            compare(hint.textFormat, Text.PlainText)
            verify(Qt.colorEqual(hint.color, Tokens[data.colour]))
        }

        function test_minimum_height_with_an_error_on_a_tight_page() {
            resize(1000, 639)
            show({referenceError: "参考图切换失败"})
            compare(item("referenceImageGrid").Layout.minimumHeight, 104)
            show({referenceError: ""})
            compare(item("referenceImageGrid").Layout.minimumHeight, 136)
        }
    }
}
