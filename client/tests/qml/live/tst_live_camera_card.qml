import QtQuick
import QtTest
import Zolte
import ZolteTest

// The camera controls card: what each control sends, the controlled choices, the rotation labels, the
// lock during a session, the narrow layout, and the camera notice at its top.
Item {
    id: root

    Component {
        id: windowComponent
        LiveWindow {}
    }

    LiveTestCase {
        name: "LiveCameraCard"
        windowComponent: windowComponent

        readonly property var cameras: [{id: "usb-1", name: "USB Camera", usb: true},
                                        {id: "builtin-2", name: "Integrated Webcam", usb: false}]

        function pick(name, index) {
            const choice = item(name)
            mouseClick(choice)
            const menu = findChild(window, name + "Popup")
            tryCompare(menu, "opened", true)
            settle(window)
            mouseClick(findChild(menu.contentItem, name + "Option" + index))
            tryCompare(menu, "visible", false)
        }

        function test_payloads_data() {
            return [
                {tag: "preview on", keys: {cameraOn: false}, control: "localPreviewToggle", name: "camera",
                 args: {enabled: true}},
                {tag: "preview off", keys: {cameraOn: true}, control: "localPreviewToggle", name: "camera",
                 args: {enabled: false}},
                {tag: "cancel opening", keys: {cameraOn: true, cameraPreparing: true}, control: "localPreviewToggle",
                 name: "camera", args: {enabled: false}},
                {tag: "virtual on", keys: {virtualEnabled: false}, control: "virtualCameraToggle", name: "output",
                 args: {enabled: true}},
                {tag: "virtual off", keys: {virtualEnabled: true}, control: "virtualCameraToggle", name: "output",
                 args: {enabled: false}},
                {tag: "mirror on", keys: {mirror: false}, control: "mirrorButton", name: "camera", args: {mirror: true}},
                {tag: "mirror off", keys: {mirror: true}, control: "mirrorButton", name: "camera", args: {mirror: false}},
                {tag: "clockwise from 0", keys: {rotation: 0}, control: "rotateClockwise", name: "camera",
                 args: {rotation: 90}},
                {tag: "clockwise from 270", keys: {rotation: 270}, control: "rotateClockwise", name: "camera",
                 args: {rotation: 0}},
                {tag: "clockwise, rotation missing", keys: {rotation: undefined}, control: "rotateClockwise",
                 name: "camera", args: {rotation: 90}},
                {tag: "reset", keys: {rotation: 180}, control: "resetRotation", name: "camera", args: {rotation: 0}},
                {tag: "local output", keys: {remote: true}, control: "localOutputButton", name: "output",
                 args: {remote: false}},
                {tag: "AI output", keys: {remote: false}, control: "aiOutputButton", name: "output",
                 args: {remote: true}}
            ]
        }

        function test_payloads(data) {
            show(data.keys)
            mouseClick(item(data.control))
            compare(backend.actionNames(), [data.name])
            compare(backend.lastArgs(data.name), data.args)
        }

        function test_preview_switch_face_data() {
            return [
                {tag: "off", keys: {}, text: "开启本地预览", selected: false, highlighted: false},
                {tag: "preparing", keys: {cameraOn: true, cameraPreparing: true}, text: "取消打开", selected: true,
                 highlighted: false},
                {tag: "on", keys: {cameraOn: true}, text: "关闭本地预览", selected: true, highlighted: false},
                {tag: "failed", keys: {cameraPreviewFailed: true, cameraError: "摄像头无法打开"}, text: "重试预览",
                 selected: false, highlighted: true},
                {tag: "error while on", keys: {cameraOn: true, cameraError: "摄像头无法打开"}, text: "关闭本地预览",
                 selected: true, highlighted: false}
            ]
        }

        function test_preview_switch_face(data) {
            show(data.keys)
            const button = item("localPreviewToggle")
            compare(button.text, data.text)
            compare(button.selected, data.selected)
            compare(button.highlighted, data.highlighted)
            verify(button.width >= 112)
        }

        function test_camera_choice_data() {
            return [
                {tag: "current camera", cameraId: "usb-1", shown: "USB Camera", index: 0},
                {tag: "unknown id", cameraId: "gone-9", shown: "请选择", index: -1}
            ]
        }

        function test_camera_choice(data) {
            show({cameras: cameras, cameraId: data.cameraId})
            const choice = item("liveCamera")
            compare(choice.currentIndex, data.index)
            compare(choice.text, data.shown)
            pick("liveCamera", 1)
            compare(backend.lastArgs("camera"), {id: "builtin-2"})
            compare(choice.currentIndex, data.index, "controlled: the view decides")
        }

        function test_picking_the_current_camera_sends_nothing() {
            show({cameras: cameras, cameraId: "usb-1"})
            pick("liveCamera", 0)
            compare(backend.actions, [])
        }

        function test_camera_without_id_is_not_sent() {
            show({cameras: [{name: "Nameless"}, {id: "", name: "Empty"}], cameraId: "usb-1"})
            pick("liveCamera", 0)
            pick("liveCamera", 1)
            compare(backend.actions, [])
        }

        function test_no_cameras() {
            show({cameras: undefined})
            const choice = item("liveCamera")
            compare(choice.text, "请选择")
            mouseClick(choice)
            verify(!findChild(window, "liveCameraPopup").visible, "no menu without cameras")
        }

        function test_rotation_labels_data() {
            return [
                {tag: "no capture size", media: {}, labels: ["原方向", "右转", "倒转", "左转"]},
                {tag: "640x480", media: {sourceWidth: 640, sourceHeight: 480},
                 labels: ["横屏 4:3 · 原方向", "竖屏 3:4 · 右转", "横屏 4:3 · 倒转", "竖屏 3:4 · 左转"]},
                {tag: "1280x720", media: {sourceWidth: 1280, sourceHeight: 720},
                 labels: ["横屏 16:9 · 原方向", "竖屏 9:16 · 右转", "横屏 16:9 · 倒转", "竖屏 9:16 · 左转"]}
            ]
        }

        function test_rotation_labels(data) {
            show({media: data.media})
            compare(item("cameraRotation").options, data.labels)
            compare(item("cameraRotation").Accessible.name, "摄像头旋转 " + data.labels[0])
        }

        function test_rotation_choice_data() {
            return [
                {tag: "0", rotation: 0, index: 0},
                {tag: "135 shows index 1", rotation: 135, index: 1},
                {tag: "270", rotation: 270, index: 3},
                {tag: "missing", rotation: undefined, index: 0}
            ]
        }

        function test_rotation_choice(data) {
            show({rotation: data.rotation})
            compare(item("cameraRotation").currentIndex, data.index)
        }

        function test_rotation_pick_sends_degrees() {
            pick("cameraRotation", 2)
            compare(backend.lastArgs("camera"), {rotation: 180})
            compare(item("cameraRotation").currentIndex, 0, "controlled")
        }

        function test_running_session_locks_the_camera() {
            show({liveState: "running", previewControlsEnabled: false, remote: true, cameras: cameras})
            for (const name of ["liveCamera", "localPreviewToggle", "mirrorButton", "cameraRotation",
                                "rotateClockwise", "resetRotation"])
                verify(!item(name).enabled, name)
            for (const name of ["virtualCameraToggle", "localOutputButton", "aiOutputButton"])
                verify(item(name).enabled, name)
            verify(item("aiOutputButton").selected)
            mouseClick(item("localOutputButton"))
            compare(backend.lastArgs("output"), {remote: false})
            verify(item("aiOutputButton").selected, "the controller refuses: AI output stays selected")
        }

        function test_narrow_layout_data() {
            return [
                {tag: "roomy", width: 1280, height: 800, narrow: false, virtualText: "虚拟摄像头"},
                {tag: "compact", width: 1000, height: 700, narrow: false, virtualText: "虚拟输出"},
                {tag: "narrow", width: 760, height: 800, narrow: true, virtualText: "虚拟输出"}
            ]
        }

        function test_narrow_layout(data) {
            resize(data.width, data.height)
            const card = item("cameraControlsCard")
            compare(card.narrow, data.narrow)
            compare(item("virtualCameraToggle").text, data.virtualText)
            verify(item("virtualCameraToggle").width >= (data.narrow ? 88 : 76))
            compare(itemsWithText(card, "选择本地摄像头")[0].visible, !data.narrow)
            compare(itemsWithText(card, "画面旋转")[0].visible, !data.narrow && !page.compact)
            verify(card.height >= (data.narrow ? 146 : page.compact ? 98 : 116))
            verify(item("aiOutputButton").x + item("aiOutputButton").width <= card.width, "everything fits")
            if (data.narrow)
                verify(item("mirrorButton").y < item("localOutputButton").y, "two rows")
            else
                compare(item("mirrorButton").y, item("aiOutputButton").y)
        }

        function test_camera_notice_data() {
            return [
                {tag: "nothing to say", keys: {}, visible: false},
                {tag: "quality notice alone", keys: {cameraQualityNotice: "当前画面为 640 × 480", cameraPrivacyHelp: true},
                 visible: true, text: "当前画面为 640 × 480", danger: false, button: false},
                {tag: "error without privacy help", keys: {cameraError: "未找到摄像头", cameraPrivacyHelp: false},
                 visible: true, text: "未找到摄像头", danger: true, button: false},
                {tag: "error with privacy help", keys: {cameraError: "Windows 已阻止访问摄像头", cameraPrivacyHelp: true},
                 visible: true, text: "Windows 已阻止访问摄像头", danger: true, button: true},
                {tag: "error and quality notice", keys: {cameraError: "摄像头无法打开", cameraQualityNotice: "太小"},
                 visible: true, text: "摄像头无法打开", danger: true, button: false},
                {tag: "markup shown as text", keys: {cameraError: "<b>坏</b>"}, visible: true, text: "<b>坏</b>",
                 danger: true, button: false}
            ]
        }

        function test_camera_notice(data) {
            const notice = item("workbenchCameraNotice")
            const card = item("cameraControlsCard")
            show(data.keys)
            compare(notice.visible, data.visible)
            const rows = item("liveCamera").parent.implicitHeight + 6 + item("mirrorButton").parent.implicitHeight
            if (!data.visible) {
                compare(item("cameraControlsBody").implicitHeight, rows, "no room taken")
                return
            }
            verify(item("cameraControlsBody").implicitHeight > rows + 10, "the notice takes room above the controls")
            const message = item("missingCameraHint")
            compare(message.Accessible.name, data.text)
            // A figure is kept on the line of what follows it.
            compare(message.text, data.text.replace(/(\d) (?=\S)/g, "$1\u00a0"))
            compare(message.textFormat, Text.PlainText)
            verify(Qt.colorEqual(message.color, data.danger ? Tokens.danger : Tokens.warning))
            compare(message.Accessible.role, data.danger ? Accessible.AlertMessage : Accessible.StaticText)
            compare(item("cameraPrivacyButton").visible, data.button)
            if (data.button) {
                mouseClick(item("cameraPrivacyButton"))
                compare(backend.actionNames(), ["openCameraPrivacy"])
            }
        }
    }
}
