import QtQuick
import QtTest
import Zolte
import ZolteTest

// The start and stop button: its face over the live states, the gates that disable it, what a click
// sends, why a refused start says so, and a double click that is one command.
Item {
    id: root

    Component {
        id: windowComponent
        LiveWindow {}
    }

    LiveTestCase {
        name: "LiveStartButton"
        windowComponent: windowComponent

        function test_face_data() {
            return [
                {tag: "idle, nothing in the way", keys: {}, text: "开始 AI 创作", enabled: true, sends: "startLive"},
                {tag: "idle, start allowed missing", keys: {liveStartAllowed: undefined}, text: "开始 AI 创作",
                 enabled: true, sends: "startLive"},
                {tag: "idle, camera too small", keys: {cameraQualityBlocked: true}, text: "摄像头分辨率过低",
                 enabled: false},
                {tag: "idle, wallet refuses", keys: {liveStartAllowed: false}, text: "开始 AI 创作", enabled: false},
                {tag: "idle, busy", keys: {busy: true}, text: "开始 AI 创作", enabled: false},
                {tag: "idle, route checked", keys: {apiRouteChecking: true}, text: "开始 AI 创作", enabled: false},
                {tag: "idle, preparing", keys: {startupPreparing: true, busy: true}, text: "取消连接", enabled: true,
                 sends: "stopLive"},
                {tag: "connecting", keys: {liveState: "connecting", busy: true}, text: "取消连接", enabled: true,
                 sends: "stopLive"},
                {tag: "running", keys: {liveState: "running"}, text: "停止 AI 创作", enabled: true, sends: "stopLive"},
                {tag: "running, camera too small", keys: {liveState: "running", cameraQualityBlocked: true},
                 text: "停止 AI 创作", enabled: true, sends: "stopLive"},
                {tag: "stopping", keys: {liveState: "stopping"}, text: "正在停止…", enabled: false},
                {tag: "stopping while preparing", keys: {liveState: "stopping", startupPreparing: true},
                 text: "取消连接", enabled: true, sends: "stopLive"},
                {tag: "settling", keys: {liveState: "settling"}, text: "等待核账", enabled: false},
                {tag: "unknown state", keys: {liveState: "paused"}, text: "开始 AI 创作", enabled: false}
            ]
        }

        function test_face(data) {
            backend.set("liveStartAllowed", true)
            show(data.keys)
            const button = item("startLiveButton")
            compare(button.text, data.text)
            compare(button.Accessible.name, data.text)
            compare(button.enabled, data.enabled)
            mouseClick(button)
            if (data.enabled) {
                compare(backend.actionNames(), [data.sends])
                compare(backend.lastArgs(data.sends), {}, "no argument map")
            } else {
                compare(backend.actions, [])
            }
        }

        // The controller answers the first click at once, so the second click of a double click lands on a
        // button that now means the opposite; it is no command. A later click and the keyboard still are.
        function test_double_click_is_one_command_data() {
            return [
                {tag: "start becomes cancel", keys: {liveStartAllowed: true}, first: "startLive",
                 after: {startupPreparing: true, busy: true}, text: "取消连接", second: "stopLive"},
                {tag: "stop becomes start", keys: {liveState: "running"}, first: "stopLive",
                 after: {liveState: "idle", liveStartAllowed: true}, text: "开始 AI 创作", second: "startLive"}
            ]
        }

        function test_double_click_is_one_command(data) {
            show(data.keys)
            const button = item("startLiveButton")
            const answer = function(name) {
                if (name === data.first)
                    show(data.after)
            }
            backend.actionCalled.connect(answer)
            mouseDoubleClickSequence(button)
            backend.actionCalled.disconnect(answer)
            compare(button.text, data.text)
            compare(backend.actionNames(), [data.first])

            wait(Qt.styleHints.mouseDoubleClickInterval + 50) // a click of its own
            mouseClick(button)
            compare(backend.actionNames(), [data.first, data.second])
        }

        function test_keyboard_presses_are_each_a_command() {
            show({liveStartAllowed: true})
            const button = item("startLiveButton")
            const answer = function(name) {
                if (name === "startLive")
                    show({startupPreparing: true, busy: true})
            }
            backend.actionCalled.connect(answer)
            button.forceActiveFocus()
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Space)
            backend.actionCalled.disconnect(answer)
            compare(backend.actionNames(), ["startLive", "stopLive"])
        }

        function test_guide_disables_every_face_data() {
            return [
                {tag: "idle", keys: {liveStartAllowed: true}, text: "开始 AI 创作"},
                {tag: "running", keys: {liveState: "running"}, text: "停止 AI 创作"},
                {tag: "connecting", keys: {liveState: "connecting"}, text: "取消连接"}
            ]
        }

        function test_guide_disables_every_face(data) {
            show(data.keys)
            window.tourOpen = true
            const button = item("startLiveButton")
            compare(button.text, data.text)
            verify(!button.enabled)
            window.tourOpen = false
            verify(button.enabled)
        }

        function test_description_data() {
            return [
                {tag: "camera reason wins", keys: {cameraQualityBlocked: true, liveStartAllowed: false,
                                                   cameraQualityNotice: "当前画面为 640 × 480", liveBalanceNotice: "少"},
                 description: "当前画面为 640 × 480"},
                {tag: "camera reason without notice", keys: {cameraQualityBlocked: true}, description: ""},
                {tag: "balance notice", keys: {liveStartAllowed: false, liveBalanceNotice: "当前可用积分不足 60，请先充值"},
                 description: "当前可用积分不足 60，请先充值"},
                {tag: "wallet refuses without notice", keys: {liveStartAllowed: false},
                 description: "当前无法开始 AI 创作，请先确认账户积分。"},
                {tag: "nothing in the way", keys: {liveStartAllowed: true}, description: ""},
                {tag: "running", keys: {liveState: "running", liveStartAllowed: false}, description: ""}
            ]
        }

        function test_description(data) {
            show(data.keys)
            compare(item("startLiveButton").Accessible.description, data.description)
        }

        function test_height_follows_the_page_data() {
            return [
                {tag: "roomy", height: 800, expected: 42},
                {tag: "tight", height: 599 + 40, expected: 36}
            ]
        }

        function test_height_follows_the_page(data) {
            resize(1280, data.height)
            compare(item("startLiveButton").height, data.expected)
            compare(item("startLiveButton").width, item("creationSettingsCard").width - 2 * (page.tight ? 8 : 20))
        }
    }
}
