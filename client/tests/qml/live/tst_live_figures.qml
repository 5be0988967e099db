import QtQuick
import QtTest
import Zolte
import ZolteTest
import "pictures.js" as Pictures

// The live page's derived flags and figures, the status pill and the guide's targets.
Item {
    id: root

    Component {
        id: windowComponent
        LiveWindow {}
    }

    // The language service as an English interface shows it: its locale groups digits with commas.
    QtObject {
        id: englishLanguage
        readonly property string activeCode: "en"
        readonly property string localeName: "en_US"
    }

    LiveTestCase {
        name: "LiveFigures"
        windowComponent: windowComponent

        function test_points_data() {
            return [
                {tag: "fraction rounds down", value: 12.9, shown: "12"},
                {tag: "negative gives 0", value: -3, shown: "0"},
                {tag: "not a number", value: "many", shown: "0"},
                {tag: "numeric text", value: "42.7", shown: "42"},
                {tag: "null", value: null, shown: "0"},
                {tag: "missing", value: undefined, shown: "0"},
                {tag: "infinity", value: Infinity, shown: "0"},
                {tag: "grouped", value: 1234567, shown: "1,234,567"}
            ]
        }

        function test_points(data) {
            compare(page.points(data.value), data.shown)
        }

        function test_points_follow_the_interface_locale() {
            const english = rig.createInContext(windowComponent, {interfaceLanguage: englishLanguage})
            try {
                compare(english.page.points(1234567), "1,234,567")
                compare(english.page.points(999.99), "999")
            } finally {
                english.destroy()
            }
        }

        function test_elapsed_time_data() {
            return [
                {tag: "zero", elapsed: 0, shown: "00:00"},
                {tag: "59 s", elapsed: 59, shown: "00:59"},
                {tag: "3599 s", elapsed: 3599, shown: "59:59"},
                {tag: "3600 s", elapsed: 3600, shown: "01:00:00"},
                {tag: "3725 s", elapsed: 3725, shown: "01:02:05"},
                {tag: "86400 s", elapsed: 86400, shown: "24:00:00"},
                {tag: "360000 s", elapsed: 360000, shown: "100:00:00"},
                {tag: "fraction", elapsed: 61.9, shown: "01:01"},
                {tag: "negative", elapsed: -5, shown: "00:00"},
                {tag: "not a number", elapsed: "soon", shown: "00:00"}
            ]
        }

        function test_elapsed_time(data) {
            show({elapsed: data.elapsed})
            compare(page.elapsedTime(), data.shown)
        }

        function test_estimated_time_data() {
            return [
                {tag: "3725 s", points: 3725, shown: "1 小时 2 分 5 秒"},
                {tag: "3600 s", points: 3600, shown: "1 小时 0 分 0 秒"},
                {tag: "3599 s", points: 3599, shown: "59 分 59 秒"},
                {tag: "59 s", points: 59, shown: "0 分 59 秒"},
                {tag: "fraction", points: 59.9, shown: "0 分 59 秒"},
                {tag: "large", points: 3600000, shown: "1000 小时 0 分 0 秒"},
                {tag: "zero", points: 0, shown: "0 分 0 秒"}
            ]
        }

        function test_estimated_time(data) {
            show({walletReady: true, accountPoints: data.points})
            compare(page.estimatedTime(), data.shown)
        }

        function test_estimated_time_in_english() {
            rig.useCatalogue("en")
            show({walletReady: true, accountPoints: 3725})
            compare(page.estimatedTime(), "1 h 2 min 5 s")
            show({accountPoints: 59})
            compare(page.estimatedTime(), "0 min 59 s")
        }

        function test_account_flags_data() {
            return [
                {tag: "ready with 0 points", keys: {walletReady: true, accountPoints: 0},
                 ready: true, total: 0, composition: true},
                {tag: "not read yet", keys: {walletReady: false, accountPoints: 500},
                 ready: false, total: 0, composition: false},
                {tag: "non-numeric points", keys: {walletReady: true, accountPoints: "lots"},
                 ready: false, total: 0, composition: false},
                {tag: "infinite points", keys: {walletReady: true, accountPoints: Infinity},
                 ready: false, total: 0, composition: false},
                {tag: "negative points", keys: {walletReady: true, accountPoints: -20},
                 ready: true, total: 0, composition: true},
                {tag: "split unknown", keys: {walletReady: true, accountPoints: 90, balanceCompositionKnown: false},
                 ready: true, total: 90, composition: false},
                {tag: "paid null", keys: {walletReady: true, accountPoints: 90, accountPaid: null},
                 ready: true, total: 90, composition: false}
            ]
        }

        function test_account_flags(data) {
            show(data.keys)
            compare(page.accountReady, data.ready)
            compare(page.accountTotal, data.total)
            compare(page.compositionKnown, data.composition)
        }

        function test_session_flags_data() {
            return [
                {tag: "idle", keys: {}, blocked: false, connecting: false, waiting: false},
                {tag: "start not allowed", keys: {liveStartAllowed: false}, blocked: true, connecting: false,
                 waiting: false},
                {tag: "start allowed missing", keys: {liveStartAllowed: undefined}, blocked: false,
                 connecting: false, waiting: false},
                {tag: "camera quality", keys: {liveStartAllowed: true, cameraQualityBlocked: true}, blocked: true,
                 connecting: false, waiting: false},
                {tag: "not idle never blocks", keys: {liveState: "stopping", liveStartAllowed: false,
                                                      cameraQualityBlocked: true},
                 blocked: false, connecting: false, waiting: false},
                {tag: "preparing while idle", keys: {startupPreparing: true}, blocked: false, connecting: true,
                 waiting: true},
                {tag: "connecting", keys: {liveState: "connecting"}, blocked: false, connecting: true, waiting: true},
                {tag: "running before the first frame", keys: {liveState: "running", elapsed: null},
                 blocked: false, connecting: false, waiting: true},
                {tag: "running from the first frame", keys: {liveState: "running", elapsed: 0},
                 blocked: false, connecting: false, waiting: false}
            ]
        }

        function test_session_flags(data) {
            backend.set("liveStartAllowed", true)
            show(data.keys)
            compare(page.startBlocked, data.blocked)
            compare(page.connecting, data.connecting)
            compare(page.waitingForFrame, data.waiting)
        }

        function test_reference_ready_data() {
            return [
                {tag: "selected slot filled", references: ["", Pictures.wideRed, "", ""], index: 1,
                 ready: true},
                {tag: "selected slot empty", references: [Pictures.wideRed, "", "", ""], index: 1,
                 ready: false},
                {tag: "references missing", references: undefined, index: 0, ready: false}
            ]
        }

        function test_reference_ready(data) {
            show({references: data.references, referenceIndex: data.index})
            compare(page.referenceReady, data.ready)
        }

        function test_settlement_value_data() {
            return [
                {tag: "before any session", keys: {}, shown: "—"},
                {tag: "connecting", keys: {liveState: "connecting", sessionBilledPoints: 40}, shown: "待核账"},
                {tag: "running", keys: {liveState: "running"}, shown: "待核账"},
                {tag: "stopping", keys: {liveState: "stopping"}, shown: "停止中"},
                {tag: "settling", keys: {liveState: "settling"}, shown: "核账中"},
                {tag: "billed 0", keys: {sessionBilledPoints: 0}, shown: "0 积分"},
                {tag: "billed 1234.6", keys: {sessionBilledPoints: 1234.6}, shown: "1,234 积分"},
                {tag: "unknown state shows the charge", keys: {liveState: "paused", sessionBilledPoints: 7},
                 shown: "7 积分"},
                {tag: "billed null", keys: {sessionBilledPoints: null}, shown: "—"}
            ]
        }

        function test_settlement_value(data) {
            show(data.keys)
            compare(page.settlementValue(), data.shown)
            // The figure is kept on the line of its unit.
            compare(item("sessionBilledValue").text, data.shown.replace(/(\d) /, "$1\u00a0"))
        }

        function test_status_pill_data() {
            const ready = {references: [Pictures.wideRed, "", "", ""], referenceIndex: 0, cameraOn: true,
                           cameraId: "usb-1", liveStartAllowed: true}
            const merged = function(keys) { return Object.assign({}, ready, keys) }
            return [
                {tag: "preparing the camera wins", keys: merged({cameraPreparing: true, liveState: "running"}),
                 text: "正在打开摄像头…", warning: false},
                {tag: "running", keys: merged({liveState: "running"}), text: "● AI 运行中", warning: false},
                {tag: "connecting", keys: merged({liveState: "connecting"}), text: "连接中", warning: false},
                {tag: "preparing a start", keys: merged({startupPreparing: true}), text: "连接中", warning: false},
                {tag: "settling", keys: merged({liveState: "settling"}), text: "核账中", warning: false},
                {tag: "stopping", keys: merged({liveState: "stopping"}), text: "正在停止", warning: false},
                {tag: "camera quality", keys: merged({cameraQualityBlocked: true}), text: "摄像头分辨率过低",
                 warning: true},
                {tag: "camera quality and wallet", keys: merged({cameraQualityBlocked: true, liveStartAllowed: false}),
                 text: "摄像头分辨率过低", warning: true},
                {tag: "wallet refuses", keys: merged({liveStartAllowed: false}), text: "暂不可开始", warning: true},
                {tag: "ready", keys: ready, text: "● 已就绪", warning: false},
                {tag: "no camera chosen", keys: merged({cameraId: ""}), text: "待准备", warning: false},
                {tag: "camera off", keys: merged({cameraOn: false}), text: "待准备", warning: false},
                {tag: "no reference", keys: merged({referenceIndex: 1}), text: "待准备", warning: false}
            ]
        }

        function test_status_pill(data) {
            show(data.keys)
            const label = item("statusLabel")
            compare(label.text, data.text)
            compare(Qt.colorEqual(label.color, data.warning ? Tokens.warning : Tokens.brand), true)
            compare(label.parent.implicitWidth, label.implicitWidth + 24)
            compare(label.parent.height, 28)
        }

        function test_guide_targets_data() {
            return [
                {tag: "0", step: 0, target: "cameraControlsCard"},
                {tag: "1", step: 1, target: "modeGrid"},
                {tag: "2", step: 2, target: "referenceImageGrid"},
                {tag: "3", step: 3, target: "startLiveButton"},
                {tag: "-1", step: -1, target: "startLiveButton"},
                {tag: "string 1", step: "1", target: "startLiveButton"},
                {tag: "string 0", step: "0", target: "startLiveButton"}
            ]
        }

        function test_guide_targets(data) {
            const target = page.guideTargetItem(data.step)
            verify(target !== null)
            if (data.target === "modeGrid")
                compare(target.columns, 2, "the mode grid")
            else
                compare(target.objectName, data.target)
        }
    }
}
