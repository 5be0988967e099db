import QtQuick
import QtTest
import Zolte
import ZolteTest

// The start and stop button: its face over the live states, the gates that disable it, what a click
// sends, why a refused start says so, and a quick burst of presses that is one command.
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

        // The controller answers the first press at once, so the presses after it in a quick burst land on a
        // button that now means the opposite (or, while stopping, on one that waits): they are no command,
        // however many. The presses are 90 ms apart by their own times, as a quick hand makes them.
        function test_a_burst_is_one_command_data() {
            const faces = [
                {face: "start becomes cancel", keys: {liveStartAllowed: true}, first: "startLive",
                 after: {startupPreparing: true, busy: true}, text: "取消连接", next: "stopLive"},
                {face: "stop becomes start", keys: {liveState: "running"}, first: "stopLive",
                 after: {liveState: "idle", liveStartAllowed: true}, text: "开始 AI 创作", next: "startLive"},
                {face: "stop waits, then becomes start", keys: {liveState: "running"}, first: "stopLive",
                 after: {liveState: "stopping"}, second: {liveState: "idle", liveStartAllowed: true},
                 text: "开始 AI 创作", next: "startLive"}
            ]
            const rows = []
            for (const face of faces) {
                for (const presses of [2, 3, 4, 5]) {
                    const row = Object.assign({}, face)
                    row.tag = face.face + ", " + presses + " presses"
                    row.presses = presses
                    rows.push(row)
                }
            }
            return rows
        }

        function test_a_burst_is_one_command(data) {
            show(data.keys)
            const button = item("startLiveButton")
            const answer = function(name) {
                if (name === data.first)
                    show(data.after)
            }
            backend.actionCalled.connect(answer)
            nativeRig.clickBurst(button, 1, 0, 100000)
            for (let press = 2; press <= data.presses; ++press) {
                if (press === 3 && data.second)
                    show(data.second) // the stop is done between the second press and the third
                nativeRig.clickBurst(button, 1, 0, 90)
            }
            backend.actionCalled.disconnect(answer)
            if (data.presses === 2 && data.second)
                show(data.second)
            compare(button.text, data.text)
            compare(backend.actionNames(), [data.first])

            // The double-click interval after the burst's last press: a press of its own.
            nativeRig.clickBurst(button, 1, 0, Qt.styleHints.mouseDoubleClickInterval)
            compare(backend.actionNames(), [data.first, data.next])
        }

        // A burst is counted from its own last press: one that goes on past the interval of its first
        // press is still one command.
        function test_a_long_burst_is_one_command() {
            show({liveStartAllowed: true})
            const button = item("startLiveButton")
            const answer = function(name) {
                if (name === "startLive")
                    show({startupPreparing: true, busy: true})
            }
            backend.actionCalled.connect(answer)
            const interval = Qt.styleHints.mouseDoubleClickInterval
            nativeRig.clickBurst(button, 8, Math.floor(interval / 2), 100000)
            backend.actionCalled.disconnect(answer)
            compare(backend.actionNames(), ["startLive"])
        }

        function test_keyboard_presses_are_each_a_command() {
            show({liveStartAllowed: true})
            const button = item("startLiveButton")
            const answer = function(name) {
                if (name === "startLive")
                    show({startupPreparing: true, busy: true})
                else if (name === "stopLive")
                    show({startupPreparing: false, busy: false})
            }
            backend.actionCalled.connect(answer)
            button.forceActiveFocus()
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Space)
            // Right after a pointer's press too: a key is no part of the pointer's burst.
            nativeRig.clickBurst(button, 1, 0, 100000)
            keyClick(Qt.Key_Space)
            backend.actionCalled.disconnect(answer)
            compare(backend.actionNames(), ["startLive", "stopLive", "startLive", "stopLive"])
        }

        function test_a_held_key_is_one_command_data() {
            return [{tag: "Space", key: Qt.Key_Space}, {tag: "Return", key: Qt.Key_Return},
                    {tag: "Enter", key: Qt.Key_Enter}]
        }

        // Held as X11 sends it (its repeats a release and a press at one instant, some not marked as
        // repeats): one start, no cancel. A quick burst of clicks and a key pressed right after it are a
        // command each.
        function test_a_held_key_is_one_command(data) {
            show({liveStartAllowed: true})
            const button = item("startLiveButton")
            const answer = function(name) {
                if (name === "startLive")
                    show({startupPreparing: true, busy: true})
                else if (name === "stopLive")
                    show({startupPreparing: false, busy: false})
            }
            backend.actionCalled.connect(answer)
            button.forceActiveFocus()
            nativeRig.holdKey(button, data.key, 8)
            compare(backend.actionNames(), ["startLive"], "a held key starts once")
            nativeRig.clickBurst(button, 4, 60, 100000)
            keyClick(data.key)
            backend.actionCalled.disconnect(answer)
            compare(backend.actionNames(), ["startLive", "stopLive", "startLive"])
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
