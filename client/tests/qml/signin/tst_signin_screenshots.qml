import QtQuick
import QtTest
import Zolte
import ZolteTest

// Screenshots of the sign-in page for a person to look at (<build>/screenshots/signin-*.png): every mode
// and step and both Google panels, normal and compact (1000x700), Chinese and English (with an English
// client's drawn Google button), light and dark.
Item {
    id: root

    Component {
        id: mainComponent
        Main {}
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
        name: "SignInScreenshots"

        property var window: null

        function tearDown() {
            if (window)
                window.destroy()
            window = null
        }

        function open(data) {
            const english = data.language === "en"
            rig.useCatalogue(data.language)
            Tokens.dark = data.dark
            window = english ? rig.createInContext(mainComponent, {interfaceLanguage: englishLanguage})
                             : rig.createInContext(mainComponent, {})
            window.width = data.compact ? 1000 : 1280
            window.height = data.compact ? 700 : 800
            tryCompare(window, "visible", true)
            backend.set("authPolicy", {registrationEnabled: true, verificationRequired: true, minimumPasswordLength: 8,
                                       recoveryEnabled: true, googleEnabled: true})
            return findChild(window.contentItem, "loginPage")
        }

        function shoot(name) {
            settle(window)
            verify(rig.saveScreenshot(window, "signin-" + name) !== "", name)
        }

        function test_page_data() {
            const rows = []
            for (const language of ["zh-Hans", "en"]) {
                for (const compact of [false, true]) {
                    for (const dark of [false, true]) {
                        if (dark && compact)
                            continue
                        rows.push({tag: language + (compact ? " compact" : "") + (dark ? " dark" : ""),
                                   language: language, compact: compact, dark: dark,
                                   name: language + (compact ? "-compact" : "") + (dark ? "-dark" : "")})
                    }
                }
            }
            return rows
        }

        function test_page(data) {
            const english = data.language === "en"
            const page = open(data)
            const identifier = findChild(window.contentItem, "loginIdentifier")
            identifier.text = "mia@example.com"
            findChild(window.contentItem, "loginPassword").text = "Secret123"
            findChild(window.contentItem, "rememberAccount").checked = true
            shoot("sign-in-" + data.name)

            page.mode = 1
            findChild(window.contentItem, "loginPassword").text = "Secret123"
            findChild(window.contentItem, "confirmPassword").text = "Secret123"
            findChild(window.contentItem, "registrationEmailCode").text = "1234"
            backend.set("registrationResendAt", Date.now() + 42500)
            backend.set("registrationCodeInfo", qsTranslate("ZolteUI", "验证码已提交发送，请查看邮箱及垃圾邮件，5分钟内有效。"))
            backend.set("promotionInfo", english ? "Promotion source found. It applies after registration."
                                                 : "已找到推广来源，注册成功后生效。")
            shoot("registration-" + data.name)

            page.mode = 2
            shoot("recovery-" + data.name)
            backend.set("recoverySent", true)
            backend.set("authInfo", qsTranslate("ZolteUI", "如该邮箱已注册，验证码将发送至邮箱，请检查收件箱或垃圾邮件（5分钟内有效）。"))
            shoot("recovery-reset-" + data.name)

            page.mode = 0
            backend.set("authError", english ? "Incorrect email or password" : "账号或密码错误")
            shoot("sign-in-error-" + data.name)
            backend.set("authError", "")
            backend.set("googlePending", true)
            shoot("google-waiting-" + data.name)
            backend.set("googleNeedsTerms", true)
            backend.set("googleEmail", "mia.chen@gmail.com")
            shoot("google-terms-" + data.name)
        }
    }
}
