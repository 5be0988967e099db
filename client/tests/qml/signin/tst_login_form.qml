import QtQuick
import QtTest
import Zolte
import ZolteTest

// The e-mail form: the regions of each mode, the payloads of its actions, the main button, Enter, the
// remember boxes with the real and a recording preferences object, and the restored password.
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
        name: "LoginForm"

        property var window: null
        property var prefs: null
        readonly property var policy: ({registrationEnabled: true, verificationRequired: true, minimumPasswordLength: 8,
                                        recoveryEnabled: true, googleEnabled: true})

        function open(restored, realPreferences) {
            prefs = createTemporaryObject(preferencesComponent, root, {restored: restored || {}})
            window = realPreferences ? createTemporaryObject(windowComponent, root)
                                     : rig.createInContext(windowComponent, {loginPreferences: prefs})
            verify(window)
            window.requestActivate()
            tryCompare(window, "active", true)
            backend.set("authPolicy", policy)
            settle(window)
            return window.page
        }

        function tearDown() {
            if (window && !window.parent)
                window.destroy()
            window = null
            rig.setSettingsWritable("login", true)
            loginPreferences.setPolicy(false, false)
        }

        function item(name) {
            const found = findChild(window.contentItem, name)
            verify(found, name)
            return found
        }

        function typeInto(name, text) {
            item(name).forceActiveFocus()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function switchMode(page, mode) {
            page.mode = mode
            settle(window)
        }

        function test_regions_data() {
            return [
                {tag: "sign-in", mode: 0, keys: {},
                 shown: ["loginIdentifier", "loginPassword", "rememberAccount", "rememberPassword", "forgotPassword",
                         "authSubmit"],
                 hidden: ["registrationCodeGroup", "confirmPassword", "termsConsent", "recoveryEmailCode",
                          "registrationPasswordRequirement"]},
                {tag: "registration with codes", mode: 1, keys: {},
                 shown: ["loginIdentifier", "registrationCodeGroup", "loginPassword", "registrationPasswordRequirement",
                         "confirmPassword", "termsConsent", "termsLink", "privacyLink", "authSubmit"],
                 hidden: ["rememberAccount", "forgotPassword", "recoveryEmailCode"]},
                {tag: "registration without codes", mode: 1,
                 keys: {authPolicy: {registrationEnabled: true, verificationRequired: false, minimumPasswordLength: 8}},
                 shown: ["confirmPassword", "termsConsent"], hidden: ["registrationCodeGroup"]},
                {tag: "recovery request", mode: 2, keys: {},
                 shown: ["loginIdentifier", "authSubmit"],
                 hidden: ["loginPassword", "confirmPassword", "rememberAccount", "recoveryEmailCode", "newPassword",
                          "registrationCodeGroup"]},
                {tag: "recovery reset", mode: 2, keys: {recoverySent: true},
                 shown: ["loginIdentifier", "recoveryEmailCode", "resetPasswordRequirement", "newPassword"],
                 hidden: ["authSubmit", "loginPassword", "rememberAccount"]}
            ]
        }

        function test_regions(data) {
            const page = open()
            switchMode(page, data.mode)
            for (const key in data.keys)
                backend.set(key, data.keys[key])
            for (const name of data.shown)
                verify(item(name).visible, name + " shown")
            for (const name of data.hidden)
                verify(!item(name).visible, name + " hidden")
        }

        function test_payload_data() {
            return [
                {tag: "sign-in", mode: 0, action: "login", password: "Secret123", confirm: "", code: "",
                 expected: {identifier: "Mia@Example.com", password: "Secret123", email_code: "", challenge_id: "ch-1",
                            termsAccepted: true, keepSignedIn: false, rememberAccount: true, rememberPassword: true}},
                {tag: "registration", mode: 1, action: "register", password: "Secret123", confirm: "Secret123",
                 code: "123456",
                 expected: {identifier: "Mia@Example.com", password: "Secret123", email_code: "123456",
                            challenge_id: "ch-1", termsAccepted: true, keepSignedIn: false, rememberAccount: false,
                            rememberPassword: false}},
                {tag: "recovery", mode: 2, action: "recover", password: "", confirm: "", code: "",
                 expected: {identifier: "Mia@Example.com", password: "", email_code: "", challenge_id: "ch-1",
                            termsAccepted: true, keepSignedIn: false, rememberAccount: false,
                            rememberPassword: false}}
            ]
        }

        // The consent ticked in registration and the boxes ticked in sign-in stay through every change of
        // mode; only the sign-in sends the boxes.
        function test_payload(data) {
            const page = open()
            mouseClick(item("rememberPassword"))
            switchMode(page, 1)
            mouseClick(item("termsConsent"))
            switchMode(page, data.mode)
            typeInto("loginIdentifier", " Mia@Example.com\t")
            backend.set("registrationChallenge", "ch-1")
            if (data.password !== "")
                typeInto("loginPassword", data.password)
            if (data.confirm !== "")
                typeInto("confirmPassword", data.confirm)
            if (data.code !== "")
                typeInto("registrationEmailCode", data.code)
            item("loginIdentifier").text = " Mia@Example.com "
            backend.clearRecords()
            mouseClick(item("authSubmit"))
            compare(backend.actionNames(), ["clearAuthFeedback", data.action])
            compare(backend.lastArgs(data.action), data.expected)
        }

        function test_challenge_missing_is_empty() {
            const page = open()
            typeInto("loginIdentifier", "a@b.co")
            typeInto("loginPassword", "Secret123")
            mouseClick(item("authSubmit"))
            compare(backend.lastArgs("login").challenge_id, "")
            compare(backend.lastArgs("login").termsAccepted, false)
        }

        function test_unequal_passwords_data() {
            return [
                {tag: "different", password: "Secret123", confirm: "Secret124"},
                {tag: "trailing blank in the confirmation", password: "Secret123", confirm: "Secret123 "},
                {tag: "leading blank in the password", password: " Secret123", confirm: "Secret123"}
            ]
        }

        function test_unequal_passwords(data) {
            const page = open()
            switchMode(page, 1)
            typeInto("loginIdentifier", "mia@example.com")
            typeInto("loginPassword", data.password)
            typeInto("confirmPassword", data.confirm)
            item("loginPassword").revealed = true
            item("confirmPassword").revealed = true
            backend.clearRecords()
            mouseClick(item("authSubmit"))
            compare(backend.actionNames(), ["clearAuthFeedback"], "nothing is sent")
            compare(page.localError, "两次密码不一致")
            compare(item("authFeedback").text, "两次密码不一致")
            compare(item("loginPassword").text, data.password)
            compare(item("confirmPassword").text, data.confirm)
            verify(!item("loginPassword").revealed)
            verify(!item("confirmPassword").revealed)
        }

        function test_enter_data() {
            return [
                {tag: "password field, sign-in", mode: 0, field: "loginPassword", keys: {}, sent: "login"},
                {tag: "main button disabled", mode: 0, field: "loginPassword", keys: {apiRouteChecking: true}, sent: ""},
                {tag: "e-mail field", mode: 0, field: "loginIdentifier", keys: {}, sent: ""},
                {tag: "registration", mode: 1, field: "loginPassword", keys: {}, sent: ""},
                {tag: "confirmation", mode: 1, field: "confirmPassword", keys: {}, sent: ""},
                {tag: "reset step", mode: 2, field: "newPassword", keys: {recoverySent: true}, sent: ""}
            ]
        }

        function test_enter(data) {
            const page = open()
            switchMode(page, data.mode)
            for (const key in data.keys)
                backend.set(key, data.keys[key])
            typeInto("loginIdentifier", "a@b.co")
            typeInto(data.field, "Secret123")
            if (data.field === "confirmPassword")
                item("loginPassword").text = "Secret123"
            backend.clearRecords()
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Enter)
            const sent = backend.actionNames().filter(function(name) { return name !== "clearAuthFeedback" })
            compare(sent, data.sent === "" ? [] : [data.sent, data.sent])
        }

        function test_reset_password_payload() {
            const page = open()
            switchMode(page, 2)
            typeInto("loginIdentifier", "  mia@example.com ")
            backend.set("recoverySent", true)
            backend.set("recoveryChallenge", "rc-9")
            settle(window)
            typeInto("recoveryEmailCode", "123456")
            typeInto("newPassword", "NewPass1 ")
            backend.clearRecords()
            mouseClick(shownWithText(window, "重置密码"))
            compare(backend.actionNames(), ["resetPassword"], "no local check, nothing else")
            compare(backend.lastArgs("resetPassword"), {identifier: "mia@example.com", email_code: "123456",
                                                        challenge_id: "rc-9", new_password: "NewPass1 "})
            backend.set("recoveryChallenge", undefined)
            mouseClick(shownWithText(window, "重置密码"))
            compare(backend.lastArgs("resetPassword").challenge_id, "")
            backend.set("busy", true)
            verify(!shownWithText(window, "重置密码").enabled)
        }

        function test_code_fields_take_six_digits_data() {
            return [
                {tag: "registration code", mode: 1, keys: {}, field: "registrationEmailCode"},
                {tag: "reset code", mode: 2, keys: {recoverySent: true}, field: "recoveryEmailCode"}
            ]
        }

        function test_code_fields_take_six_digits(data) {
            const page = open()
            switchMode(page, data.mode)
            for (const key in data.keys)
                backend.set(key, data.keys[key])
            typeInto(data.field, "1a2 b34-56789")
            compare(item(data.field).text, "123456", "letters, blanks and a seventh digit refused")
        }

        function test_minimum_password_length_data() {
            return [
                {tag: "policy 0", value: 0, minimum: 8},
                {tag: "policy 6", value: 6, minimum: 8},
                {tag: "policy missing", value: undefined, minimum: 8},
                {tag: "policy not a number", value: "many", minimum: 8},
                {tag: "policy 12", value: 12, minimum: 12},
                {tag: "policy \"12\"", value: "12", minimum: 12}
            ]
        }

        function test_minimum_password_length(data) {
            const page = open()
            const stated = {registrationEnabled: true, verificationRequired: true}
            if (data.value !== undefined)
                stated.minimumPasswordLength = data.value
            backend.set("authPolicy", stated)
            compare(page.minimumPasswordLength, data.minimum)
            const requirement = "至少 " + data.minimum + " 位，包含大写字母、小写字母和数字"
            compare(page.passwordRequirement, requirement)
            compare(item("registrationPasswordRequirement").text, requirement)
            compare(item("resetPasswordRequirement").text, requirement)
            compare(item("newPassword").Accessible.description, requirement)
            switchMode(page, 1)
            compare(item("loginPassword").Accessible.description, requirement)
        }

        function test_main_button_data() {
            return [
                {tag: "sign-in", mode: 0, keys: {}, text: "登录", enabled: true},
                {tag: "busy", mode: 0, keys: {busy: true}, text: "正在处理…", enabled: false},
                {tag: "route check", mode: 0, keys: {apiRouteChecking: true}, text: "登录", enabled: false},
                {tag: "registration", mode: 1, keys: {}, text: "注册账号", enabled: true},
                {tag: "registration while a code is sent", mode: 1, keys: {registrationCodeSending: true},
                 text: "注册账号", enabled: false},
                {tag: "sign-in while a code is sent", mode: 0, keys: {registrationCodeSending: true}, text: "登录",
                 enabled: true},
                {tag: "recovery", mode: 2, keys: {}, text: "发送验证信息", enabled: true},
                {tag: "recovery closed", mode: 2, keys: {authPolicy: {recoveryEnabled: false}},
                 text: "密码找回暂未开放", enabled: false}
            ]
        }

        function test_main_button(data) {
            const page = open()
            switchMode(page, data.mode)
            for (const key in data.keys)
                backend.set(key, data.keys[key])
            const submit = item("authSubmit")
            compare(submit.text, data.text)
            compare(submit.enabled, data.enabled)
            verify(submit.primary)
        }

        function test_recovery_closed() {
            const page = open()
            backend.set("authPolicy", {registrationEnabled: true, verificationRequired: true, minimumPasswordLength: 8,
                                       recoveryEnabled: false})
            const forgot = item("forgotPassword")
            compare(forgot.text, "找回暂未开放")
            verify(!forgot.enabled)
            backend.set("authPolicy", policy)
            compare(forgot.text, "忘记密码")
            settle(window)
            mouseClick(forgot)
            compare(page.mode, 2)
            shownWithText(window, "如果该账号可用，我们会发送验证信息。")
            backend.set("authPolicy", {registrationEnabled: true, verificationRequired: true, minimumPasswordLength: 8,
                                       recoveryEnabled: false})
            shownWithText(window, "密码找回暂未开放，请通过客服与联系获取帮助。")
            compare(item("authSubmit").text, "密码找回暂未开放")
            verify(!item("authSubmit").enabled)
        }

        function test_remember_boxes_data() {
            return [
                {tag: "remember password alone", start: [false, false], click: "rememberPassword",
                 boxes: [true, true]},
                {tag: "forget the account", start: [true, true], click: "rememberAccount", boxes: [false, false]},
                {tag: "remember the account alone", start: [false, false], click: "rememberAccount",
                 boxes: [true, false]},
                {tag: "forget the password alone", start: [true, true], click: "rememberPassword",
                 boxes: [true, false]}
            ]
        }

        function test_remember_boxes(data) {
            open({rememberAccount: data.start[0], rememberPassword: data.start[1], identifier: "mia@example.com"})
            mouseClick(item(data.click))
            compare([item("rememberAccount").checked, item("rememberPassword").checked], data.boxes)
            compare(prefs.policyCalls, [data.boxes], "one save per toggle, after the coupling")
            compare(window.page.localError, "")
        }

        function test_failing_save_with_the_real_preferences() {
            const page = open({}, true)
            verify(rig.setSettingsWritable("login", false))
            mouseClick(item("rememberPassword"))
            compare(page.localError, "本机保存设置失败，请重试。")
            compare(item("authFeedback").text, "本机保存设置失败，请重试。")
            compare(item("authFeedback").color, Tokens.danger)
            verify(item("rememberAccount").checked, "the boxes keep the user's choice")
            verify(item("rememberPassword").checked)
            verify(rig.setSettingsWritable("login", true))
            mouseClick(item("rememberPassword"))
            compare(page.localError, "本机保存设置失败，请重试。", "a later save that works leaves the message")
            compare(loginPreferences.restore().rememberAccount, true, "the account choice was stored")
        }

        function test_restored_password_belongs_to_its_address() {
            const page = open({rememberAccount: true, rememberPassword: true, identifier: "mia@example.com",
                               password: "Secret123"})
            switchMode(page, 1)
            verify(!page.autofilledPassword, "a change of mode forgets it")
            switchMode(page, 0)
            window.destroy()

            open({rememberAccount: true, rememberPassword: true, identifier: "mia@example.com", password: "Secret123"})
            typeInto("loginPassword", "4")
            compare(item("loginPassword").text, "Secret1234", "typing keeps the text")
            verify(!window.page.autofilledPassword, "but it no longer counts as restored")
            window.destroy()

            open({rememberAccount: true, rememberPassword: true, identifier: "mia@example.com", password: "Secret123"})
            item("registrationEmailCode").text = "123456"
            backend.clearRecords()
            typeInto("loginIdentifier", "x")
            compare(item("loginPassword").text, "", "another address empties the password")
            compare(item("registrationEmailCode").text, "")
            verify(!window.page.autofilledPassword)
            compare(backend.actionNames(), ["registrationEmailChanged", "registrationEmailChanged", "clearAuthFeedback"])
            compare(backend.lastArgs("registrationEmailChanged"), {identifier: "mia@example.comx"})
            typeInto("loginPassword", "abc")
            typeInto("loginIdentifier", "y")
            compare(item("loginPassword").text, "abc", "a typed password stays")
        }
    }
}
