import QtQuick
import QtQuick.Layouts
import QtTest
import Zolte
import ZolteTest

// The settings page as a whole: the category tabs and card header, the footer with its hints and
// buttons, the button width rule and the compact layout; and in the main window, the category kept
// across leaving the page.
Item {
    id: root

    Component {
        id: windowComponent
        SettingsWindow {}
    }

    Component {
        id: mainComponent
        Main {}
    }

    RigTestCase {
        name: "SettingsPage"

        property var window: null
        property var page: null
        readonly property var tabs: ["摄像头", "虚拟摄像头", "账户与安全", "关于与更新"]

        function setUp() {
            window = createTemporaryObject(windowComponent, root)
            tryCompare(window, "visible", true)
            page = window.page
            settle(window)
        }

        function item(name) {
            const found = findChild(window.contentItem, name)
            verify(found, name)
            return found
        }

        function tab(index) {
            return itemsWithText(page, tabs[index])[0]
        }

        function test_first_show() {
            compare(page.category, 0)
            verify(tab(0).selected)
            verify(!tab(1).selected)
            shownWithText(page, "画面与输入")
            verify(shownWithText(page, "前往直播"))
            shownWithText(page, "让设备与账户，保持你的习惯")
        }

        function test_categories_data() {
            return [
                {tag: "camera", category: 0, title: "画面与输入", subtitle: "设备设置立即作用于当前预览", live: true,
                 hint: "设备无画面时，请检查连接与其他应用占用"},
                {tag: "virtual camera", category: 1, title: "输出到其他应用",
                 subtitle: "在其他应用中选择对应的 Zolte 摄像头", live: true,
                 hint: "未找到 Zolte 摄像头时，请先确认虚拟输出已开启，再检查安装组件。"},
                {tag: "account", category: 2, title: "账户与安全", subtitle: "管理登录密码与登录会话", live: false,
                 hint: "账户操作结果以平台确认为准"},
                {tag: "about", category: 3, title: "关于 Zolte", subtitle: "版本 1.2.32", live: false, hint: ""}
            ]
        }

        function test_categories(data) {
            mouseClick(tab(data.category))
            compare(page.category, data.category)
            compare(backend.actionNames(), [], "a tab sends nothing")
            for (let i = 0; i < 4; ++i)
                compare(tab(i).selected, i === data.category)
            const title = itemsWithText(page, data.title).filter(function(t) { return t.font.pixelSize === 19 })
            compare(title.length, 1, "the card title")
            verify(title[0].visible)
            verify(shownWithText(page, data.subtitle))
            compare(itemsWithText(page, "前往直播")[0].visible, data.live)
            compare(itemsWithText(page, "1.2.32")[0].visible, data.category === 3, "the version label")
            compare(itemsWithText(page, "1.2.32")[0].color, Tokens.brand)
            if (data.hint !== "")
                verify(shownWithText(page, data.hint))
            const legal = ["用户协议", "隐私政策", "计费与退款"].map(function(t) { return itemsWithText(page, t)[0] })
            verify(legal.every(function(b) { return b.visible === (data.category === 3) }))
            verify(shownWithText(page, "导出诊断"))
        }

        function test_go_live() {
            const spy = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: \"goLive\" }", root)
            spy.target = page
            mouseClick(shownWithText(page, "前往直播"))
            compare(spy.count, 1)
            compare(backend.actionNames(), [])
        }

        function test_camera_hint_data() {
            return [
                {tag: "idle", keys: {}, hint: "设备无画面时，请检查连接与其他应用占用"},
                {tag: "session holds the devices", keys: {previewControlsEnabled: false, liveState: "running"},
                 hint: "请先停止 AI，设备停止完成后可调整"},
                {tag: "settling, devices free", keys: {previewControlsEnabled: true, liveState: "settling"},
                 hint: "本地预览与设备可调整，AI 仍需等待核账"},
                {tag: "settling, devices held", keys: {previewControlsEnabled: false, liveState: "settling"},
                 hint: "请先停止 AI，设备停止完成后可调整"}
            ]
        }

        function test_camera_hint(data) {
            for (const key in data.keys)
                backend.set(key, data.keys[key])
            compare(page.footerHint, data.hint)
            verify(shownWithText(page, data.hint))
        }

        function test_footer_buttons() {
            const diagnostics = shownWithText(page, "导出诊断")
            compare(diagnostics.height, 30)
            verify(diagnostics.x > page.width / 2, "beside the hint, at the right")
            mouseClick(diagnostics)
            compare(backend.actionNames(), ["diagnostics"])
            compare(backend.lastArgs("diagnostics"), {})
            page.category = 3
            settle(window)
            verify(diagnostics.x < 100, "no hint in the about category: the buttons start at the left")
            const keys = {"用户协议": "terms", "隐私政策": "privacy", "计费与退款": "billing"}
            for (const text in keys) {
                mouseClick(shownWithText(page, text))
                compare(backend.lastArgs("legal"), {key: keys[text]})
            }
        }

        function test_button_widths_data() {
            return [
                {tag: "tab", category: 0, text: "摄像头", labelRule: true},
                {tag: "go live", category: 0, text: "前往直播", labelRule: false},
                {tag: "preview", category: 0, text: "开启预览", labelRule: false},
                {tag: "mirror", category: 0, text: "镜像已关闭", labelRule: false},
                {tag: "copy", category: 2, text: "复制账号", labelRule: false},
                {tag: "tool", category: 2, text: "查看会话", labelRule: false},
                {tag: "check", category: 3, text: "检查更新", labelRule: true},
                {tag: "appearance", category: 3, text: "切换为深色", labelRule: true},
                {tag: "footer", category: 3, text: "计费与退款", labelRule: true}
            ]
        }

        function test_button_widths(data) {
            page.category = data.category
            settle(window)
            const button = shownWithText(page, data.text)
            const label = button.contentItem.implicitWidth
            const expected = data.labelRule ? Math.max(120, label + 28)
                                            : Math.max(120, label + button.leftPadding + button.rightPadding + 2)
            compare(button.width, expected)
            verify(button.width >= 120, "never narrower than 120")
            if (!data.labelRule)
                compare(button.Layout.minimumWidth, expected, "the layout never squeezes it")
        }

        function test_compact_data() {
            return [
                {tag: "normal", width: 1280, height: 800, spacing: 16, margins: 24, cardSpacing: 18},
                {tag: "compact", width: 1000, height: 700, spacing: 10, margins: 14, cardSpacing: 8}
            ]
        }

        function test_compact(data) {
            window.width = data.width
            window.height = data.height
            settle(window)
            const compact = data.spacing === 10
            compare(page.compact, compact)
            compare(page.spacing, data.spacing)
            compare(itemsWithText(page, "让设备与账户，保持你的习惯")[0].visible, !compact)
            compare(itemsWithText(page, "设备设置立即作用于当前预览")[0].visible, !compact)
            const title = itemsWithText(page, "画面与输入")[0]
            const cardColumn = title.parent.parent.parent
            compare(cardColumn.anchors.margins, data.margins)
            compare(cardColumn.spacing, data.cardSpacing)
            verify(title.visible)
            verify(shownWithText(page, "导出诊断"))
            verify(tab(3).visible)
        }

        function test_category_survives_leaving_the_page() {
            const main = createTemporaryObject(mainComponent, root)
            tryCompare(main, "visible", true)
            backend.set("loggedIn", true)
            guidePreferences.finish("")
            main.page = "settings"
            const settings = findChild(main.contentItem, "settingsPage")
            mouseClick(itemsWithText(settings, "账户与安全")[0])
            compare(settings.category, 2)
            main.page = "live"
            verify(!settings.visible)
            main.page = "settings"
            compare(settings.category, 2)
            mouseClick(itemsWithText(settings, "关于与更新")[0])
            backend.set("loggedIn", false)
            backend.set("loggedIn", true)
            main.page = "settings"
            compare(settings.category, 3, "and across a sign-out")
        }
    }
}
