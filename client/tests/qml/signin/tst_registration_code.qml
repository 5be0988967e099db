import QtQuick
import QtTest
import Zolte
import ZolteTest

// The registration code group: the countdown against the page's clock, the send button's states, the
// request it sends and the controller's feedback under it.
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
        name: "RegistrationCode"

        property var window: null
        property var page: null
        readonly property real now: 1700000000000

        function setUp() {
            window = rig.createInContext(windowComponent,
                                         {loginPreferences: createTemporaryObject(preferencesComponent, root)})
            window.requestActivate()
            tryCompare(window, "active", true)
            page = window.page
            backend.set("authPolicy", {registrationEnabled: true, verificationRequired: true, minimumPasswordLength: 8})
            page.mode = 1
            settle(window)
        }

        function tearDown() {
            window.destroy()
            window = null
        }

        function item(name) {
            const found = findChild(window.contentItem, name)
            verify(found, name)
            return found
        }

        function test_countdown_data() {
            return [
                {tag: "no deadline", resendAt: undefined, seconds: 0},
                {tag: "deadline 0", resendAt: 0, seconds: 0},
                {tag: "deadline passed", resendAt: -5000, seconds: 0},
                {tag: "1 ms ahead", resendAt: 1, seconds: 1},
                {tag: "59000 ms ahead", resendAt: 59000, seconds: 59},
                {tag: "59001 ms ahead", resendAt: 59001, seconds: 60},
                {tag: "60000 ms ahead", resendAt: 60000, seconds: 60}
            ]
        }

        function test_countdown(data) {
            page.codeNow = now
            if (data.resendAt !== undefined)
                backend.set("registrationResendAt", data.resendAt === 0 ? 0 : now + data.resendAt)
            compare(page.codeRetrySeconds, data.seconds)
            const button = item("sendRegistrationCode")
            compare(button.text, data.seconds > 0 ? "重新发送（" + data.seconds + " 秒）" : "发送验证码")
            compare(button.enabled, data.seconds === 0)
        }

        function test_sending_wins_over_the_countdown() {
            page.codeNow = now
            backend.set("registrationResendAt", now + 30000)
            backend.set("registrationCodeSending", true)
            compare(item("sendRegistrationCode").text, "发送中…")
            verify(!item("sendRegistrationCode").enabled)
            backend.set("registrationCodeSending", false)
            compare(item("sendRegistrationCode").text, "重新发送（30 秒）")
        }

        function test_button_enabled_data() {
            return [
                {tag: "ready", keys: {}, enabled: true},
                {tag: "route check", keys: {apiRouteChecking: true}, enabled: false},
                {tag: "busy", keys: {busy: true}, enabled: false},
                {tag: "sending", keys: {registrationCodeSending: true}, enabled: false}
            ]
        }

        function test_button_enabled(data) {
            for (const key in data.keys)
                backend.set(key, data.keys[key])
            compare(item("sendRegistrationCode").enabled, data.enabled)
            compare(item("registrationEmailCode").enabled, !data.keys.busy)
        }

        function test_click_sends_the_address_as_typed() {
            item("loginIdentifier").text = " Mia@Example.com "
            item("registrationEmailCode").text = "123"
            backend.clearRecords()
            mouseClick(item("sendRegistrationCode"))
            compare(backend.actionNames(), ["sendRegistrationCode"])
            compare(backend.lastArgs("sendRegistrationCode"), {identifier: " Mia@Example.com "})
            compare(item("registrationEmailCode").text, "", "the code field is emptied")
        }

        function test_button_size() {
            const button = item("sendRegistrationCode")
            compare(button.width, Math.min(176, Math.max(132, button.implicitContentWidth + 20)))
            compare(button.height, item("registrationEmailCode").height)
            compare(button.height, 44)
        }

        function test_feedback_data() {
            return [
                {tag: "hint", keys: {}, text: "验证码5分钟内有效，请勿向他人透露。", danger: false},
                {tag: "info", keys: {registrationCodeInfo: "验证码已提交发送，请查看邮箱及垃圾邮件，5分钟内有效。"},
                 text: "验证码已提交发送，请查看邮箱及垃圾邮件，5分钟内有效。", danger: false},
                {tag: "error over info", keys: {registrationCodeInfo: "已发送", registrationCodeError: "请先填写有效邮箱"},
                 text: "请先填写有效邮箱", danger: true},
                {tag: "service text as it is", keys: {registrationCodeError: "<i>too many</i>"},
                 text: "<i>too many</i>", danger: true}
            ]
        }

        function test_feedback(data) {
            for (const key in data.keys)
                backend.set(key, data.keys[key])
            const caption = item("registrationCodeFeedback")
            compare(caption.text, data.text)
            compare(caption.color, data.danger ? Tokens.danger : Tokens.secondary)
            compare(caption.textFormat, Text.PlainText)
            compare(item("authFeedback").text, "", "the page-wide line is left alone")
        }

        function test_group_shown_data() {
            return [
                {tag: "registration, codes required", mode: 1, required: true, shown: true},
                {tag: "registration, no codes", mode: 1, required: false, shown: false},
                {tag: "sign-in", mode: 0, required: true, shown: false},
                {tag: "recovery", mode: 2, required: true, shown: false}
            ]
        }

        function test_group_shown(data) {
            page.mode = data.mode
            backend.set("authPolicy", {registrationEnabled: true, verificationRequired: data.required,
                                       minimumPasswordLength: 8})
            compare(item("registrationCodeGroup").visible, data.shown)
        }

        function test_clock_runs_while_the_page_is_shown() {
            const clock = findChild(page, "codeClock")
            verify(clock.running)
            compare(clock.interval, 500)
            page.codeNow = 0
            tryVerify(function() { return page.codeNow > 0 }, 2000, "a tick sets the current time")
            page.visible = false
            verify(!clock.running, "stopped while the page is hidden")
            page.visible = true
            verify(clock.running)
        }

        function test_typed_addresses_are_announced_untrimmed() {
            item("registrationEmailCode").text = "123456"
            item("loginIdentifier").forceActiveFocus()
            keyClick(" ")
            keyClick("a")
            const announced = backend.actions.filter(function(call) { return call.name === "registrationEmailChanged" })
                .map(function(call) { return call.args.identifier })
            compare(announced, [" ", " ", " a", " a"])
            compare(item("registrationEmailCode").text, "")
        }
    }
}
