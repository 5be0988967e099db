import QtQuick
import QtTest
import Zolte
import ZolteTest

// The start and stop button: its face over the live states, the gates that disable it, what a click
// sends, and why a refused start says so.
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
