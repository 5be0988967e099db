import QtQuick
import QtTest
import Zolte
import ZolteTest

// Under the English catalogue no visible text of the sign-in page is left in Chinese, in every mode and
// step, in both Google panels and with the controller's messages (which it translates itself) on show.
Item {
    id: root

    Component {
        id: mainComponent
        Main {}
    }

    RigTestCase {
        name: "SignInEnglish"

        // Native names of the languages keep their own script.
        readonly property var allowed: ["简体中文", "繁體中文", "日本語", "한국어"]
        property var window: null
        property var page: null

        function setUp() {
            rig.useCatalogue("en")
            window = createTemporaryObject(mainComponent, root)
            tryCompare(window, "visible", true)
            page = findChild(window.contentItem, "loginPage")
            backend.set("authPolicy", {registrationEnabled: true, verificationRequired: true, minimumPasswordLength: 8,
                                       recoveryEnabled: true, googleEnabled: true})
        }

        function expectTranslated(where) {
            settle(window)
            compare(rig.untranslatedTexts(window, allowed), [], where)
        }

        function test_steps_data() {
            return [
                {tag: "sign-in", mode: 0, keys: {}},
                {tag: "sign-in, recovery closed", mode: 0,
                 keys: {authPolicy: {registrationEnabled: true, verificationRequired: true, minimumPasswordLength: 8}}},
                {tag: "busy", mode: 0, keys: {busy: true}},
                {tag: "registration", mode: 1, keys: {}},
                {tag: "registration, countdown", mode: 1,
                 keys: {registrationResendAt: Date.now() + 45000, registrationCodeInfo: "A code has been requested. Check your inbox and spam folder. It is valid for 5 minutes."}},
                {tag: "registration, sending", mode: 1, keys: {registrationCodeSending: true}},
                {tag: "recovery request", mode: 2, keys: {}},
                {tag: "recovery closed", mode: 2,
                 keys: {authPolicy: {registrationEnabled: true, verificationRequired: true, minimumPasswordLength: 8}}},
                {tag: "recovery reset", mode: 2, keys: {recoverySent: true}},
                {tag: "Google browser step", mode: 0, keys: {googlePending: true}},
                {tag: "Google terms", mode: 0, keys: {googlePending: true, googleNeedsTerms: true,
                                                      googleEmail: "mia@example.com"}},
                {tag: "Google terms, submitting", mode: 0, keys: {googleNeedsTerms: true, googleSubmitting: true}},
                {tag: "controller error", mode: 0, keys: {authError: "Complete account verification first"}}
            ]
        }

        function test_steps(data) {
            page.mode = data.mode
            for (const key in data.keys)
                backend.set(key, data.keys[key])
            expectTranslated(data.tag)
        }

        function test_own_messages() {
            page.mode = 1
            findChild(window.contentItem, "loginPassword").text = "Secret123"
            mouseClick(findChild(window.contentItem, "authSubmit"))
            compare(findChild(window.contentItem, "authFeedback").text, "Passwords do not match.")
            page.localError = qsTranslate("ZolteUI", "本机保存设置失败，请重试。")
            expectTranslated("save failure")
            compare(findChild(window.contentItem, "loginPasswordVisibility").Accessible.name, "Showing the password")
        }
    }
}
