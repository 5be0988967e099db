import QtQuick
import QtTest
import Zolte
import ZolteTest

// The creation mode grid: the four modes, the selection that follows the controller, when a click may
// change the mode, and the tight layout.
Item {
    id: root

    Component {
        id: windowComponent
        LiveWindow {}
    }

    LiveTestCase {
        name: "LiveModes"
        windowComponent: windowComponent

        function buttons() {
            const grid = page.guideTargetItem(1)
            const found = []
            for (let i = 0; i < grid.children.length; ++i)
                if (grid.children[i].text !== undefined)
                    found.push(grid.children[i])
            return found
        }

        function test_modes_in_order() {
            compare(buttons().map(function(button) { return button.text }),
                    ["◈  主体替换", "◇  虚拟试衣", "▧  背景替换", "✦  风格迁移"])
            verify(buttons()[0].selected, "the controller's default mode")
            compare(buttons()[1].y, buttons()[0].y, "two to a row")
        }

        function test_click_sends_the_mode_data() {
            return [
                {tag: "another mode", index: 2, key: "background_replacement"},
                {tag: "the selected mode again", index: 0, key: "subject_replacement"}
            ]
        }

        function test_click_sends_the_mode(data) {
            mouseClick(buttons()[data.index])
            compare(backend.lastArgs("mode"), {mode: data.key})
            verify(buttons()[0].selected, "the selection waits for the controller")
            show({mode: data.key})
            verify(buttons()[data.index].selected)
        }

        function test_unknown_mode_selects_nothing() {
            show({mode: "cartoon"})
            verify(buttons().every(function(button) { return !button.selected }))
        }

        function test_enabled_data() {
            return [
                {tag: "idle", keys: {}, enabled: true},
                {tag: "running", keys: {liveState: "running"}, enabled: true},
                {tag: "connecting", keys: {liveState: "connecting"}, enabled: false},
                {tag: "stopping", keys: {liveState: "stopping"}, enabled: false},
                {tag: "settling", keys: {liveState: "settling"}, enabled: false},
                {tag: "busy", keys: {busy: true}, enabled: false},
                {tag: "running and busy", keys: {liveState: "running", busy: true}, enabled: false},
                {tag: "switching the reference", keys: {liveState: "running", referenceSwitchSubmitting: true},
                 enabled: false},
                {tag: "guide before a session", keys: {}, tour: true, enabled: true},
                {tag: "guide while running", keys: {liveState: "running"}, tour: true, enabled: false}
            ]
        }

        function test_enabled(data) {
            show(data.keys)
            window.tourOpen = !!data.tour
            for (const button of buttons())
                compare(button.enabled, data.enabled, button.text)
        }

        function test_sizes_data() {
            return [
                {tag: "roomy", width: 1280, height: 800, buttonHeight: 46, padding: 12, heading: true},
                {tag: "compact", width: 1000, height: 700, buttonHeight: 44, padding: 12, heading: true},
                {tag: "tight", width: 1000, height: 639, buttonHeight: 32, padding: 4, heading: false}
            ]
        }

        function test_sizes(data) {
            resize(data.width, data.height)
            compare(buttons()[0].height, data.buttonHeight)
            compare(buttons()[0].padding, data.padding)
            compare(itemsWithText(window.contentItem, "选择创作模式")[0].visible, data.heading)
        }
    }
}
