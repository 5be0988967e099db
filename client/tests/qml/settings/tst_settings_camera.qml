import QtQuick
import QtTest
import Zolte
import ZolteTest

// The camera and virtual-camera categories: what each control shows of the controller's camera state and
// the "camera" action it sends, the lock while a session holds the devices, and the help box.
Item {
    id: root

    Component {
        id: windowComponent
        SettingsWindow {}
    }

    RigTestCase {
        name: "SettingsCamera"

        property var window: null
        property var page: null
        readonly property var cameras: [{id: "usb-1", name: "USB Camera", usb: true},
                                        {id: "builtin-2", name: "Integrated Webcam", usb: false}]

        function setUp() {
            window = createTemporaryObject(windowComponent, root)
            window.requestActivate()
            tryCompare(window, "active", true)
            page = window.page
            settle(window)
        }

        function item(name) {
            const found = findChild(window.contentItem, name)
            verify(found, name)
            return found
        }

        // Picks option `index` of the choice `name` from its open menu.
        function pick(name, index) {
            const choice = item(name)
            mouseClick(choice)
            const menu = findChild(window, name + "Popup")
            tryCompare(menu, "opened", true)
            settle(window)
            mouseClick(findChild(menu.contentItem, name + "Option" + index))
            tryCompare(menu, "visible", false)
        }

        function test_camera_choice_without_cameras() {
            const choice = item("settingsCamera")
            compare(choice.text, "请选择")
            mouseClick(choice)
            verify(!findChild(window, "settingsCameraPopup").visible, "no menu without cameras")
            compare(choice.width, 240)
        }

        function test_camera_choice_data() {
            return [
                {tag: "current camera", cameraId: "usb-1", shown: "USB Camera", index: 0},
                {tag: "unknown id", cameraId: "gone-9", shown: "请选择", index: -1},
                {tag: "no strict match", cameraId: 2, shown: "请选择", index: -1}
            ]
        }

        function test_camera_choice(data) {
            backend.set("cameras", cameras)
            backend.set("cameraId", data.cameraId)
            const choice = item("settingsCamera")
            compare(choice.currentIndex, data.index)
            compare(choice.text, data.shown)
            pick("settingsCamera", 1)
            compare(backend.lastArgs("camera"), {id: "builtin-2"})
            compare(choice.currentIndex, data.index, "controlled: the pick waits for the controller")
            backend.set("cameraId", "builtin-2")
            compare(choice.text, "Integrated Webcam")
            pick("settingsCamera", 1)
            compare(backend.actionCount("camera"), 2, "picking the current camera sends it again")
        }

        function test_camera_without_id_sends_nothing() {
            backend.set("cameras", [{name: "Nameless"}, {id: "", name: "Empty"}, {id: 7, name: "Numbered"}])
            pick("settingsCamera", 0)
            pick("settingsCamera", 1)
            compare(backend.actionCount("camera"), 0)
            pick("settingsCamera", 2)
            compare(backend.lastArgs("camera"), {id: "7"}, "the id as text")
        }

        function test_preview_row_data() {
            return [
                {tag: "off", keys: {}, caption: "开启后可在工作台检查画面", button: "开启预览", selected: false,
                 sends: true},
                {tag: "opening", keys: {cameraOn: true, cameraPreparing: true}, caption: "正在打开摄像头…",
                 button: "取消打开", selected: true, sends: false},
                {tag: "on", keys: {cameraOn: true}, caption: "摄像头预览已开启", button: "关闭预览", selected: true,
                 sends: false},
                {tag: "failed", keys: {cameraPreviewFailed: true}, caption: "开启后可在工作台检查画面",
                 button: "重试预览", selected: false, sends: true}
            ]
        }

        function test_preview_row(data) {
            for (const key in data.keys)
                backend.set(key, data.keys[key])
            const button = item("settingsPreviewToggle")
            compare(button.text, data.button)
            compare(button.selected, data.selected)
            verify(shownWithText(page, data.caption))
            mouseClick(button)
            compare(backend.lastArgs("camera"), {enabled: data.sends})
        }

        function test_mirror_data() {
            return [{tag: "off", mirror: false, text: "镜像已关闭"}, {tag: "on", mirror: true, text: "镜像已开启"}]
        }

        function test_mirror(data) {
            backend.set("mirror", data.mirror)
            const button = shownWithText(page, data.text)
            compare(button.selected, data.mirror)
            mouseClick(button)
            compare(backend.lastArgs("camera"), {mirror: !data.mirror})
        }

        function test_rotation_labels_data() {
            return [
                {tag: "unknown size", media: {}, labels: ["原方向", "右转", "倒转", "左转"]},
                {tag: "1280x720", media: {sourceWidth: 1280, sourceHeight: 720},
                 labels: ["横屏 16:9 · 原方向", "竖屏 9:16 · 右转", "横屏 16:9 · 倒转", "竖屏 9:16 · 左转"]},
                {tag: "640x480", media: {sourceWidth: 640, sourceHeight: 480},
                 labels: ["横屏 4:3 · 原方向", "竖屏 3:4 · 右转", "横屏 4:3 · 倒转", "竖屏 3:4 · 左转"]}
            ]
        }

        function test_rotation_labels(data) {
            backend.set("media", data.media)
            compare(item("settingsRotationChoice").options, data.labels)
        }

        function test_rotation_choice() {
            backend.set("rotation", 270)
            const choice = item("settingsRotationChoice")
            compare(choice.currentIndex, 3)
            compare(choice.text, "左转")
            pick("settingsRotationChoice", 1)
            compare(backend.lastArgs("camera"), {rotation: 90})
            pick("settingsRotationChoice", 3)
            compare(backend.lastArgs("camera"), {rotation: 270}, "an unchanged pick is sent again")
            compare(choice.width, 240)
        }

        function test_capture_size_change_closes_the_menu() {
            backend.set("media", {sourceWidth: 1280, sourceHeight: 720})
            mouseClick(item("settingsRotationChoice"))
            const menu = findChild(window, "settingsRotationChoicePopup")
            tryCompare(menu, "opened", true)
            backend.set("media", {sourceWidth: 640, sourceHeight: 480})
            tryCompare(menu, "visible", false)
            compare(item("settingsRotationChoice").text, "横屏 4:3 · 原方向")
        }

        function test_locked_while_a_session_holds_the_devices() {
            backend.set("cameras", cameras)
            mouseClick(item("settingsCamera"))
            const menu = findChild(window, "settingsCameraPopup")
            tryCompare(menu, "opened", true)
            backend.set("liveState", "running")
            backend.set("previewControlsEnabled", false)
            tryCompare(menu, "visible", false)
            for (const control of [item("settingsCamera"), item("settingsPreviewToggle"), shownWithText(page, "镜像已关闭"),
                                   item("settingsRotationChoice")])
                verify(!control.enabled, control + " locked")
            page.category = 1
            verify(shownWithText(page, "正在运行"))
        }

        function test_camera_notice_is_embedded() {
            const notice = item("settingsCameraNotice")
            compare(notice.state, backend.view)
        }

        function test_ai_status_data() {
            return [
                {tag: "running", state: "running", text: "正在运行"},
                {tag: "idle", state: "idle", text: "尚未运行"},
                {tag: "settling", state: "settling", text: "正在处理会话"},
                {tag: "connecting", state: "connecting", text: "正在处理会话"}
            ]
        }

        function test_ai_status(data) {
            page.category = 1
            backend.set("liveState", data.state)
            verify(shownWithText(page, data.text))
            verify(shownWithText(page, "Zolte Camera").color === Tokens.brand)
        }

        function test_layout_data() {
            return [
                {tag: "normal", width: 1280, height: 800, row: 56, extra: 36, margins: 18, spacing: 10, section: 14},
                {tag: "compact", width: 1000, height: 700, row: 44, extra: 28, margins: 14, spacing: 8, section: 8}
            ]
        }

        function test_layout(data) {
            window.width = data.width
            window.height = data.height
            settle(window)
            const row = shownWithText(page, "实时预览").parent.parent
            compare(row.height, data.row)
            compare(row.parent.spacing, data.section)
            page.category = 1
            settle(window)
            const content = shownWithText(page, "Windows 11").parent
            compare(content.anchors.margins, data.margins)
            compare(content.spacing, data.spacing)
            compare(content.parent.height, content.implicitHeight + data.extra)
            compare(content.parent.color, Tokens.raised)
        }
    }
}
