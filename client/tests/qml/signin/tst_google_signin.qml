import QtQuick
import QtTest
import Zolte
import ZolteTest

// Google sign-in on the sign-in page: when the option and the two panels show, the button's artwork by
// language and theme, what its click clears and sends, and the consent of the terms step.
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

    // The language service of a client that runs in English.
    QtObject {
        id: englishLanguage
        property var options: interfaceLanguage.options
        property int selectedIndex: 3
        property string activeName: "English"
        property string activeCode: "en"
        property string localeName: "en_US"
        property bool pendingRestart: false
        function choose(index) { return true }
    }

    RigTestCase {
        name: "GoogleSignIn"

        property var window: null
        readonly property var enabledPolicy: ({registrationEnabled: true, verificationRequired: true,
                                               minimumPasswordLength: 8, googleEnabled: true})

        function open(language) {
            const context = {loginPreferences: createTemporaryObject(preferencesComponent, root)}
            if (language)
                context.interfaceLanguage = language
            window = rig.createInContext(windowComponent, context)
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

        function test_regions_data() {
            return [
                {tag: "no policy", keys: {}, mode: 0, shown: ["authModeSwitch"],
                 hidden: ["googleLoginOption", "googleWaitingPanel", "googleTermsPanel"]},
                {tag: "Google off", keys: {authPolicy: {googleEnabled: false}}, mode: 0, shown: [],
                 hidden: ["googleLoginOption"]},
                {tag: "Google on, sign-in", keys: {authPolicy: {googleEnabled: true}}, mode: 0,
                 shown: ["googleLoginOption", "googleSignInButton", "loginIdentifier", "authModeSwitch"],
                 hidden: ["googleWaitingPanel", "googleTermsPanel"]},
                {tag: "Google on, registration", keys: {authPolicy: {googleEnabled: true}}, mode: 1, shown: [],
                 hidden: ["googleLoginOption"]},
                {tag: "Google on, recovery", keys: {authPolicy: {googleEnabled: true}}, mode: 2, shown: [],
                 hidden: ["googleLoginOption"]},
                {tag: "browser step", keys: {authPolicy: {googleEnabled: true}, googlePending: true}, mode: 0,
                 shown: ["googleWaitingPanel", "googleReopenButton", "googleCancelButton", "authFeedback"],
                 hidden: ["googleLoginOption", "googleTermsPanel", "loginIdentifier", "authModeSwitch",
                          "forgotPassword"]},
                {tag: "terms step", keys: {authPolicy: {googleEnabled: true}, googlePending: true, googleNeedsTerms: true},
                 mode: 0, shown: ["googleTermsPanel", "googleVerifiedEmail", "googleTermsConsent", "googleCompleteButton",
                                  "googleTermsCancelButton"],
                 hidden: ["googleWaitingPanel", "googleLoginOption", "loginIdentifier", "authModeSwitch"]}
            ]
        }

        function test_regions(data) {
            const page = open()
            page.mode = data.mode
            for (const key in data.keys)
                backend.set(key, data.keys[key])
            for (const name of data.shown)
                verify(item(name).visible, name + " shown")
            for (const name of data.hidden) {
                // A step never reached is not built yet.
                const found = findChild(window.contentItem, name)
                verify(!found || !found.visible, name + " hidden")
            }
            if (data.shown.indexOf("googleLoginOption") >= 0)
                verify(shownWithText(window, "或"))
        }

        function test_artwork_by_language_data() {
            return [
                {tag: "Simplified Chinese, light", english: false, dark: false},
                {tag: "Simplified Chinese, dark", english: false, dark: true},
                {tag: "English, light", english: true, dark: false},
                {tag: "English, dark", english: true, dark: true}
            ]
        }

        function test_artwork_by_language(data) {
            if (data.english)
                rig.useCatalogue("en")
            const page = open(data.english ? englishLanguage : null)
            Tokens.dark = data.dark
            backend.set("authPolicy", enabledPolicy)
            settle(window)
            const button = item("googleSignInButton")
            compare(button.originalArtwork, !data.english)
            compare(button.height, 44)
            compare(button.background.radius, 6)
            compare(button.Accessible.name, data.english ? "Log in or register using Google" : "使用 Google 登录或注册")
            if (!data.english) {
                compare(button.width, 198)
                compare(button.artwork, data.dark ? page.googleButtonDark : page.googleButtonLight)
                verify(button.artwork.startsWith("data:image/png;base64,"))
                compare(button.background.color, Qt.rgba(0, 0, 0, 0))
                compare(button.background.border.color, Qt.rgba(0, 0, 0, 0))
                Tokens.dark = !data.dark
                compare(button.artwork, data.dark ? page.googleButtonLight : page.googleButtonDark,
                        "the theme swaps the artwork")
                return
            }
            compare(button.artwork, "")
            verify(shownWithText(button, "Sign in with Google"))
            verify(button.width >= 198)
            compare(button.background.color, data.dark ? Qt.color("#131314") : Qt.color("#FFFFFF"))
            compare(button.background.border.color, data.dark ? Qt.color("#8E918F") : Qt.color("#747775"))
            compare(shownWithText(button, "Sign in with Google").font.family, Tokens.fontFamily,
                    "no label font is shipped: the interface font")
        }

        // The page opens without a warning: it asks for no label font, as none is shipped.
        function test_opens_without_warnings() {
            failOnWarning(/.?/)
            rig.useCatalogue("en")
            open(englishLanguage)
            backend.set("authPolicy", enabledPolicy)
            settle(window)
            verify(shownWithText(item("googleSignInButton"), "Sign in with Google"))
        }

        function test_artwork_images_are_540_by_120() {
            const page = open()
            for (const source of [page.googleButtonLight, page.googleButtonDark]) {
                const image = createTemporaryQmlObject("import QtQuick; Image {}", root)
                image.source = source
                tryCompare(image, "status", Image.Ready)
                compare(image.sourceSize, Qt.size(540, 120))
            }
        }

        function test_focus_ring() {
            open()
            backend.set("authPolicy", enabledPolicy)
            const button = item("googleSignInButton")
            // The ring is for focus a key gave: outside the button, which keeps its own frame.
            const ring = findChild(button, "focusRing")
            verify(!ring.visible)
            button.forceActiveFocus(Qt.TabFocusReason)
            compare(button.background.border.width, 1)
            verify(ring.visible)
            compare(ring.width, button.width + 8)
            compare(ring.border.color, Tokens.brand)
        }

        function test_button_enabled_data() {
            return [
                {tag: "idle", keys: {}, enabled: true},
                {tag: "busy", keys: {busy: true}, enabled: false},
                {tag: "route check", keys: {apiRouteChecking: true}, enabled: false}
            ]
        }

        function test_button_enabled(data) {
            open()
            backend.set("authPolicy", enabledPolicy)
            for (const key in data.keys)
                backend.set(key, data.keys[key])
            const button = item("googleSignInButton")
            compare(button.enabled, data.enabled)
            compare(button.contentItem.opacity, data.enabled ? 1 : 0.5)
        }

        // The controller may refuse the flow; the page has cleared the typed secrets anyway.
        function test_click_clears_and_sends() {
            const page = open()
            backend.set("authPolicy", enabledPolicy)
            page.mode = 1
            item("loginPassword").text = "Secret123"
            item("confirmPassword").text = "Secret123"
            item("registrationEmailCode").text = "123456"
            page.mode = 0
            item("loginPassword").text = "Secret123"
            item("loginPassword").revealed = true
            item("registrationEmailCode").text = "123456"
            // A consent ticked in an earlier flow that was left at the terms step.
            backend.set("googleNeedsTerms", true)
            item("googleTermsConsent").checked = true
            backend.set("googleNeedsTerms", false)
            page.localError = "两次密码不一致"
            backend.clearRecords()
            settle(window)
            mouseClick(item("googleSignInButton"))
            compare(backend.actionNames(), ["googleLogin"])
            compare(backend.lastArgs("googleLogin"), {})
            compare(item("loginPassword").text, "")
            compare(item("confirmPassword").text, "")
            compare(item("registrationEmailCode").text, "")
            verify(!item("loginPassword").revealed)
            compare(page.localError, "")
            verify(!item("googleTermsConsent").checked)
        }

        function test_waiting_panel_buttons() {
            open()
            backend.set("googlePending", true)
            settle(window)
            const reopen = item("googleReopenButton")
            compare(reopen.height, 40)
            mouseClick(reopen)
            mouseClick(item("googleCancelButton"))
            compare(item("googleCancelButton").height, 36)
            compare(backend.actionNames(), ["googleReopen", "googleCancel"])
            compare(backend.lastArgs("googleReopen"), {})
            compare(backend.lastArgs("googleCancel"), {})
            shownWithText(window, "请在系统浏览器中选择 Google 账号并完成授权。")
        }

        function test_terms_step_sequence() {
            open()
            backend.set("googlePending", true)
            backend.set("googleNeedsTerms", true)
            settle(window)
            compare(item("googleVerifiedEmail").text, "", "a missing address is empty, not \"undefined\"")
            backend.set("googleEmail", "<b>mia</b>@example.com")
            compare(item("googleVerifiedEmail").text, "<b>mia</b>@example.com")
            verify(item("googleVerifiedEmail").readOnly)
            const complete = item("googleCompleteButton")
            compare(complete.text, "同意并进入工作台")
            verify(!complete.enabled, "disabled until the consent is ticked")
            mouseClick(item("googleTermsConsent"))
            verify(complete.enabled)
            mouseClick(complete)
            compare(backend.lastArgs("googleAcceptTerms"), {termsAccepted: true})
            backend.set("googleSubmitting", true)
            compare(complete.text, "正在完成注册…")
            verify(!complete.enabled)
            verify(!item("googleTermsConsent").enabled, "the consent cannot be unticked meanwhile")
            backend.set("googleSubmitting", false)
            mouseClick(shownWithText(item("googleTermsPanel"), "隐私政策"))
            compare(backend.lastArgs("legal"), {key: "privacy"})
            mouseClick(shownWithText(item("googleTermsPanel"), "用户协议"))
            compare(backend.lastArgs("legal"), {key: "terms"})
            mouseClick(item("googleTermsCancelButton"))
            compare(backend.lastArgs("googleCancel"), {})
            verify(item("googleTermsConsent").checked, "still ticked while the flow runs")
            backend.set("googleNeedsTerms", false)
            verify(item("googleTermsConsent").checked, "the browser step is still a flow")
            backend.set("googlePending", false)
            verify(!item("googleTermsConsent").checked, "unticked when the flow ends")
            backend.set("googlePending", true)
            backend.set("googleNeedsTerms", true)
            verify(!item("googleCompleteButton").enabled, "a new flow starts with the consent unticked")
        }
    }
}
