import QtQuick
import QtTest
import Zolte
import ZolteTest
import "../live/pictures.js" as Pictures

// Screenshots for a person to look at (<build>/screenshots/fit-*.png): the sign-in page with the language
// following the system and with a change waiting for the next start, the live page idle and with the AI
// running, the billing page, the account menu and the support flyout in English and Japanese, at the
// default window size and at the smallest the window allows, and in Simplified Chinese at the default size;
// and the places named in test_places in both themes.
Item {
    id: root

    Component {
        id: mainComponent
        Main {}
    }

    Component {
        id: languageStateComponent
        LanguageState {}
    }

    RigTestCase {
        name: "FitScreenshots"

        property var window: null
        property var startedLanguage: null

        function tearDown() {
            Tokens.dark = false
            if (startedLanguage !== null)
                rig.setRootContextProperty("interfaceLanguage", startedLanguage)
            startedLanguage = null
        }

        function signIn() {
            const packages = [
                {code: "p-100", currency: "CNY", name: "Starter", amount_minor: 6800, paid_points: 3000, gift_points: 600,
                 purchase_limit: 3, eligible: true, validity_months: 12, description: "A first try of AI live sessions"},
                {code: "p-200", currency: "CNY", name: "Plus", amount_minor: 19990, paid_points: 6000, eligible: true,
                 validity_months: 12, pricing: {promotion_active: true, original_amount_minor: 30000, badge_text: "Spring"}},
                {code: "p-300", currency: "CNY", name: "Pro", amount_minor: 49800, paid_points: 5500, gift_points: 1000,
                 eligible: false, validity_years: 1, ineligible_reason: "Already bought once"},
                {code: "custom-recharge", currency: "CNY", name: qsTranslate("ZolteUI", "自定义充值"), custom: true, eligible: true,
                 minimum_minor: 10000, points_per_yuan: 100, validity_months: 12, payment_channels: ["alipay", "wechat"]}
            ]
            const keys = {
                loggedIn: true, name: "Mia", accountId: "acc-fit", walletReady: true, paid: 1234567, gift: 3000,
                accountPoints: 123456, accountPaid: 100000, accountGift: 23456, noticeCount: 3,
                ticker: [{id: "n1", title: "Maintenance"}], updateAvailable: true, updateVersion: "1.3.0",
                liveStartAllowed: true, cameras: [{id: "usb-1", name: "USB Camera", usb: true}], cameraId: "usb-1",
                cameraOn: true, mediaReady: true, references: [Pictures.wideRed, Pictures.tallBlue, "", ""],
                referenceIndex: 0, media: {sourceWidth: 1280, sourceHeight: 720, captureFps: 30},
                currencies: ["CNY", "USD"], purchaseEnabled: true, alipay: true, wechat: true, packages: packages,
                selectedPackage: packages[0], channel: "alipay", formsEnabled: true,
                contacts: [{id: "customer", title: "", channels: [
                    {type: "wechat", label: "WeChat", value: "zolte-help", url: "https://example.com/wx"},
                    {label: "Email", value: "help@example.com", url: "mailto:help@example.com"}]}]
            }
            for (const key in keys)
                backend.set(key, keys[key])
            guidePreferences.finish("acc-fit")
        }

        function shoot(name) {
            settle(window)
            verify(rig.saveScreenshot(window, "fit-" + name) !== "", "screenshot " + name)
        }

        function test_pages_data() {
            // Simplified Chinese, the language the sizes were laid out for, to compare with.
            const rows = [{tag: "zh-Hans 1280x800", language: "zh-Hans", width: 1280, height: 800}]
            for (const language of ["en", "ja"])
                for (const size of [[1280, 800], [900, 600]])
                    rows.push({tag: language + " " + size[0] + "x" + size[1], language: language, width: size[0],
                               height: size[1]})
            return rows
        }

        function test_pages(data) {
            rig.useLanguage(data.language)
            const following = createTemporaryObject(languageStateComponent, root, {started: interfaceLanguage})
            startedLanguage = rig.setRootContextProperty("interfaceLanguage", following)
            window = createTemporaryObject(mainComponent, root, {width: data.width, height: data.height})
            tryCompare(window, "visible", true)
            const name = data.language + "-" + data.width + "x" + data.height
            shoot("signin-" + name)
            following.selectedIndex = 1
            following.pendingRestart = true
            shoot("signin-pending-" + name)
            signIn()
            shoot("live-" + name)
            backend.set("liveState", "running")
            backend.set("virtualEnabled", true)
            backend.set("remote", true)
            backend.set("elapsed", 3725)
            shoot("live-running-" + name)
            window.page = "billing"
            shoot("billing-" + name)
            window.openAccountMenu()
            const menu = findChild(window, "accountMenu")
            tryCompare(menu, "opened", true)
            shoot("account-" + name)
            menu.close()
            tryCompare(menu, "visible", false)
            window.page = "live"
            window.openSupportFlyout()
            const flyout = findChild(window, "supportFlyout")
            tryCompare(flyout, "opened", true)
            shoot("support-" + name)
            flyout.openContact("customer")
            shoot("support-contact-" + name)
        }

        // States a first walk misses: the live page after the window was maximised on it and restored on
        // the billing page, the camera notice with its action, the virtual camera settings under the
        // update banner, the sign-in form and the help centre where they scroll, and the live page after
        // an AI session. English and Japanese at both sizes, and the sign-in page in Korean and Traditional
        // Chinese at the smallest.
        function test_states_data() {
            const rows = []
            const states = ["live-resized", "camera-blocked", "settings-virtual-camera", "signin", "help",
                            "live-after-session"]
            for (const language of ["en", "ja"])
                for (const size of [[1280, 800], [900, 600]])
                    for (const state of states)
                        rows.push({tag: state + " " + language + " " + size[0] + "x" + size[1], state: state,
                                   language: language, width: size[0], height: size[1]})
            for (const language of ["ko", "zh-Hant"])
                rows.push({tag: "signin " + language + " 900x600", state: "signin", language: language, width: 900,
                           height: 600})
            return rows
        }

        function test_states(data) {
            rig.useLanguage(data.language)
            window = createTemporaryObject(mainComponent, root, {width: data.width, height: data.height})
            tryCompare(window, "visible", true)
            if (data.state !== "signin")
                signIn()
            settle(window)
            if (data.state === "live-resized") {
                window.width = 1920
                window.height = 1080
                settle(window)
                window.page = "billing"
                settle(window)
                window.width = data.width
                window.height = data.height
                settle(window)
                window.page = "live"
            } else if (data.state === "camera-blocked") {
                backend.set("cameraOn", false)
                backend.set("cameraPreviewFailed", true)
                backend.set("cameraPrivacyHelp", true)
                backend.set("cameraError", qsTranslate("ZolteUI", "Windows 已阻止访问摄像头。请开启“摄像头访问权限”“允许应用访问摄像头”和“允许桌面应用访问摄像头”，返回后点击重试预览。"))
            } else if (data.state === "settings-virtual-camera") {
                window.showSettings(1)
            } else if (data.state === "help") {
                window.openHelpCentre()
                tryCompare(findChild(window, "faqPopup"), "opened", true)
            } else if (data.state === "live-after-session") {
                backend.set("elapsed", 3725)
                backend.set("sessionBilledPoints", 10)
            }
            shoot(data.state + "-" + data.language + "-" + data.width + "x" + data.height)
        }

        // The places where a scroll bar, the balance, a wrapped katakana word, a chip's padding and the
        // update prompt's words were seen wrong, in English and Japanese, at the smallest window, a common
        // screen and the default size, in both themes: the creation settings with the pointer over them
        // (their scroll bar showing) with the camera blocked, the balance card with the wallet read failing,
        // the payment dialog after the browser did not open, the currency chips and the update prompt.
        function test_places_data() {
            const rows = []
            for (const language of ["en", "ja"])
                for (const size of [[900, 600], [1366, 768], [1280, 800]])
                    for (const dark of [false, true])
                        rows.push({tag: language + " " + size[0] + "x" + size[1] + (dark ? " dark" : " light"),
                                   language: language, width: size[0], height: size[1], dark: dark})
            return rows
        }

        function test_places(data) {
            rig.useLanguage(data.language)
            Tokens.dark = data.dark
            window = createTemporaryObject(mainComponent, root, {width: data.width, height: data.height})
            tryCompare(window, "visible", true)
            signIn()
            backend.set("updateStatus", qsTranslate("ZolteUI", "发现新版本 ") + "1.3.0")
            const name = data.tag.replace(/ /g, "-")
            backend.set("cameraOn", false)
            backend.set("cameraPreviewFailed", true)
            backend.set("cameraPrivacyHelp", true)
            backend.set("cameraError", qsTranslate("ZolteUI", "Windows 已阻止访问摄像头。请开启“摄像头访问权限”“允许应用访问摄像头”和“允许桌面应用访问摄像头”，返回后点击重试预览。"))
            settle(window)
            const settings = findChild(window.contentItem, "creationSettingsScroll")
            mouseMove(settings, settings.width / 2, settings.height / 2)
            shoot("places-settings-hovered-" + name)
            mouseMove(window.contentItem, 2, window.height - 2)
            backend.set("cameraOn", true)
            backend.set("cameraPreviewFailed", false)
            backend.set("walletReady", false)
            backend.set("walletStale", true)
            backend.set("liveStartAllowed", false)
            backend.set("liveBalanceNotice", qsTranslate("ZolteUI", "余额暂不可用，请稍后刷新"))
            backend.set("liveBalanceSeverity", "warning")
            shoot("places-wallet-failing-" + name)
            backend.set("walletReady", true)
            backend.set("walletStale", false)
            backend.set("liveBalanceNotice", "")
            window.page = "billing"
            window.billingSection = 0
            backend.set("currency", "CNY")
            shoot("places-currency-chips-" + name)
            window.openUpdatePrompt()
            const prompt = findChild(window, "releaseUpdatePrompt")
            tryCompare(prompt, "opened", true)
            shoot("places-update-prompt-" + name)
            prompt.close()
            tryCompare(prompt, "visible", false)
            const order = {id: "ZO-20260302-0042", channel: "alipay", currency: "CNY", amount_minor: 6800,
                           package_code: "p-100", package_name: "Starter", paid_points: 680, gift_points: 68,
                           validity_months: 12}
            for (const [key, value] of Object.entries({order: order, paymentPhase: "pending", remainingSeconds: 754,
                    checkoutBlocked: false, checkoutCurrency: "CNY", checkoutUrl: "https://localhost/gateway.do?order=1",
                    paymentFeedback: qsTranslate("ZolteUI", "浏览器未打开，订单已保留。可重试或复制付款链接。")}))
                backend.set(key, value)
            backend.set("modal", "payment")
            tryCompare(findChild(window, "dialogs"), "opened", true)
            shoot("places-payment-" + name)
            backend.set("modal", "")
        }
    }
}
