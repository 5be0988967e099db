import QtQuick
import QtTest
import Zolte
import ZolteTest

// The account category: who is signed in, the copy button, the two account tools, and the password help
// that a Google-only account gets instead of the password tool.
Item {
    id: root

    Component {
        id: windowComponent
        SettingsWindow {}
    }

    RigTestCase {
        name: "SettingsAccount"

        property var window: null
        property var page: null

        function setUp() {
            window = createTemporaryObject(windowComponent, root)
            tryCompare(window, "visible", true)
            page = window.page
            page.category = 2
            settle(window)
        }

        function item(name) {
            const found = findChild(window.contentItem, name)
            verify(found, name)
            return found
        }

        function helpBox() {
            return itemsWithText(page, page.passwordHelp)[0]
        }

        function test_identity_data() {
            return [
                {tag: "signed in", name: "陈米娅", id: "acc-42", heading: "陈米娅", caption: "账号 ID：acc-42",
                 copied: "acc-42"},
                {tag: "no name", name: "", id: "acc-42", heading: "未登录", caption: "账号 ID：acc-42", copied: "acc-42"},
                {tag: "no id", name: "Mia", id: "", heading: "Mia", caption: "账号 ID：—", copied: ""},
                {tag: "numeric id", name: "Mia", id: 12345678901, heading: "Mia", caption: "账号 ID：12345678901",
                 copied: "12345678901"},
                {tag: "service text as it is", name: "<b>Mia</b>", id: "<i>1</i>", heading: "<b>Mia</b>",
                 caption: "账号 ID：<i>1</i>", copied: "<i>1</i>"}
            ]
        }

        function test_identity(data) {
            backend.set("name", data.name)
            backend.set("accountId", data.id)
            settle(window)
            const heading = shownWithText(page, data.heading)
            compare(heading.font.pixelSize, 18)
            compare(heading.textFormat, Text.PlainText)
            compare(shownWithText(page, data.caption).textFormat, Text.PlainText)
            const copy = shownWithText(page, "复制账号")
            compare(copy.height, 32)
            mouseClick(copy)
            compare(backend.copied, [data.copied])
            compare(backend.actionNames(), [])
        }

        function test_tools_data() {
            return [
                {tag: "password account", hasLocalPassword: true, note: "修改后重新登录，保护账户安全",
                 button: "修改密码"},
                {tag: "key missing", hasLocalPassword: undefined, note: "修改后重新登录，保护账户安全",
                 button: "修改密码"},
                {tag: "Google only", hasLocalPassword: false, note: "此账号使用 Google 登录", button: "设置邮箱密码"}
            ]
        }

        function test_tools(data) {
            backend.set("hasLocalPassword", data.hasLocalPassword)
            settle(window)
            const password = item("settingsTool_password")
            compare(password.text, data.button)
            compare(password.height, 36)
            verify(shownWithText(page, "登录密码"))
            verify(shownWithText(page, data.note))
            const devices = item("settingsTool_devices")
            compare(devices.text, "查看会话")
            verify(shownWithText(page, "查看当前会话及最近活跃时间"))
            mouseClick(devices)
            compare(backend.lastArgs("accountTool"), {kind: "devices"})
        }

        function test_password_tool_of_a_password_account() {
            page.passwordHelpVisible = true
            mouseClick(item("settingsTool_password"))
            compare(backend.actionNames(), ["accountTool"])
            compare(backend.lastArgs("accountTool"), {kind: "password"})
            verify(!helpBox().visible, "no help for an account with a password")
        }

        function test_password_help_of_a_google_account() {
            backend.set("hasLocalPassword", false)
            settle(window)
            verify(!helpBox().visible)
            mouseClick(item("settingsTool_password"))
            verify(helpBox().visible, "the first click shows the help")
            compare(helpBox().parent.color, Tokens.raised)
            compare(helpBox().Accessible.name, page.passwordHelp)
            page.category = 3
            page.category = 2
            verify(helpBox().visible, "it survives a category switch")
            mouseClick(item("settingsTool_password"))
            verify(!helpBox().visible, "the second hides it")
            compare(backend.actionNames(), [], "neither sends anything")
        }

        function test_password_help_text_data() {
            return [
                {tag: "recovery open", policy: {recoveryEnabled: true},
                 text: "此账号使用 Google 登录；如需邮箱密码，请退出后选择“忘记密码”完成验证。"},
                {tag: "recovery closed", policy: {recoveryEnabled: false},
                 text: "此账号使用 Google 登录；邮箱找回服务尚未开放，请继续使用 Google 登录。"},
                {tag: "no policy", policy: {}, text: "此账号使用 Google 登录；邮箱找回服务尚未开放，请继续使用 Google 登录。"}
            ]
        }

        function test_password_help_text(data) {
            backend.set("authPolicy", data.policy)
            backend.set("hasLocalPassword", false)
            page.passwordHelpVisible = true
            compare(page.passwordHelp, data.text)
            verify(shownWithText(page, data.text))
        }
    }
}
