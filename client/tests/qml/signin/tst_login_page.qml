import QtQuick
import QtTest
import Zolte
import ZolteTest

// The sign-in page as a whole: what it restores at creation, the three modes and the switch between
// them, the title, the feedback line, the footer links, the reactions to the controller's signals and
// the two layouts.
Item {
    id: root

    Component {
        id: windowComponent
        SignInWindow {}
    }

    Component {
        id: preferencesComponent
        PreferencesStub {}
    }

    RigTestCase {
        name: "LoginPage"

        property var window: null
        property var prefs: null
        readonly property string warning: "已清除无法读取的已存密码，请重新输入。"

        // Opens the page on preferences that restore `restored`.
        function open(restored, size) {
            prefs = createTemporaryObject(preferencesComponent, root, {restored: restored || {}})
            window = rig.createInContext(windowComponent, {loginPreferences: prefs})
            verify(window)
            if (size) {
                window.width = size.width
                window.height = size.height
            }
            window.requestActivate()
            tryCompare(window, "active", true)
            settle(window)
            return window.page
        }

        function tearDown() {
            if (window)
                window.destroy()
            window = null
        }

        function item(name) {
            const found = findChild(window.contentItem, name)
            verify(found, name)
            return found
        }

        function feedback() {
            return item("authFeedback")
        }

        function typeInto(name, text) {
            item(name).forceActiveFocus()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function secretTexts() {
            return ["loginPassword", "confirmPassword", "registrationEmailCode", "recoveryEmailCode", "newPassword"]
                .map(function(name) { return item(name).text })
        }

        function fillEverything(page) {
            backend.set("authPolicy", {registrationEnabled: true, verificationRequired: true,
                                       minimumPasswordLength: 8, recoveryEnabled: true})
            item("loginIdentifier").text = "mia@example.com"
            for (const name of ["loginPassword", "confirmPassword", "newPassword"]) {
                item(name).text = "Secret123"
                item(name).revealed = true
            }
            item("registrationEmailCode").text = "123456"
            item("recoveryEmailCode").text = "654321"
            page.autofilledPassword = true
        }

        function test_creation_restores_data() {
            return [
                {tag: "nothing stored", restored: {}, account: false, password: false, identifier: "",
                 secret: "", autofilled: false, error: ""},
                {tag: "account only", restored: {rememberAccount: true, identifier: "mia@example.com"},
                 account: true, password: false, identifier: "mia@example.com", secret: "", autofilled: false,
                 error: ""},
                {tag: "account and password", restored: {rememberAccount: true, rememberPassword: true,
                                                         identifier: "mia@example.com", password: "Secret123"},
                 account: true, password: true, identifier: "mia@example.com", secret: "Secret123",
                 autofilled: true, error: ""},
                {tag: "unreadable stored password", restored: {rememberAccount: true, identifier: "mia@example.com",
                                                               storageWarning: "已清除无法读取的已存密码，请重新输入。"},
                 account: true, password: false, identifier: "mia@example.com", secret: "", autofilled: false,
                 error: "已清除无法读取的已存密码，请重新输入。"}
            ]
        }

        function test_creation_restores(data) {
            const page = open(data.restored)
            compare(page.mode, 0)
            compare(item("rememberAccount").checked, data.account)
            compare(item("rememberPassword").checked, data.password)
            compare(item("loginIdentifier").text, data.identifier)
            compare(item("loginPassword").text, data.secret)
            compare(page.autofilledPassword, data.autofilled)
            compare(page.localError, data.error)
            compare(feedback().text, data.error)
            compare(feedback().color, data.error !== "" ? Tokens.danger : Tokens.secondary)
            compare(backend.actionNames(), data.identifier !== "" ? ["registrationEmailChanged"] : [],
                    "the restored address is announced, nothing else is sent")
            if (data.identifier !== "")
                compare(backend.lastArgs("registrationEmailChanged"), {identifier: data.identifier})
            compare(prefs.policyCalls, [], "restoring stores nothing")
        }

        function test_mode_switch_sequence() {
            const page = open()
            const modeSwitch = item("authModeSwitch")
            compare(modeSwitch.text, "还没有账号？立即注册")
            compare(modeSwitch.height, 32)
            compare(modeSwitch.width, item("authSubmit").width, "full width of the form column")
            mouseClick(modeSwitch)
            compare(page.mode, 1)
            compare(backend.actionNames(), ["clearAuthFeedback", "authModeChanged"])
            compare(backend.lastArgs("authModeChanged"), {mode: 1})
            compare(modeSwitch.text, "返回登录")
            mouseClick(modeSwitch)
            compare(page.mode, 0)
            backend.set("authPolicy", {recoveryEnabled: true})
            settle(window)
            mouseClick(item("forgotPassword"))
            compare(page.mode, 2)
            compare(modeSwitch.text, "返回登录")
            mouseClick(modeSwitch)
            compare(page.mode, 0, "recovery returns to sign-in, not to registration")
            compare(backend.actionCount("authModeChanged"), 4)
            backend.set("busy", true)
            verify(!modeSwitch.enabled, "disabled while busy")
        }

        function test_mode_change_clears_secrets_only() {
            const page = open()
            fillEverything(page)
            item("termsConsent").checked = true
            item("rememberAccount").checked = true
            page.localError = "两次密码不一致"
            page.mode = 1
            compare(secretTexts(), ["", "", "", "", ""])
            compare(item("loginIdentifier").text, "mia@example.com")
            verify(!page.autofilledPassword)
            for (const name of ["loginPassword", "confirmPassword", "newPassword"])
                verify(!item(name).revealed, name + " masked")
            verify(item("termsConsent").checked, "the boxes keep their states")
            verify(item("rememberAccount").checked)
            compare(page.localError, "")
        }

        function test_title_data() {
            return [
                {tag: "Google terms", keys: {googleNeedsTerms: true, googlePending: true}, mode: 0,
                 title: "完成注册", caption: "确认账号并接受协议，即可进入工作台"},
                {tag: "Google browser step", keys: {googlePending: true}, mode: 0,
                 title: "请完成浏览器授权", caption: "授权完成后，请返回 Zolte"},
                {tag: "sign-in", keys: {}, mode: 0, title: "欢迎回来", caption: "登录后进入你的影像工作台"},
                {tag: "registration", keys: {}, mode: 1, title: "创建你的账号", caption: "创建账号，开始你的影像创作"},
                {tag: "recovery request", keys: {}, mode: 2, title: "找回密码",
                 caption: "验证账号后，重新设置登录密码"},
                {tag: "recovery reset", keys: {recoverySent: true}, mode: 2, title: "设置新密码",
                 caption: "验证账号后，重新设置登录密码"}
            ]
        }

        function test_title(data) {
            const page = open()
            page.mode = data.mode
            for (const key in data.keys)
                backend.set(key, data.keys[key])
            const title = shownWithText(window, data.title)
            compare(title.font.pixelSize, Tokens.pageSize)
            shownWithText(window, data.caption)
        }

        function test_feedback_line_data() {
            return [
                {tag: "own error first", mode: 0, local: "两次密码不一致", keys: {authError: "服务错误"},
                 text: "两次密码不一致", danger: true},
                {tag: "controller error", mode: 0, keys: {authError: "账号或密码错误", authInfo: "提示"},
                 text: "账号或密码错误", danger: true},
                {tag: "information", mode: 0, keys: {authInfo: "密码已重置，请重新登录"},
                 text: "密码已重置，请重新登录", danger: false},
                {tag: "promotion in registration", mode: 1, keys: {promotionInfo: "可直接注册。"},
                 text: "可直接注册。", danger: false},
                {tag: "promotion not in sign-in", mode: 0, keys: {promotionInfo: "可直接注册。"}, text: "",
                 danger: false},
                {tag: "promotion not in recovery", mode: 2, keys: {promotionInfo: "可直接注册。"}, text: "",
                 danger: false},
                {tag: "no information during a Google flow", mode: 0,
                 keys: {googlePending: true, authInfo: "连接暂不可用，正在等待恢复；也可以取消后使用邮箱登录。"},
                 text: "", danger: false},
                {tag: "no promotion during a Google flow", mode: 1,
                 keys: {googleNeedsTerms: true, promotionInfo: "可直接注册。"}, text: "", danger: false},
                {tag: "errors during a Google flow", mode: 0,
                 keys: {googlePending: true, authError: "Google 授权地址校验失败，请稍后重试。"},
                 text: "Google 授权地址校验失败，请稍后重试。", danger: true},
                {tag: "service text as it is", mode: 0, keys: {authError: "<b>账号</b> &amp; 密码"},
                 text: "<b>账号</b> &amp; 密码", danger: true}
            ]
        }

        function test_feedback_line(data) {
            const page = open()
            page.mode = data.mode
            if (data.local)
                page.localError = data.local
            for (const key in data.keys)
                backend.set(key, data.keys[key])
            const line = feedback()
            compare(line.text, data.text)
            compare(line.color, data.danger ? Tokens.danger : Tokens.secondary)
            compare(line.textFormat, Text.PlainText)
            compare(line.Accessible.name, data.text)
            verify(line.visible, "the line keeps its place")
            verify(line.height >= 32)
            compare(line.maximumLineCount, 2)
        }

        function test_storage_warning_ends_data() {
            return [
                {tag: "e-mail edit", how: "email", cleared: true},
                {tag: "password edit", how: "password", cleared: true},
                {tag: "change of mode", how: "mode", cleared: true},
                {tag: "main button", how: "submit", cleared: true},
                {tag: "Google button", how: "google", cleared: true},
                {tag: "remember box toggled", how: "box", cleared: false}
            ]
        }

        function test_storage_warning_ends(data) {
            const page = open({rememberAccount: true, identifier: "mia@example.com", storageWarning: warning})
            backend.set("authPolicy", {googleEnabled: true, registrationEnabled: true, verificationRequired: true,
                                       minimumPasswordLength: 8})
            settle(window)
            compare(feedback().text, warning)
            if (data.how === "email")
                typeInto("loginIdentifier", "x")
            else if (data.how === "password")
                typeInto("loginPassword", "x")
            else if (data.how === "mode")
                mouseClick(item("authModeSwitch"))
            else if (data.how === "submit")
                mouseClick(item("authSubmit"))
            else if (data.how === "google")
                mouseClick(item("googleSignInButton"))
            else
                mouseClick(item("rememberPassword"))
            compare(page.localError, data.cleared ? "" : warning)
            compare(feedback().text, data.cleared ? "" : warning)
        }

        function test_code_fields_leave_the_error() {
            const page = open()
            backend.set("authPolicy", {registrationEnabled: true, verificationRequired: true, minimumPasswordLength: 8,
                                       recoveryEnabled: true})
            page.mode = 1
            settle(window)
            typeInto("loginPassword", "Secret123")
            typeInto("confirmPassword", "Secret12")
            mouseClick(item("authSubmit"))
            compare(page.localError, "两次密码不一致")
            backend.clearRecords()
            typeInto("registrationEmailCode", "12")
            compare(page.localError, "两次密码不一致", "an edit of the code field keeps the error")
            compare(backend.actionNames(), [])
            typeInto("confirmPassword", "3")
            compare(page.localError, "", "an edit of the confirmation clears it")
            page.mode = 2
            backend.set("recoverySent", true)
            settle(window)
            backend.clearRecords()
            typeInto("recoveryEmailCode", "12")
            compare(backend.actionNames(), [], "an edit of the reset code sends nothing")
            typeInto("newPassword", "N")
            compare(backend.actionNames(), ["clearAuthFeedback"])
        }

        function test_busy_masks_at_the_next_change() {
            const page = open()
            page.mode = 1
            for (const name of ["loginPassword", "confirmPassword"])
                item(name).revealed = true
            backend.set("authError", "")
            backend.set("authInfo", "提示")
            verify(item("loginPassword").revealed, "not busy: no masking")
            backend.set("busy", true)
            verify(!item("loginPassword").revealed)
            verify(!item("confirmPassword").revealed)
            for (const name of ["loginIdentifier", "loginPassword", "confirmPassword", "termsConsent"])
                verify(!item(name).enabled, name + " disabled while busy")
            compare(item("authSubmit").text, "正在处理…")
        }

        function test_authenticated_clears_secrets() {
            const page = open()
            fillEverything(page)
            page.mode = 1
            fillEverything(page)
            item("termsConsent").checked = true
            backend.authenticated()
            compare(secretTexts(), ["", "", "", "", ""])
            compare(item("loginIdentifier").text, "mia@example.com")
            compare(page.mode, 1, "the mode stays")
            verify(item("termsConsent").checked)
        }

        function test_footer_links() {
            const page = open()
            const website = shownWithText(window, "访问 Zolte 官网 ↗")
            compare(website.height, 30)
            mouseClick(website)
            compare(backend.lastArgs("website"), {})
            mouseClick(shownWithText(window, "用户协议"))
            compare(backend.lastArgs("legal"), {key: "terms"})
            mouseClick(shownWithText(window, "隐私政策"))
            compare(backend.lastArgs("legal"), {key: "privacy"})
            compare(shownWithText(window, "用户协议").height, 26)

            page.mode = 1
            settle(window)
            compare(itemsWithText(window, "用户协议").filter(function(i) { return i.visible }), [item("termsLink")],
                    "in registration only the consent row links")
            page.mode = 0
            backend.set("googleNeedsTerms", true)
            settle(window)
            verify(itemsWithText(window, "·").every(function(i) { return !i.visible }),
                   "no footer links in the Google terms step")
            verify(shownWithText(window, "访问 Zolte 官网 ↗"))
        }

        function test_layout_data() {
            return [
                {tag: "normal", width: 1280, height: 800, compact: false, brand: 0.4, field: 44, gap: 32},
                {tag: "compact", width: 1000, height: 700, compact: true, brand: 260, field: 40, gap: 24},
                {tag: "wide", width: 2000, height: 1000, compact: false, brand: 432, field: 44, gap: 32}
            ]
        }

        function test_layout(data) {
            const page = open({}, {width: data.width, height: data.height})
            compare(page.compact, data.compact)
            const logo = item("brandLogo")
            const brandPanel = logo.parent.parent
            const row = brandPanel.parent
            compare(row.width, Math.min(data.width - (data.compact ? 48 : 64), 1080))
            compare(row.height, Math.min(data.height - (data.compact ? 32 : 56), 650))
            compare(brandPanel.width, data.brand < 1 ? Math.max(320, row.width * data.brand) : data.brand)
            compare(logo.width, 48)
            compare(item("loginIdentifier").height, data.field)
            compare(item("loginPassword").height, data.field)
            compare(item("authSubmit").height, 44)
            compare(item("authSubmit").width, 392, "the form column is 392 wide")
            const formScroll = item("authFormScroll")
            compare(formScroll.x - (brandPanel.x + brandPanel.width), data.gap)
            const details = itemsWithText(window, "查看本地画面与设备状态")
            compare(details[0].visible, !data.compact, "feature details hidden in the compact layout")
        }

        function test_low_window_scrolls_the_form_only() {
            const page = open({}, {width: 1000, height: 600})
            backend.set("authPolicy", {registrationEnabled: true, verificationRequired: true, minimumPasswordLength: 8})
            page.mode = 1
            settle(window)
            const formScroll = item("authFormScroll")
            verify(formScroll.contentHeight > formScroll.height, "the registration form is taller than the side")
            compare(formScroll.flickable.contentWidth, formScroll.flickable.width, "never scrolls sideways")
            const brandPanel = item("brandLogo").parent.parent
            verify(brandPanel.height <= formScroll.height, "the brand panel stays within the row")
        }
    }
}
