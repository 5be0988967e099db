import QtQuick
import QtTest
import Zolte
import ZolteTest

// The video area and the header: placeholder and badge, the parameter line, how the viewport is bound,
// the one attach, the picture-in-picture toggle and its hint window.
Item {
    id: root

    Component {
        id: windowComponent
        LiveWindow {}
    }

    LiveTestCase {
        name: "LiveVideoArea"
        windowComponent: windowComponent

        function test_attaches_once() {
            compare(backend.attachCount, 1, "attached when the viewport was completed")
            const viewport = item("liveViewport")
            show({cameraOn: true, mediaReady: true, remote: true})
            show({cameraOn: false})
            compare(backend.attachCount, 1, "no second attach")
            verify(viewport.localWindow !== null && viewport.remoteWindow !== null)
        }

        function test_placeholder_data() {
            return [
                {tag: "camera off, local output", keys: {cameraOn: false, remote: false}, placeholder: true,
                 colour: "#11141D", topMargin: 2},
                {tag: "camera off, AI output", keys: {cameraOn: false, remote: true}, placeholder: false,
                 colour: "#000000", topMargin: 2},
                {tag: "camera on", keys: {cameraOn: true, remote: false}, placeholder: false, colour: "#11141D",
                 topMargin: 30}
            ]
        }

        function test_placeholder(data) {
            show(data.keys)
            const area = item("liveVideoArea")
            compare(item("videoPlaceholder").visible, data.placeholder)
            compare(item("videoPlaceholderDisc").visible, data.placeholder)
            compare(item("liveVideoBadge").visible, data.placeholder)
            compare(item("cameraParameters").visible, !data.placeholder && data.keys.cameraOn)
            verify(Qt.colorEqual(area.color, data.colour))
            compare(item("liveViewport").y, data.topMargin)
            if (data.placeholder) {
                verify(shownWithText(area, "画面，从这里开始"))
                verify(shownWithText(area, "实时画面"))
                compare(item("videoPlaceholderDisc").width, Math.floor(0.75 * Math.min(area.width, area.height) * 100) / 100)
            }
        }

        function test_parameter_line_data() {
            return [
                {tag: "no media", keys: {media: {}}, text: "等待设备数据"},
                {tag: "source width 0", keys: {media: {sourceWidth: 0, sourceHeight: 720}}, text: "等待设备数据"},
                {tag: "rate unknown", keys: {media: {sourceWidth: 1280, sourceHeight: 720, captureFps: 0}},
                 text: "当前摄像头参数 1280×720 · 帧率待检测    AI回流待连接"},
                {tag: "rate known", keys: {media: {sourceWidth: 1280, sourceHeight: 720, captureFps: 29.5}},
                 text: "当前摄像头参数 1280×720 · 29.5 FPS    AI回流待连接"},
                {tag: "virtual output", keys: {virtualEnabled: true, media: {sourceWidth: 1280, sourceHeight: 720,
                                               captureFps: 30, outputWidth: 1280, outputHeight: 720}},
                 text: "当前摄像头参数 1280×720 · 30 FPS    虚拟输出 1280×720"},
                {tag: "virtual output size missing", keys: {virtualEnabled: true,
                                                            media: {sourceWidth: 640, sourceHeight: 480, captureFps: 30,
                                                                    outputWidth: 0, remoteWidth: 960,
                                                                    remoteHeight: 720}},
                 text: "当前摄像头参数 640×480 · 30 FPS    AI回流 960×720"},
                {tag: "output size without virtual output", keys: {virtualEnabled: false,
                                                                   media: {sourceWidth: 640, sourceHeight: 480,
                                                                           captureFps: 15, outputWidth: 960,
                                                                           outputHeight: 720}},
                 text: "当前摄像头参数 640×480 · 15 FPS    AI回流待连接"}
            ]
        }

        function test_parameter_line(data) {
            show(Object.assign({cameraOn: true}, data.keys))
            const line = item("cameraParameters")
            compare(line.text, data.text)
            compare(line.font.pixelSize, 11)
            verify(Qt.colorEqual(line.color, "#C8D4E9"))
        }

        function test_viewport_bindings_data() {
            const on = {mediaReady: true, cameraOn: true}
            return [
                {tag: "shown", keys: on, active: true},
                {tag: "media not ready", keys: {mediaReady: false, cameraOn: true}, active: false},
                {tag: "camera off", keys: {mediaReady: true, cameraOn: false}, active: false},
                {tag: "dialog", keys: on, modal: true, active: false},
                {tag: "guide", keys: on, tour: true, active: false},
                {tag: "native dialog", keys: Object.assign({nativeDialogOpen: true}, on), active: false},
                {tag: "running with picture in picture", keys: Object.assign({remote: true, liveState: "running"}, on),
                 active: true, remote: true, pip: true, pending: true},
                {tag: "connecting", keys: Object.assign({remote: true, liveState: "connecting"}, on), active: true,
                 remote: true, pip: true, pending: true},
                {tag: "AI output while idle", keys: Object.assign({remote: true}, on), active: true, remote: true,
                 pip: false, pending: false},
                {tag: "pip wish off", keys: Object.assign({remote: true, liveState: "running"}, on), pipWish: false,
                 active: true, remote: true, pip: false, pending: true},
                {tag: "local output while running", keys: Object.assign({remote: false, liveState: "running"}, on),
                 active: true, remote: false, pip: false, pending: true}
            ]
        }

        function test_viewport_bindings(data) {
            show(data.keys)
            window.modalOpen = !!data.modal
            window.tourOpen = !!data.tour
            if (data.pipWish === false)
                page.pipEnabled = false
            const viewport = item("liveViewport")
            compare(viewport.active, data.active)
            compare(viewport.remote, !!data.remote)
            compare(viewport.pictureInPicture, !!data.pip)
            compare(viewport.remotePending, !!data.pending)
            compare(item("remoteWindowContainer").visible, viewport.remoteShown)
            compare(item("localWindowContainer").visible, viewport.localShown)
            compare(item("remoteWindowContainer").window, viewport.remoteWindow)
            compare(item("localWindowContainer").window, viewport.localWindow)
        }

        function test_pip_toggle_data() {
            return [
                {tag: "idle", keys: {remote: true}, visible: false},
                {tag: "running, local output", keys: {remote: false, liveState: "running"}, visible: false},
                {tag: "running, AI output", keys: {remote: true, liveState: "running"}, visible: true},
                {tag: "connecting, AI output", keys: {remote: true, liveState: "connecting"}, visible: true},
                {tag: "stopping", keys: {remote: true, liveState: "stopping"}, visible: false}
            ]
        }

        function test_pip_toggle(data) {
            show(data.keys)
            const toggle = item("localPipToggle")
            compare(toggle.visible, data.visible)
            if (!data.visible)
                return
            verify(toggle.selected)
            mouseClick(toggle)
            compare(page.pipEnabled, false)
            verify(!toggle.selected)
            compare(backend.actions, [], "the toggle sends nothing")
            show({liveState: "idle"})
            verify(!toggle.visible)
            compare(page.pipEnabled, false, "the wish outlasts the toggle")
        }

        function test_pip_hint_data() {
            return [
                {tag: "hovered", show: true},
                {tag: "dialog open", modal: true, show: false},
                {tag: "guide open", tour: true, show: false},
                {tag: "native dialog open", keys: {nativeDialogOpen: true}, show: false}
            ]
        }

        function test_pip_hint(data) {
            show(Object.assign({remote: true, liveState: "running"}, data.keys || {}))
            window.modalOpen = !!data.modal
            window.tourOpen = !!data.tour
            const toggle = item("localPipToggle")
            const hint = toggle.parent.pipHint
            compare(hint.objectName, "localPipRoundedHint")
            verify(hint)
            compare(hint.width, 320)
            compare(hint.text, toggle.Accessible.description)
            mouseMove(toggle, 10, 10)
            const delay = findChild(hint, "hintDelay")
            if (!data.show) {
                verify(!delay.running)
                toggle.forceActiveFocus()
                verify(!delay.running, "not even with the keyboard focus")
                verify(!hint.visible)
                return
            }
            verify(delay.running)
            compare(delay.interval, 350)
            verify(!hint.visible, "waits its delay")
            delay.triggered()
            verify(hint.visible)
            const corner = toggle.mapToGlobal(toggle.width, toggle.height)
            compare(hint.x + hint.width, Math.round(corner.x))
            compare(hint.y, Math.round(corner.y) + 8)
            window.modalOpen = true
            verify(!hint.visible, "a dialog hides it at once")
        }
    }
}
