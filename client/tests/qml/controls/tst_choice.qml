import QtQuick
import QtQuick.Controls
import QtTest
import Zolte
import ZolteTest

// The drop-down selector: paging, sizes, picking, keys, placement and the one-open-list rule.
Item {
    id: root
    width: 800
    height: 600

    Component {
        id: choiceComponent
        Choice {
            objectName: "c"
            x: 100
            y: 100
            width: 200
        }
    }

    // A panel that holds a choice, as the history filters do.
    Component {
        id: panelComponent
        Popup {
            id: panel

            property alias choice: panelChoice
            property var options: []

            width: 400
            height: 300
            contentItem: Item {
                Choice {
                    id: panelChoice
                    objectName: "c"
                    width: 200
                    options: panel.options
                    labelKey: "label"
                }
            }
        }
    }

    SignalSpy { id: chosenSpy; signalName: "chosen" }
    SignalSpy { id: valueSpy; signalName: "valueChosen" }

    RigTestCase {
        name: "Choice"

        function make(properties) {
            const choice = createTemporaryObject(choiceComponent, root, properties)
            verify(choice)
            return choice
        }

        function popupOf(choice) {
            const popup = findChild(choice, choice.objectName + "Popup")
            verify(popup, "the list popup")
            return popup
        }

        function openList(choice) {
            mouseClick(choice)
            const popup = popupOf(choice)
            tryCompare(popup, "opened", true)
            return popup
        }

        function numbers(count) {
            const list = []
            for (let i = 0; i < count; ++i)
                list.push("Option " + i)
            return list
        }

        function tearDown() {
            chosenSpy.clear()
            valueSpy.clear()
            chosenSpy.target = null
            valueSpy.target = null
        }

        function test_pages_data() {
            return [
                {tag: "13 options at 12", count: 13, size: 6, index: 12, part: 2, first: 12, last: 12, previous: true,
                 next: false, height: 278},
                {tag: "13 options at 0", count: 13, size: 6, index: 0, part: 0, first: 0, last: 5, previous: false,
                 next: true, height: 278},
                {tag: "exactly one page", count: 6, size: 6, index: 3, part: 0, first: 0, last: 5, height: 240},
                {tag: "negative index", count: 8, size: 6, index: -1, part: 0, first: 0, last: 5, previous: false,
                 next: true, height: 278},
                {tag: "page size 0 counts as 1", count: 3, size: 0, index: 2, part: 2, first: 2, last: 2,
                 previous: true, next: false, height: 88},
                {tag: "page size -4 counts as 1", count: 3, size: -4, index: 1, part: 1, first: 1, last: 1,
                 previous: true, next: true, height: 88}
            ]
        }

        function test_pages(data) {
            const choice = make({options: numbers(data.count), pageSize: data.size, currentIndex: data.index})
            const popup = openList(choice)
            compare(popup.part, data.part)
            verify(findChild(popup.contentItem, "cOption" + data.first), "first row of the page")
            verify(findChild(popup.contentItem, "cOption" + data.last), "last row of the page")
            compare(findChild(popup.contentItem, "cOption" + (data.first - 1)), null)
            compare(findChild(popup.contentItem, "cOption" + (data.last + 1)), null)
            compare(popup.height, data.height)
            const previous = findChild(popup.contentItem, "cPreviousPage")
            compare(previous.visible, data.previous !== undefined)
            if (data.previous !== undefined) {
                compare(previous.enabled, data.previous)
                compare(findChild(popup.contentItem, "cNextPage").enabled, data.next)
            }
        }

        // The list is built on its first opening, and that first opening already has the size and the
        // place of every later one.
        function test_list_built_on_first_opening_data() {
            return [
                {tag: "list", props: {}},
                {tag: "globe list", props: {showGlobe: true, showGlobeText: true, menuStatus: "Status"}}
            ]
        }

        function test_list_built_on_first_opening(data) {
            const properties = {options: numbers(13), menuTitle: "Title", menuHint: "Hint", currentIndex: 7}
            for (const key in data.props)
                properties[key] = data.props[key]
            const choice = make(properties)
            compare(findChild(popupOf(choice), "cOption0"), null, "no rows while never opened")
            let popup = openList(choice)
            verify(findChild(popup.contentItem, "cOption7"))
            const first = [popup.x, popup.y, popup.width, popup.height]
            popup.close()
            tryCompare(popup, "visible", false)
            popup = openList(choice)
            compare([popup.x, popup.y, popup.width, popup.height], first)
        }

        function test_list_height_terms() {
            const choice = make({options: numbers(13), menuTitle: "Title", menuHint: "Hint"})
            const popup = openList(choice)
            const hint = findChild(popup.contentItem, "cHint")
            compare(popup.height, 6 * 38 + 50 + 32 + hint.implicitHeight + 12)
        }

        function test_paging_keeps_place() {
            const choice = make({options: numbers(13), currentIndex: 0})
            const popup = openList(choice)
            const x = popup.x
            const y = popup.y
            mouseClick(findChild(popup.contentItem, "cNextPage"))
            compare(popup.part, 1)
            verify(popup.opened)
            verify(findChild(popup.contentItem, "cOption6"))
            compare([popup.x, popup.y], [x, y])
            mouseClick(findChild(popup.contentItem, "cPreviousPage"))
            compare(popup.part, 0)
        }

        function test_pick_data() {
            return [
                {tag: "another option", pick: 2, current: 0, ignore: false, controlled: false, emitted: true, after: 2},
                {tag: "the current one", pick: 0, current: 0, ignore: false, controlled: false, emitted: true, after: 0},
                {tag: "current one ignored", pick: 0, current: 0, ignore: true, controlled: false, emitted: false,
                 after: 0},
                {tag: "controlled", pick: 2, current: 0, ignore: true, controlled: true, emitted: true, after: 0}
            ]
        }

        function test_pick(data) {
            const choice = make({options: ["a", {name: "b"}, {label: "c"}], currentIndex: data.current,
                                 ignoreUnchanged: data.ignore, controlled: data.controlled})
            const order = []
            choice.chosen.connect(function(index) { order.push("chosen " + index) })
            choice.valueChosen.connect(function(value) { order.push("value " + JSON.stringify(value)) })
            const popup = openList(choice)
            mouseClick(findChild(popup.contentItem, "cOption" + data.pick))
            tryCompare(popup, "visible", false)
            const values = ["\"a\"", "{\"name\":\"b\"}", "{\"label\":\"c\"}"]
            compare(order, data.emitted ? ["chosen " + data.pick, "value " + values[data.pick]] : [])
            compare(choice.currentIndex, data.after)
            compare(choice.text, choice.label(choice.options[data.after]), "the button shows the current option")
        }

        function test_labels_data() {
            return [
                {tag: "text", value: "x", key: "", text: "x"},
                {tag: "zero", value: 0, key: "", text: "0"},
                {tag: "name", value: {name: "N", label: "L"}, key: "", text: "N"},
                {tag: "label when name empty", value: {name: "", label: "L"}, key: "", text: "L"},
                {tag: "label key", value: {name: "N", title: "T"}, key: "title", text: "T"},
                {tag: "unnamed", value: {name: ""}, key: "", text: "未命名选项"},
                {tag: "label key false", value: {title: 0}, key: "title", text: "未命名选项"},
                {tag: "null", value: null, key: "", text: "请选择"},
                {tag: "undefined", value: undefined, key: "", text: "请选择"}
            ]
        }

        function test_labels(data) {
            const choice = make({labelKey: data.key})
            compare(choice.label(data.value), data.text)
        }

        function test_markup_options_are_text() {
            const choice = make({options: ["<b>x</b>", {name: "<img src=\"https://127.0.0.1/x\">"}]})
            compare(findChild(choice, "cLabel").text, "<b>x</b>")
            compare(findChild(choice, "cLabel").textFormat, Text.PlainText)
            const popup = openList(choice)
            const row = findChild(popup.contentItem, "cOption1")
            compare(row.text, "<img src=\"https://127.0.0.1/x\">")
            compare(row.contentItem.textFormat, Text.PlainText)
            popup.close()
        }

        function test_placeholder_text_data() {
            return [
                {tag: "no options", options: [], index: 0},
                {tag: "index past the end", options: ["a"], index: 1},
                {tag: "negative index", options: ["a"], index: -1}
            ]
        }

        function test_placeholder_text(data) {
            const choice = make({options: data.options, currentIndex: data.index})
            compare(choice.text, "请选择")
            mouseClick(choice)
            compare(popupOf(choice).visible, data.options.length > 0, "no list without options")
        }

        function test_menu_keys_wrap() {
            const choice = make({options: ["a", "b", "c"], currentIndex: 2, showGlobeText: true})
            const popup = openList(choice)
            const rows = [findChild(popup.contentItem, "cOption0"), findChild(popup.contentItem, "cOption1"), findChild(popup.contentItem, "cOption2")]
            tryVerify(function() { return rows[2].activeFocus }, 30000, "focus on the current option")
            keyClick(Qt.Key_Down)
            verify(rows[0].activeFocus, "Down on the last row wraps to the first")
            keyClick(Qt.Key_Up)
            verify(rows[2].activeFocus, "Up on the first row wraps to the last")
            keyClick(Qt.Key_Up)
            verify(rows[1].activeFocus)
            compare(rows[0].height, 38)
        }

        function test_list_presentation_passes_keys() {
            const choice = make({options: ["a", "b", "c"], currentIndex: 0})
            const popup = openList(choice)
            const row = findChild(popup.contentItem, "cOption0")
            row.forceActiveFocus()
            keyClick(Qt.Key_Down)
            verify(row.activeFocus, "no wrap-around in the list presentation")
        }

        function test_one_list_open_at_a_time() {
            const first = make({objectName: "first", options: ["a", "b"]})
            const second = make({objectName: "second", options: ["c", "d"], y: 300})
            const firstPopup = openList(first)
            compare(Tokens.overlayCount, 1)
            compare(Tokens.activeChoicePopup, firstPopup)
            mouseClick(second)
            const secondPopup = popupOf(second)
            tryCompare(secondPopup, "opened", true)
            compare(firstPopup.visible, false, "the first list closed")
            compare(Tokens.overlayCount, 1)
            compare(Tokens.activeChoicePopup, secondPopup)
            secondPopup.close()
            tryCompare(secondPopup, "visible", false)
            compare(Tokens.overlayCount, 0)
            compare(Tokens.activeChoicePopup, null)
        }

        function test_count_never_below_zero() {
            const choice = make({options: ["a", "b"]})
            const popup = openList(choice)
            Tokens.overlayCount = 0
            popup.close()
            tryCompare(popup, "visible", false)
            compare(Tokens.overlayCount, 0)
            openList(choice)
            compare(Tokens.overlayCount, 1)
            choice.destroy()
            tryCompare(Tokens, "overlayCount", 0)
            compare(Tokens.activeChoicePopup, null, "a destroyed control releases its list")
        }

        function test_focus_returns_to_the_control() {
            const choice = make({options: ["a", "b"]})
            const popup = openList(choice)
            keyClick(Qt.Key_Escape)
            tryCompare(popup, "visible", false)
            verify(choice.activeFocus)
        }

        function test_closing_causes_data() {
            return [
                {tag: "disabled", act: function(choice) { choice.enabled = false }},
                {tag: "hidden", act: function(choice) { choice.visible = false }},
                {tag: "options replaced", act: function(choice) { choice.options = ["x", "y"] }},
                {tag: "window resized", act: function(choice) { choice.ownerWindow.width += 10 }},
                {tag: "window minimised", act: function(choice) { choice.ownerWindow.showMinimized() }},
                {tag: "closeChoiceMenus", act: function(choice) { Tokens.closeChoiceMenus() }}
            ]
        }

        function test_closing_causes(data) {
            const choice = make({options: numbers(13), currentIndex: 12})
            const popup = openList(choice)
            const width = choice.ownerWindow.width
            data.act(choice)
            tryCompare(popup, "visible", false)
            compare(Tokens.overlayCount, 0)
            choice.ownerWindow.showNormal()
            choice.ownerWindow.width = width
        }

        function test_unchanged_window_visibility_keeps_the_list() {
            const choice = make({options: ["a", "b"]})
            const popup = openList(choice)
            choice.ownerWindow.visibilityChanged(choice.ownerWindow.visibility)
            verify(popup.visible)
            popup.close()
        }

        function test_options_shrink_clamps_the_page() {
            const choice = make({options: numbers(18), currentIndex: 13})
            const popup = openList(choice)
            compare(popup.part, 2)
            choice.options = numbers(12)
            compare(popup.part, 1)
            verify(!popup.visible)
        }

        function labelled(count, prefix) {
            return numbers(count).map(function(text) { return {id: prefix + text, label: prefix + text} })
        }

        // New options while the list is closed, in a panel that is closed too (out of the window): the
        // list opens next with the new rows in their places and picks from them.
        function test_options_change_while_closed_data() {
            return [
                {tag: "never opened, fewer options", opened: false, before: 8, after: 7},
                {tag: "never opened, more rows", opened: false, before: 3, after: 8},
                {tag: "never opened, fewer rows", opened: false, before: 6, after: 2},
                {tag: "opened before, fewer options", opened: true, before: 8, after: 7},
                {tag: "opened before, more rows", opened: true, before: 2, after: 13},
                {tag: "from none", opened: false, before: 0, after: 4},
                {tag: "texts to objects", opened: true, before: 6, texts: true, after: 6}
            ]
        }

        function test_options_change_while_closed(data) {
            const before = data.texts ? numbers(data.before) : labelled(data.before, "a ")
            const after = labelled(data.after, "b ")
            const panel = createTemporaryObject(panelComponent, root, {options: before})
            const choice = panel.choice
            panel.open()
            tryCompare(panel, "opened", true)
            if (data.opened) {
                const first = openList(choice)
                first.close()
                tryCompare(first, "visible", false)
            }
            panel.close()
            tryCompare(panel, "visible", false)
            panel.options = after
            // What the change released is deleted before the panel opens again.
            wait(0)
            panel.open()
            tryCompare(panel, "opened", true)
            const popup = openList(choice)
            const shown = Math.min(6, after.length)
            settle(choice.ownerWindow)
            let below = 0
            for (let i = 0; i < shown; ++i) {
                const row = findChild(popup.contentItem, "cOption" + i)
                compare(row.text, after[i].label, "row " + i)
                compare(row.width, popup.availableWidth, "row " + i + " across the list")
                verify(row.y >= below, "row " + i + " below the one before")
                below = row.y + row.height
            }
            verify(!findChild(popup.contentItem, "cOption" + shown), "no row past the page")
            compare(popup.height, shown * 38 + (after.length > 6 ? 50 : 12))
            chosenSpy.target = choice
            mouseClick(findChild(popup.contentItem, "cOption" + (shown - 1)))
            tryCompare(popup, "visible", false)
            compare(chosenSpy.count, 1)
            compare(chosenSpy.signalArguments[0][0], shown - 1)
            compare(choice.text, after[shown - 1].label)
        }

        function test_placement_data() {
            return [
                {tag: "below", props: {x: 100, y: 100}, x: 100, y: 100 + 38 + 4},
                {tag: "above when no room below", props: {x: 100, y: 480}, x: 100, y: 480 - 240 - 4},
                {tag: "kept inside on the right", props: {x: 700, y: 100, width: 90}, x: 800 - 272 - 8,
                 y: 142, menuTitle: "T"},
                {tag: "right aligned near the left edge", props: {x: 0, y: 100, width: 60, rightAlignedMenu: true},
                 x: 8, y: 142}
            ]
        }

        function test_placement(data) {
            const props = Object.assign({options: numbers(6)}, data.props)
            if (data.menuTitle)
                props.menuTitle = data.menuTitle
            const choice = make(props)
            const popup = openList(choice)
            compare(popup.x, data.x)
            compare(popup.y, data.y)
        }

        function test_taller_than_the_window() {
            const choice = make({options: numbers(40), pageSize: 20, y: 300})
            const popup = openList(choice)
            compare(popup.height, 600 - 16)
            compare(popup.y, 8)
        }

        function test_anchored_placement_data() {
            return [
                {tag: "globe menu below, right edges", props: {showGlobe: true, showGlobeText: true}, below: true,
                 right: true},
                {tag: "list above, left edges", props: {}, below: false, right: false}
            ]
        }

        function test_anchored_placement(data) {
            const choice = make(Object.assign({options: ["a", "b"], anchorToChoice: true, y: 300}, data.props))
            const popup = openList(choice)
            compare(popup.parent, choice)
            compare(popup.x, data.right ? choice.width - popup.width : 0)
            compare(popup.y, data.below ? choice.height + 4 : -popup.height - 4)
        }

        function test_width_data() {
            return [
                {tag: "list", props: {}, width: 200},
                {tag: "list with a title", props: {menuTitle: "T", width: 100}, width: 272},
                {tag: "menu", props: {showGlobeText: true, width: 100}, width: 292},
                {tag: "minimum given", props: {minimumMenuWidth: 144, width: 100}, width: 144}
            ]
        }

        function test_width(data) {
            const choice = make(Object.assign({options: ["a", "b"]}, data.props))
            const popup = openList(choice)
            compare(popup.width, data.width)
        }

        // The list is as wide as its longest option and its page buttons need, never wider than the window
        // allows; each row and page button then shows its text whole.
        function test_whole_options_data() {
            const longName = "An option whose name is far longer than the choice"
            return [
                {tag: "a long option", props: {options: ["a", longName]}, rows: [0, 1]},
                {tag: "page buttons in English", props: {options: numbers(8)}, rows: [0, 5], pages: true, english: true},
                {tag: "a long option in the menu", props: {options: ["a", longName], showGlobeText: true}, rows: [0, 1]},
                {tag: "longer than the window", props: {options: [longName.repeat(8)]}, rows: [], widest: true}
            ]
        }

        function test_whole_options(data) {
            if (data.english)
                rig.useCatalogue("en")
            const choice = make(Object.assign({width: 100}, data.props))
            const popup = openList(choice)
            if (data.widest) {
                compare(popup.width, choice.popupHost.width - 16, "no wider than the window allows")
                return
            }
            for (const index of data.rows) {
                const row = findChild(popup.contentItem, "cOption" + index)
                verify(row, "row " + index)
                verify(!row.contentItem.truncated, "row " + index + " whole")
            }
            for (const name of data.pages ? ["cPreviousPage", "cNextPage"] : []) {
                const button = findChild(popup.contentItem, name)
                verify(button, name)
                verify(!button.contentItem.truncated, name + " whole")
            }
        }

        function test_globe_content_width() {
            const globeOnly = make({options: ["a"], showGlobe: true})
            compare(globeOnly.contentItem.implicitWidth, 24 + 20)
            compare(findChild(globeOnly, "cLabel").visible, false)
            const globeText = make({options: ["abc"], showGlobe: true, showGlobeText: true})
            const label = findChild(globeText, "cLabel")
            verify(globeText.contentItem.implicitWidth >= 24 + label.implicitWidth + 20)
            compare(label.x, 26)
            // At its own width the control shows its text whole between the globe and the arrow.
            globeText.width = Qt.binding(function() { return globeText.implicitWidth })
            for (const text of ["abc", "English · Pending", "日本語 · 反映待ち"]) {
                globeText.options = [text]
                verify(rig.waitForPolish(globeText))
                verify(!label.truncated, text)
            }
        }
    }
}
