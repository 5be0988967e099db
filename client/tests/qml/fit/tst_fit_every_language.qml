import QtQuick
import QtQuick.Controls
import QtTest
import Zolte
import ZolteTest
import "qrc:/qt/qml/Zolte/qml/billing/clock.js" as Clock
import "../live/pictures.js" as Pictures

// Every text of the interface is shown whole in every interface language, at the window's default size
// and at the smallest size it allows: each page, dialog, flyout and popup is opened by its action over a
// signed-in account with packages, orders, bills, tickets, notices and a running session, and no visible
// Text may be elided, out of lines or painted past an ancestor that clips, and no text or control may
// reach past the card, panel or control it sits in, overlap another of its row, or break inside a word
// or between a figure and its unit; no wrapping text may break a katakana word at any width, and every
// label of a button or heading reads as a label (no small first letter, no full stop). Each scrolling view
// is turned by the wheel, a notch at a time, down to its end and back up to its top, the pointer over it:
// at every rest neither of its edges runs through a line or a control, it hides nothing that fits in its
// room and its scroll bar lies over no text or control. Wherever the balance card shows, it shows whole
// without scrolling. Pages are also shown after the window changed size while
// another page was shown, and with an update on offer; and each page, after a maximise and a restore made
// on it or on another page, or in a window first laid out at the other size and resized, is laid out as it
// is fresh. Every scene is walked too at two common screens between and beyond those sizes; the pages
// also in the states that change them (the camera blocked, a promotion that takes no code, a missing
// reference), and dialogs and the lists of their choices also opened otherwise (after other content, by
// another control, after a size change or after another dialog). A failure names the text, the item, the
// language and the size.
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
        id: testCase
        name: "FitEveryLanguage"

        // Texts that elide user data by design and show it whole on hover (beginnings of object names):
        // the account's nickname and a contact channel's value.
        readonly property var elidable: ["accountMenuName", "channelValue"].concat(elidedWithTip)
        // Texts cut short in their box that the walk has seen shown whole in a tooltip over them.
        property var elidedWithTip: []
        readonly property var allLanguages: ["zh-Hans", "en", "ja", "ko", "zh-Hant"]
        // ctest runs the walk in a part for each language, side by side (`rig.part`); run by hand without
        // a part, the file walks them all.
        readonly property var languages: rig.part === "" ? allLanguages : allLanguages.filter(code => code === rig.part)
        // The cases that walk no language run in one part only.
        readonly property string languageFreePart: "zh-Hans"
        readonly property bool runsLanguageFree: rig.part === "" || rig.part === languageFreePart
        readonly property var sizes: [{name: "1280x800", width: 1280, height: 800},
                                      {name: "900x600", width: 900, height: 600}]
        // The sizes every scene is walked at: those two and two common screens.
        readonly property var walkSizes: sizes.concat([{name: "1024x700", width: 1024, height: 700},
                                                       {name: "1366x768", width: 1366, height: 768}])
        readonly property real now: new Date(2026, 2, 3, 12, 0).getTime()
        property var window: null
        // The language the test replaced by a state of it, given back after the test.
        property var replacedLanguage: null

        function initTestCase() {
            verify(languages.length > 0, "the part \"" + rig.part + "\" is a language of " + allLanguages.join(", "))
        }

        // The rows of a case that walks no language: `rows` in the part that runs such cases, else one row
        // that says which part runs them.
        function languageFreeRows(rows) {
            return runsLanguageFree ? rows : [{tag: "run by the " + languageFreePart + " part", elsewhere: true}]
        }

        function tearDown() {
            Clock.setNow(0)
            elidedWithTip = []
            if (replacedLanguage !== null)
                rig.setRootContextProperty("interfaceLanguage", replacedLanguage)
            replacedLanguage = null
        }

        // The title bar's language box following the system, or with a change waiting for the next start.
        function languageState(keys) {
            const state = createTemporaryObject(languageStateComponent, root,
                                                Object.assign({started: interfaceLanguage}, keys))
            replacedLanguage = rig.setRootContextProperty("interfaceLanguage", state)
        }

        function packages() {
            return [
                {code: "p-100", currency: "CNY", name: "Starter", amount_minor: 6800, paid_points: 3000,
                 gift_points: 600, purchase_limit: 3, eligible: true, validity_months: 12,
                 description: "A first try of AI live sessions"},
                {code: "p-200", currency: "CNY", name: "Plus", amount_minor: 19990, paid_points: 6000, eligible: true,
                 validity_months: 12, pricing: {promotion_active: true, original_amount_minor: 30000, badge_text: "Spring"}},
                {code: "p-300", currency: "CNY", name: "Pro", amount_minor: 49800, paid_points: 5500,
                 gift_points: 1000, eligible: false, validity_years: 1, ineligible_reason: "Already bought once"},
                {code: "p-400", currency: "CNY", name: "Studio", amount_minor: 100000, paid_points: 45000,
                 gift_points: 5000, eligible: true, validity_months: 24, payment_channels: ["wechat"]},
                {code: "custom-recharge", currency: "CNY", name: qsTranslate("ZolteUI", "自定义充值"), custom: true, eligible: true,
                 minimum_minor: 10000, points_per_yuan: 100, validity_months: 12,
                 payment_channels: ["alipay", "wechat"], pricing: {quote_key: "q", promotion_allow_coupon: false}}
            ]
        }

        function orders(list) {
            const states = ["pending", "paid", "credited", "closed", "expired", "refunded", "manual_review"]
            const rows = []
            for (let i = 0; i < states.length; ++i)
                rows.push({id: "ZO20260302" + (1000 + i), state: states[i] === "closed" ? "cancelled" : states[i],
                           display_state: states[i], channel: ["alipay", "wechat", "usdt"][i % 3],
                           currency: i % 3 === 2 ? "USD" : "CNY", amount_minor: 1999 * (i + 1),
                           paid_points: 3000 * (i + 1), package_name: list[i % 4].name,
                           created_at: "2026-03-0" + (3 - i % 3) + "T0" + i + ":15:00Z", cancel_until_ms: now + 600000})
            return rows
        }

        function bills() {
            const kinds = ["credit", "consume", "reserve", "release", "expire", "refund"]
            const rows = []
            for (let i = 0; i < kinds.length; ++i)
                rows.push({id: "B" + (7000 + i), kind: kinds[i], display_title: "", display_reason: "",
                           display_points: "", created_at: "2026-03-02T0" + i + ":30:00Z"})
            return rows
        }

        // A signed-in account that fills every page.
        function signIn() {
            const list = packages()
            const keys = {
                loggedIn: true, name: "Mia", accountId: "acc-fit", walletReady: true, paid: 1234567, gift: 3000,
                held: 250, accountPoints: 123456, accountPaid: 100000, accountGift: 23456, noticeCount: 3,
                ticker: [{id: "n1", title: "Maintenance"}], updateAvailable: true, updateVersion: "1.3.0",
                updateStatus: qsTranslate("ZolteUI", "发现新版本 ") + "1.3.0", status: qsTranslate("ZolteUI", "本地预览已开启"), liveStartAllowed: true, cameras: [{id: "usb-1", name: "USB Camera", usb: true}],
                cameraId: "usb-1", cameraOn: true, mediaReady: true,
                references: [Pictures.wideRed, Pictures.tallBlue, "", ""], referenceIndex: 0,
                media: {sourceWidth: 1280, sourceHeight: 720, captureFps: 30, remoteWidth: 1280, remoteHeight: 720},
                currencies: ["CNY", "USD"], purchaseEnabled: true, alipay: true, wechat: true, packages: list,
                selectedPackage: list[0], channel: "alipay", purchaseAgreementAccepted: true, orders: orders(list),
                bills: bills(), formsEnabled: true, hasLocalPassword: true,
                authPolicy: {recoveryEnabled: true, minimumPasswordLength: 10},
                contacts: [
                    {id: "customer", title: "", service_hours: "9:00–18:00", description: "",
                     channels: [{type: "wechat", label: "WeChat", value: "zolte-help", url: "https://example.com/wx"},
                                {label: "Email", value: "help@example.com", url: "mailto:help@example.com"},
                                {label: "Telegram", value: "@zolte_support", url: "https://t.me/zolte_support"},
                                {label: "Phone", value: "400-000-0000", url: ""}]},
                    {id: "business", title: "", channels: [{label: "Email", value: "biz@example.com"}]},
                    {id: "community", title: "", qr_image: "file:///community-qr.png", description: ""}],
                feedbackItems: [
                    {id: "T-1", title: "Camera", category: "complaint", status: "replied", updated_at: "2026-03-01T10:20:30+08:00"},
                    {id: "T-2", title: "Invoice", category: "business", status: "processing", updated_at: "2026-02-27T08:00:00+08:00"},
                    {id: "T-3", title: "Crash", category: "feedback", status: "open", updated_at: "2026-02-20T08:00:00+08:00"}]
            }
            for (const key in keys)
                backend.set(key, keys[key])
            guidePreferences.finish("acc-fit")
        }

        function running() {
            backend.set("liveState", "running")
            backend.set("virtualEnabled", true)
            backend.set("remote", true)
            backend.set("elapsed", 3725)
            backend.set("sessionBilledPoints", 61)
        }

        // Popups are built when they first open: open them the window's way.
        function popup(name) {
            const openers = {accountMenu: window.openAccountMenu, faqPopup: window.openHelpCentre,
                             supportFlyout: window.openSupportFlyout, releaseUpdatePrompt: window.openUpdatePrompt,
                             languageNotice: window.openLanguageNotice}
            if (openers[name])
                openers[name]()
            const found = findChild(window, name)
            verify(found, name)
            if (!openers[name])
                found.open()
            tryCompare(found, "opened", true, 30000)
            return found
        }

        function modal(kind, keys) {
            for (const key in (keys || {}))
                backend.set(key, keys[key])
            backend.set("modal", kind)
            tryCompare(findChild(window, "dialogs"), "opened", true, 30000)
        }

        function order(channel) {
            return {id: "ZO-20260302-0042", channel: channel, currency: channel === "usdt" ? "USD" : "CNY",
                    amount_minor: channel === "usdt" ? 1000 : 6800, package_code: "p-100", package_name: "Starter",
                    paid_points: 680, gift_points: 68, validity_months: 12, usdt_quote: {amount: "9.988"}}
        }

        function payment(channel, phase) {
            const keys = {order: order(channel), paymentPhase: phase, remainingSeconds: 754,
                          checkoutBlocked: phase !== "pending", checkoutCurrency: channel === "usdt" ? "USD" : "CNY"}
            // What the controller says when the browser did not open for the checkout.
            if (phase === "unknown")
                keys.paymentFeedback = qsTranslate("ZolteUI", "浏览器未打开，订单已保留。可重试或复制付款链接。")
            if (channel === "wechat")
                keys.checkoutCode = "weixin://wxpay/bizpayurl?pr=ZO20260302"
            else
                keys.checkoutUrl = "https://localhost/gateway.do?order=ZO-20260302-0042"
            if (channel === "usdt") {
                keys.checkoutWallet = {mode: "gate_wallet", chain: "TRX", address: "TXYZopqrstuvwxyz123456789ABCDEFGHJ",
                                       base_amount: "10.000", discount_amount: "0.012", amount: "9.988"}
                keys.checkoutUrl = ""
                keys.checkoutCode = "TXYZopqrstuvwxyz123456789ABCDEFGHJ"
            }
            return keys
        }

        function notices() {
            const list = []
            for (let i = 1; i <= 6; ++i)
                list.push({id: "n-" + i, is_read: i > 2, updated_at: "2026-03-0" + i + " 09:30", title: "Notice " + i,
                           body: "Maintenance on March " + i + " from 01:00 to 03:00."})
            return {announcements: list, selectedNoticeId: "n-2"}
        }

        function billingSection(section) {
            window.page = "billing"
            window.billingSection = section
        }

        function login(mode, keys) {
            backend.set("authPolicy", {registrationEnabled: true, verificationRequired: true, minimumPasswordLength: 8,
                                       recoveryEnabled: true, googleEnabled: true})
            for (const key in (keys || {}))
                backend.set(key, keys[key])
            findChild(window.contentItem, "loginPage").mode = mode
        }

        function offerUpdate() {
            backend.set("updateAvailable", true)
            backend.set("updateVersion", "1.3.0")
            backend.set("updateStatus", qsTranslate("ZolteUI", "发现新版本 ") + "1.3.0")
        }

        function settingsCategory(category) {
            window.page = "settings"
            findChild(window.contentItem, "settingsPage").category = category
        }

        // The window maximised while `show` is shown, restored while `away` is, then `show` again: a page
        // laid out while hidden must be whole when it comes back.
        function resizedWhileAway(show, away) {
            const width = window.width
            const height = window.height
            window.width = 1920
            window.height = 1080
            show()
            settle(window)
            away()
            settle(window)
            window.width = width
            window.height = height
            settle(window)
            show()
        }

        // What the controller shows when Windows blocks the camera: the notice with its one action.
        function cameraBlocked() {
            backend.set("cameraOn", false)
            backend.set("cameraPreviewFailed", true)
            backend.set("cameraPrivacyHelp", true)
            backend.set("cameraError", qsTranslate("ZolteUI", "Windows 已阻止访问摄像头。请开启“摄像头访问权限”“允许应用访问摄像头”和“允许桌面应用访问摄像头”，返回后点击重试预览。"))
        }

        // The support dialog's contact details of a category, as a person opens them: the category, then
        // its contact tab where it has one.
        function supportContact(category) {
            modal("support")
            mouseClick(findChild(findChild(window, "supportPanel"), "supportPanel" + category))
            settle(window)
            const tab = findChild(window, "supportContactTab")
            if (tab.visible && !findChild(window, "supportContactPanel").visible) {
                mouseClick(tab)
                settle(window)
            }
        }

        // What the controller shows when the wallet could not be read and no balance is known yet.
        function walletReadFailing() {
            backend.set("walletReady", false)
            backend.set("walletStale", true)
            backend.set("liveStartAllowed", false)
            backend.set("liveBalanceNotice", qsTranslate("ZolteUI", "余额暂不可用，请稍后刷新"))
            backend.set("liveBalanceSeverity", "warning")
        }

        // The shown texts under `item` that say `words`, the invisible joiners of wrapped texts aside.
        function textsSaying(item, words, found) {
            if (!item.visible || item.opacity === 0)
                return found
            if (item.lineCount !== undefined && String(item.text).replace(/[\u2060]/g, "").replace(/\u00A0/g, " ")
                                                                 .indexOf(words) >= 0)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                textsSaying(item.children[i], words, found)
            return found
        }

        // The part of the window that shows `item`: the window less what the items around it clip.
        function shownArea(item) {
            let area = Qt.rect(0, 0, window.width, window.height)
            for (let at = item.parent; at; at = at.parent) {
                if (!at.clip)
                    continue
                const box = at.mapToItem(null, 0, 0, at.width, at.height)
                const left = Math.max(area.x, box.x)
                const top = Math.max(area.y, box.y)
                area = Qt.rect(left, top, Math.max(0, Math.min(area.x + area.width, box.x + box.width) - left),
                               Math.max(0, Math.min(area.y + area.height, box.y + box.height) - top))
            }
            return area
        }

        // A failed wallet read is said once, on the live page where the balance would be, every line of it
        // shown while the page rests at its top.
        function walletErrorSaidOnceWhole() {
            settle(window)
            const words = qsTranslate("ZolteUI", "余额暂不可用，请稍后刷新")
            const saying = textsSaying(window.contentItem, words, [])
            if (saying.length !== 1)
                return ["the wallet error is said " + saying.length + " times"]
            const text = saying[0]
            const faults = []
            let inRow = false
            for (let at = text.parent; at; at = at.parent)
                inRow = inRow || at.objectName === "accountRechargeRow"
            if (!inRow)
                faults.push("the wallet error is said by " + text.objectName + ", not in the balance's place")
            const area = shownArea(text)
            const box = text.mapToItem(null, 0, text.topPadding, text.width, text.contentHeight)
            const slack = 1
            if (box.y < area.y - slack || box.y + box.height > area.y + area.height + slack)
                faults.push("the wallet error " + (box.y >= area.y + area.height ? "is a scroll away"
                                                                                  : "shows only some of its lines")
                            + " (lines " + Math.round(box.y) + " to " + Math.round(box.y + box.height) + ", shown "
                            + Math.round(area.y) + " to " + Math.round(area.y + area.height) + ")")
            return faults
        }

        // Where the balance card shows, it shows whole while nothing has scrolled: the card itself, each
        // line of its texts (the figures, the error) and the top-up button.
        function balanceShownWhole() {
            const card = findChild(window.contentItem, "balanceSummary")
            if (!card || !card.visible)
                return []
            const faults = []
            const check = function(item, what) {
                const area = shownArea(item)
                const top = item.lineCount !== undefined ? item.topPadding : 0
                const height = item.lineCount !== undefined ? item.contentHeight : item.height
                const box = item.mapToItem(null, 0, top, item.width, height)
                const slack = 1
                if (box.y < area.y - slack || box.y + box.height > area.y + area.height + slack
                        || box.x < area.x - slack || box.x + box.width > area.x + area.width + slack)
                    faults.push(what + " is not shown whole without scrolling (" + Math.round(box.y) + " to "
                                + Math.round(box.y + box.height) + ", shown " + Math.round(area.y) + " to "
                                + Math.round(area.y + area.height) + ")")
            }
            check(card, "the balance card")
            const walk = function(item) {
                if (!item.visible || item.opacity === 0)
                    return
                if (item.lineCount !== undefined && item.text !== "")
                    check(item, "the balance card's \"" + item.text + "\"")
                else if (item.background !== undefined && item.contentItem !== undefined)
                    check(item, "the balance card's " + (item.objectName || "control") + " \"" + item.text + "\"")
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            for (let i = 0; i < card.children.length; ++i)
                walk(card.children[i])
            return faults
        }

        // Each scene: whether it is signed in, then the steps that open it.
        readonly property var scenes: ({
            "sign-in": [false, function() { login(0) }],
            "sign-in following the system language": [false, function() {
                languageState({selectedIndex: 0})
                login(0)
            }],
            "sign-in with a language for the next start": [false, function() {
                languageState({selectedIndex: 1, pendingRestart: true})
                login(0)
            }],
            "sign-in with an update on offer": [false, function() {
                offerUpdate()
                login(0)
            }],
            "sign-in following the system language with an update on offer": [false, function() {
                languageState({selectedIndex: 0})
                offerUpdate()
                login(0)
            }],
            "sign-in error": [false, function() { login(0, {authError: "Complete account verification first"}) }],
            "registration": [false, function() { login(1, {registrationResendAt: Date.now() + 45000}) }],
            "recovery": [false, function() { login(2) }],
            "recovery reset": [false, function() { login(2, {recoverySent: true}) }],
            "Google waiting": [false, function() { login(0, {googlePending: true}) }],
            "Google terms": [false, function() { login(0, {googleNeedsTerms: true, googleEmail: "mia@example.com"}) }],
            "language menu": [false, function() {
                const language = findChild(window.contentItem, "loginLanguage")
                mouseClick(language)
                tryCompare(findChild(language, "loginLanguagePopup"), "opened", true, 30000)
            }],
            "language notice": [false, function() { popup("languageNotice") }],
            "live": [true, function() { window.page = "live" }],
            "live without a status line": [true, function() { backend.set("status", "") }],
            "live running": [true, function() { running() }],
            "live before the first frame rate": [true, function() {
                backend.set("virtualEnabled", true)
                backend.set("media", {sourceWidth: 1920, sourceHeight: 1080, captureFps: 0, outputWidth: 1280,
                                      outputHeight: 720})
            }],
            "live settling": [true, function() { backend.set("liveState", "settling"); backend.set("elapsed", 61) }],
            "live camera off": [true, function() { backend.set("cameraOn", false) }],
            "live camera blocked": [true, function() { cameraBlocked() }],
            "live after a session": [true, function() {
                backend.set("elapsed", 3725)
                backend.set("sessionBilledPoints", 10)
            }],
            "live after a size change on another page": [true, function() {
                resizedWhileAway(function() { window.page = "live" }, function() { billingSection(0) })
            }],
            "billing after a size change on another page": [true, function() {
                resizedWhileAway(function() { billingSection(0) }, function() { settingsCategory(1) })
            }],
            "settings after a size change on another page": [true, function() {
                resizedWhileAway(function() { settingsCategory(1) }, function() { window.page = "live" })
            }],
            "billing top-up": [true, function() { billingSection(0) }],
            "billing terms not agreed": [true, function() {
                backend.set("purchaseAgreementAccepted", false)
                billingSection(0)
            }],
            "billing custom": [true, function() {
                billingSection(0)
                backend.set("selectedPackage", packages()[4])
            }],
            "billing orders": [true, function() { billingSection(1) }],
            "billing bills": [true, function() { billingSection(2) }],
            "billing filters": [true, function() {
                billingSection(1)
                settle(window)
                findChild(window, "historyPage").openFilters()
                tryCompare(findChild(window, "historyFilters"), "opened", true, 30000, "the filters open")
            }],
            "billing close order": [true, function() {
                billingSection(1)
                settle(window)
                mouseClick(findChild(window.contentItem, "closeOrderButton"))
                tryCompare(findChild(window, "orderCloseConfirmation"), "opened", true, 30000)
            }],
            "settings camera": [true, function() { settingsCategory(0) }],
            "settings camera blocked": [true, function() {
                cameraBlocked()
                settingsCategory(0)
            }],
            "settings virtual camera": [true, function() { settingsCategory(1) }],
            "settings account": [true, function() { settingsCategory(2) }],
            "settings about": [true, function() { settingsCategory(3) }],
            "account menu": [true, function() { popup("accountMenu") }],
            "update prompt": [true, function() { popup("releaseUpdatePrompt") }],
            "update ready while running": [true, function() {
                running()
                backend.set("updateReady", true)
                popup("releaseUpdatePrompt")
            }],
            "update downloading": [true, function() {
                backend.set("updateStatus", qsTranslate("ZolteUI", "正在下载更新…"))
                backend.set("updateDownloading", true)
                backend.set("updateProgress", 37.6)
                popup("releaseUpdatePrompt")
            }],
            "help centre": [true, function() { popup("faqPopup") }],
            "help answer": [true, function() {
                const help = popup("faqPopup")
                help.expandedQuestion = help.questions[0].id
            }],
            "support flyout": [true, function() { popup("supportFlyout") }],
            "support contact": [true, function() { popup("supportFlyout").openContact("customer") }],
            "support community": [true, function() { popup("supportFlyout").openContact("community") }],
            "support form": [true, function() {
                modal("support")
                findChild(window, "dialogs").showSupportForm("complaint")
            }],
            "support history": [true, function() {
                modal("support")
                findChild(window, "dialogs").showSupportHistory()
            }],
            "support inquiry contact": [true, function() { supportContact("Customer") }],
            "commercial cooperation contact": [true, function() { supportContact("Business") }],
            "follow us": [true, function() { supportContact("Community") }],
            "notices": [true, function() { modal("announcements", notices()) }],
            "document": [true, function() { modal("document", {documentTitle: "", documentText: "1. Text\n2. Text"}) }],
            "password": [true, function() { modal("password", {modalFeedback: ""}) }],
            "devices": [true, function() {
                modal("devices", {devices: [{name: "Windows 11", last_used_at: "2026-03-02 10:00", expires_at: "2026-04-01 10:00"},
                                            {name: "", last_used_at: "2026-02-27 18:20", expires_at: "2026-03-29 18:20"}]})
            }],
            "payment Alipay": [true, function() { modal("payment", payment("alipay", "pending")) }],
            "payment WeChat": [true, function() { modal("payment", payment("wechat", "pending")) }],
            "payment verifying": [true, function() { modal("payment", payment("alipay", "verifying")) }],
            "payment unknown": [true, function() { modal("payment", payment("wechat", "unknown")) }],
            "payment credited": [true, function() { modal("payment", payment("alipay", "credited")) }],
            "payment after the browser did not open": [true, function() {
                const keys = payment("alipay", "pending")
                keys.paymentFeedback = qsTranslate("ZolteUI", "浏览器未打开，订单已保留。可重试或复制付款链接。")
                modal("payment", keys)
            }],
            "payment USDT": [true, function() { modal("payment", payment("usdt", "pending")) }],
            "payment USDT closed": [true, function() { modal("payment", payment("usdt", "closed")) }],
            "guide": [true, function() {
                const tour = findChild(window.contentItem, "guideOverlay")
                tour.begin(0)
                for (let step = 0; step <= tour.lastStep; ++step) {
                    tour.step = step
                    expectWhole("guide step " + step)
                }
            }]
        })
        property string where: ""
        property var found: []

        function note(step, faults) {
            for (const text of faults)
                found.push(where + (step ? " (" + step + ")" : "") + ": " + text)
        }

        // What shows wrong now: cut texts, layout faults, labels that read as none, and what a scrolling
        // view shows cut, hides though it fits, or shows under its scroll bar.
        function faultsShown() {
            return rig.cutTexts(window, elidable).concat(rig.layoutFaults(window), rig.labelFaults(window),
                                                         rig.linesCutByScrolling(window),
                                                         rig.blankStripsInScrolling(window),
                                                         rig.underScrollBars(window))
        }

        // Adds what shows wrong in the window as it is now, and at every rest the wheel reaches in each of
        // its scrolling views.
        function expectWhole(step) {
            settle(window)
            note(step, faultsShown())
            for (const view of rig.scrollingViews(window)) {
                if (!covered(view))
                    wheelThrough(view, step)
            }
        }

        // A view under the guide, or under an open popup or dialog it is not part of, takes no wheel.
        function covered(view) {
            if (!!window.tour && window.tour.visible)
                return true
            for (let item = view; item; item = item.parent) {
                if (String(item).indexOf("QQuickPopupItem") === 0)
                    return false
            }
            return window.covered
        }

        function rest(view) {
            // The view's own word on rest where it has one, as a WholeLinesView does.
            const holder = view.parent
            tryVerify(function() { return !view.moving && (holder.resting === undefined || holder.resting) }, 5000,
                      "the view comes to rest")
            settle(window)
        }

        // Turns the wheel over `view` a notch at a time, down to its end and back up to its top, noting what
        // shows wrong at each rest; every place must be reached.
        function wheelThrough(view, step) {
            const name = view.objectName || view.parent.objectName
            const label = function(words) { return (step ? step + ", " : "") + name + " " + words }
            // With the pointer over it, the view shows that it holds more than it shows.
            const bar = view.ScrollBar.vertical
            mouseMove(view, view.width / 2, view.height / 2)
            if (!bar || !bar.visible || !(bar.contentItem.opacity > 0))
                note(step, [label("shows no scroll bar with the pointer over it")])
            // One notch down and one up bring it back where it rested.
            const start = view.contentY
            mouseWheel(view, view.width / 2, view.height / 2, 0, -120)
            rest(view)
            if (Math.abs(view.contentY - start) > 0.5) {
                mouseWheel(view, view.width / 2, view.height / 2, 0, 120)
                rest(view)
                if (Math.abs(view.contentY - start) > 0.5)
                    note(step, [label("rests at " + view.contentY + " after a wheel notch down and one up, not at "
                                      + start + " where it started")])
            }
            for (const way of [{delta: -120, words: "down"}, {delta: 120, words: "up"}]) {
                for (let notch = 1; notch <= 60; ++notch) {
                    const before = view.contentY
                    mouseWheel(view, view.width / 2, view.height / 2, 0, way.delta)
                    rest(view)
                    note(label(notch + " wheel notches " + way.words), faultsShown())
                    if (Math.abs(view.contentY - before) < 0.5)
                        break
                }
                const end = way.delta < 0 ? Math.max(0, view.contentHeight - view.height) : 0
                if (Math.abs(view.contentY - end) > 0.5)
                    note(step, [label("stops at " + view.contentY + " by the wheel, not at its " +
                                      (way.delta < 0 ? "end " : "top ") + end)])
            }
        }

        function test_fit_data() {
            const rows = []
            for (const language of languages)
                for (const size of walkSizes)
                    for (const scene in scenes)
                        rows.push({tag: language + " " + size.name + " " + scene, language: language, size: size,
                                   scene: scene})
            return rows
        }

        function test_fit(data) {
            walkScene(data, scenes[data.scene])
        }

        // Opens `scene` (whether it is signed in, then its steps) in a window of the row's language and size
        // and walks it.
        function walkScene(data, scene) {
            Clock.setNow(now)
            rig.useLanguage(data.language)
            window = createTemporaryObject(mainComponent, root, {width: data.size.width, height: data.size.height})
            tryCompare(window, "visible", true)
            compare(window.width, data.size.width)
            compare(window.height, data.size.height)
            if (scene[0])
                signIn()
            settle(window)
            where = data.scene + " in " + data.language + " at " + data.size.name
            found = []
            scene[1]()
            settle(window)
            note("", balanceShownWhole())
            expectWhole("")
            if (found.length > 0)
                rig.saveScreenshot(window, ("fit-cut-" + data.tag).replace(/[^A-Za-z0-9-]+/g, "-"))
            // One warning a text: QtTest cuts long failure messages.
            for (const line of found)
                console.warn("cut: " + line)
            compare(found.length, 0, "texts not shown whole, listed above")
        }

        // A package whose promotion takes no promotion code, selected: the code field is disabled and its
        // hint says why.
        function campaignPrice() {
            const list = packages()
            list[1].pricing.promotion_allow_coupon = false
            backend.set("packages", list)
            backend.set("selectedPackage", list[1])
        }

        // What the controller shows when the AI is started without a reference: the selected slot is empty.
        function referenceError() {
            backend.set("referenceIndex", 2)
            backend.set("referenceError", qsTranslate("ZolteUI", "请先上传并选中参考图，再开始创作。"))
        }

        // The promotion code hint may be cut short in its box only where the whole of it shows over the field
        // while the pointer rests there: seen on the top-up page, before the scene opens.
        function campaignHintOnHover() {
            billingSection(0)
            settle(window)
            const field = findChild(window.contentItem, "couponField")
            const tip = findChild(window, "couponHintTip")
            if (!tip)
                return
            mouseMove(field, field.width / 2, field.height / 2)
            tryCompare(tip, "opened", true, 30000, "the promotion code hint shows over its field")
            compare(tip.text, field.placeholderText, "the tooltip shows the hint")
            note("promotion code hover", rig.cutTexts(window, elidable.concat(["couponField"])))
            // Onto the field's caption, beside it.
            mouseMove(field, -20, field.height / 2)
            tryCompare(tip, "visible", false)
            elidedWithTip = ["couponField"]
        }

        // States an account shows beside the walk's own (whose signed-in scenes all show the update banner),
        // each set before the scenes of the pages it changes: how it is set, those scenes, and what else the
        // state must show in them.
        readonly property var stateScenes: ({
            "camera blocked": [cameraBlocked, ["live", "live running", "live settling", "live camera off",
                                               "live after a session", "live after a size change on another page",
                                               "settings camera", "guide"]],
            "campaign price": [function() {
                campaignPrice()
                campaignHintOnHover()
            }, ["billing top-up", "billing terms not agreed", "billing after a size change on another page",
                "payment Alipay", "payment WeChat", "payment verifying", "payment unknown", "payment credited",
                "payment USDT", "payment USDT closed"]],
            "wallet read failing": [walletReadFailing, ["live", "live without a status line", "live camera off",
                                                        "live camera blocked",
                                                        "live after a session",
                                                        "live after a size change on another page", "guide"],
                                    walletErrorSaidOnceWhole],
            "reference error": [referenceError, ["live", "live running", "live before the first frame rate",
                                                 "live settling", "live camera off", "live camera blocked",
                                                 "live after a session", "live after a size change on another page",
                                                 "guide"]]
        })

        function test_fit_in_states_data() {
            const rows = []
            for (const language of languages)
                for (const size of walkSizes)
                    for (const state in stateScenes)
                        for (const scene of stateScenes[state][1])
                            rows.push({tag: language + " " + size.name + " " + state + ": " + scene, language: language,
                                       size: size, scene: state + ": " + scene, state: state, stateScene: scene})
            return rows
        }

        function test_fit_in_states(data) {
            walkScene(data, [true, function() {
                stateScenes[data.state][0]()
                settle(window)
                scenes[data.stateScene][1]()
                // What the state itself must show, where it names a check.
                if (stateScenes[data.state][2])
                    note("", stateScenes[data.state][2]())
            }])
        }

        function filters() {
            findChild(window, "historyPage").openFilters()
            tryCompare(findChild(window, "historyFilters"), "opened", true, 30000, "the filters open")
            settle(window)
        }

        function closeFilters() {
            const shown = findChild(window, "historyFilters")
            shown.close()
            tryCompare(shown, "visible", false)
            settle(window)
        }

        function choiceMenu(name) {
            mouseClick(findChild(window, name))
            tryCompare(findChild(window, name + "Popup"), "opened", true, 30000)
            settle(window)
        }

        function closeModal() {
            backend.set("modal", "")
            tryCompare(findChild(window, "dialogs"), "visible", false)
            settle(window)
        }

        // Dialogs and the lists of their choices opened otherwise than the walk's first way: after the same
        // dialog showed other content, by another control, after a size change, and after another dialog.
        readonly property var otherOpenings: ({
            "filters after the credit entries' filters": function() {
                billingSection(2)
                settle(window)
                filters()
                closeFilters()
                billingSection(1)
                settle(window)
                filters()
            },
            "credit entries' filters after the orders' filters": function() {
                billingSection(1)
                settle(window)
                filters()
                closeFilters()
                billingSection(2)
                settle(window)
                filters()
            },
            "filters by the custom range": function() {
                billingSection(1)
                settle(window)
                choiceMenu("historyRange")
                mouseClick(findChild(findChild(window, "historyRangePopup").contentItem, "historyRangeOption5"))
                tryCompare(findChild(window, "historyFilters"), "opened", true, 30000)
            },
            "filters after a size change": function() {
                billingSection(1)
                settle(window)
                filters()
                const width = window.width
                window.width = 1920
                tryCompare(findChild(window, "historyFilters"), "visible", false)
                settle(window)
                window.width = width
                settle(window)
                filters()
            },
            "order status list": function() {
                billingSection(1)
                settle(window)
                filters()
                choiceMenu("historyStatus")
            },
            "order status list, second page": function() {
                billingSection(1)
                settle(window)
                filters()
                choiceMenu("historyStatus")
                mouseClick(findChild(window, "historyStatusNextPage"))
                settle(window)
            },
            "entry kind list after the order status list": function() {
                billingSection(1)
                settle(window)
                filters()
                choiceMenu("historyStatus")
                mouseClick(findChild(window, "historyStatusNextPage"))
                findChild(window, "historyStatusPopup").close()
                closeFilters()
                billingSection(2)
                settle(window)
                filters()
                choiceMenu("historyStatus")
            },
            "channel list": function() {
                billingSection(1)
                settle(window)
                filters()
                choiceMenu("historyChannel")
            },
            "currency list": function() {
                billingSection(1)
                settle(window)
                filters()
                choiceMenu("historyCurrency")
            },
            "calendar after the credit entries' filters": function() {
                billingSection(2)
                settle(window)
                filters()
                closeFilters()
                billingSection(1)
                settle(window)
                filters()
                mouseClick(findChild(window, "historyToCalendar"))
                tryCompare(findChild(window, "historyCalendar"), "opened", true, 30000)
            },
            "close confirmation after the credit entries": function() {
                billingSection(2)
                settle(window)
                billingSection(1)
                settle(window)
                mouseClick(findChild(window.contentItem, "closeOrderButton"))
                tryCompare(findChild(window, "orderCloseConfirmation"), "opened", true, 30000)
            },
            "payment after the sessions dialog": function() {
                scenes["devices"][1]()
                closeModal()
                modal("payment", payment("alipay", "pending"))
            },
            "USDT payment after an Alipay one": function() {
                modal("payment", payment("alipay", "pending"))
                closeModal()
                modal("payment", payment("usdt", "closed"))
            },
            "Alipay payment after a USDT one": function() {
                modal("payment", payment("usdt", "pending"))
                closeModal()
                modal("payment", payment("alipay", "credited"))
            },
            "notices after a payment": function() {
                modal("payment", payment("wechat", "unknown"))
                closeModal()
                modal("announcements", notices())
            },
            "password after a payment": function() {
                modal("payment", payment("wechat", "unknown"))
                closeModal()
                modal("password", {modalFeedback: ""})
            }
        })

        function test_fit_opened_otherwise_data() {
            const rows = []
            for (const language of languages)
                for (const size of walkSizes)
                    for (const scene in otherOpenings)
                        rows.push({tag: language + " " + size.name + " " + scene, language: language, size: size,
                                   scene: scene})
            return rows
        }

        function test_fit_opened_otherwise(data) {
            walkScene(data, [true, otherOpenings[data.scene]])
        }

        // The pages a size change is made on and away from: how each is opened, and the page the window
        // shows meanwhile.
        readonly property var pages: ({
            "live": [function() { window.page = "live" }, function() { billingSection(0) }],
            "billing top-up": [function() { billingSection(0) }, function() { window.page = "live" }],
            "billing orders": [function() { billingSection(1) }, function() { window.page = "live" }],
            "billing bills": [function() { billingSection(2) }, function() { window.page = "live" }],
            "settings camera": [function() { settingsCategory(0) }, function() { window.page = "live" }],
            "settings virtual camera": [function() { settingsCategory(1) }, function() { window.page = "live" }],
            "settings account": [function() { settingsCategory(2) }, function() { window.page = "live" }],
            "settings about": [function() { settingsCategory(3) }, function() { window.page = "live" }],
            "sign-in": null
        })

        // As the title bar's button does; its glyph follows the window's state, which may come later.
        function maximise() {
            window.showMaximized()
            tryCompare(window, "width", 1920)
            tryCompare(findChild(window.contentItem, "titleBar"), "maximized", true)
            settle(window)
        }

        function restore(size) {
            window.showNormal()
            tryCompare(window, "width", size.width)
            tryCompare(window, "height", size.height)
            tryCompare(findChild(window.contentItem, "titleBar"), "maximized", false)
            settle(window)
        }

        // As the end of a drag on the window's edge: the window takes the new size at once.
        function resize(size) {
            window.width = size.width
            window.height = size.height
            tryCompare(window, "width", size.width)
            tryCompare(window, "height", size.height)
            settle(window)
        }

        function show(open) {
            open()
            settle(window)
        }

        function test_after_a_size_change_data() {
            const rows = []
            for (const language of languages)
                for (const size of sizes)
                    for (const page in pages)
                        rows.push({tag: language + " " + size.name + " " + page, language: language, size: size,
                                   page: page})
            return rows
        }

        function openWindow(size, page) {
            if (window)
                window.destroy()
            window = createTemporaryObject(mainComponent, root, {width: size.width, height: size.height})
            tryCompare(window, "visible", true)
            if (page)
                signIn()
            else
                login(0)
        }

        // Each page, after a maximise and a restore made on it, made on it and undone on another page, or
        // made on another page and undone on it, is laid out as it was when first shown at that size; and so
        // is a page first laid out at the other size, in a window resized to this one while it or another
        // page was shown.
        function test_after_a_size_change(data) {
            Clock.setNow(now)
            rig.useLanguage(data.language)
            const page = pages[data.page]
            const here = page ? page[0] : function() {}
            const away = page ? page[1] : function() {}
            const otherSize = sizes.find(size => size.name !== data.size.name)
            where = data.page + " in " + data.language + " at " + data.size.name
            found = []
            window = null
            for (const resizedAway of page ? [false, true] : [false]) {
                openWindow(otherSize, page)
                show(here)
                if (resizedAway)
                    show(away)
                resize(data.size)
                show(here)
                const resized = rig.layoutSnapshot(window)
                openWindow(data.size, page)
                show(here)
                note("first shown at " + otherSize.name + ", resized " + (resizedAway ? "on another page" : "here"),
                     rig.layoutDifferences(rig.layoutSnapshot(window), resized))
            }
            const fresh = rig.layoutSnapshot(window)
            const sequences = {
                "maximised and restored here": [function() {}, function() {}, function() {}],
                "maximised here and restored on another page": [function() {}, away, here],
                "maximised on another page and restored here": [away, here, function() {}]
            }
            for (const name in sequences) {
                if (!page && name !== "maximised and restored here")
                    continue
                const steps = sequences[name]
                show(steps[0])
                maximise()
                show(steps[1])
                restore(data.size)
                show(steps[2])
                show(here)
                note(name, rig.layoutDifferences(fresh, rig.layoutSnapshot(window)))
            }
            if (found.length > 0)
                rig.saveScreenshot(window, ("fit-stale-" + data.tag).replace(/[^A-Za-z0-9-]+/g, "-"))
            for (const line of found)
                console.warn("stale: " + line)
            compare(found.length, 0, "laid out otherwise than fresh, listed above")
        }

        // The ways a person brings the top-up section before them: each leaves the old prices struck.
        readonly property var strikeWays: ({
            "fresh": function(size) {},
            "after a corner drag from the other size": function(size) {
                resize(sizes.find(other => other.name !== size.name))
                resize(size)
            },
            "after a change of page": function(size) {
                show(function() { window.page = "live" })
                show(function() { billingSection(0) })
            },
            "after a maximise and restore": function(size) {
                maximise()
                restore(size)
            },
            "chosen by a click, the pointer resting on it": function(size) {
                backend.set("selectedPackage", packages()[0])
                settle(window)
                const card = findChild(window.contentItem, "packageChoice_p-200")
                mouseClick(card)
                backend.set("selectedPackage", packages()[1])
                settle(window)
            }
        })

        function test_struck_prices_data() {
            const rows = []
            for (const language of languages)
                for (const size of walkSizes)
                    for (const way in strikeWays)
                        rows.push({tag: language + " " + size.name + " " + way, language: language, size: size,
                                   way: way})
            return rows
        }

        // An old price is drawn with its strike, on the promoted package's card and in the order summary,
        // in every language and size and however the page came to be shown: without it, it reads as a
        // second price.
        function test_struck_prices(data) {
            Clock.setNow(now)
            rig.useLanguage(data.language)
            window = null
            openWindow(data.size, "billing top-up")
            backend.set("selectedPackage", packages()[1])
            show(function() { billingSection(0) })
            strikeWays[data.way](data.size)
            for (const name of ["packageOriginalPrice_p-200", "orderOriginalPrice"]) {
                const price = findChild(window.contentItem, name)
                verify(price && price.visible && price.text !== "", name + " is shown")
            }
            const unstruck = rig.unstruckTexts(window)
            if (unstruck.length > 0)
                rig.saveScreenshot(window, ("fit-unstruck-" + data.tag).replace(/[^A-Za-z0-9-]+/g, "-"))
            for (const line of unstruck)
                console.warn("unstruck: " + line + " (" + data.way + ")")
            compare(unstruck.length, 0, "old prices drawn without their strike, listed above")
        }

        // Controls a person clicks, each with the steps that show it and how to find it.
        readonly property var focusControls: ({
            "navigation item": [function() { window.page = "live" }, function() { return item("nav_billing") }],
            "reference slot": [function() { window.page = "live" }, function() { return item("referenceSlot1") }],
            "billing tab": [function() { billingSection(0) }, function() { return item("billingTab1") }],
            "billing refresh": [function() { billingSection(0) }, function() { return item("billingRefresh") }],
            "package card": [function() { billingSection(0) }, function() { return item("packageChoice_p-400") }],
            "payment method": [function() { billingSection(0) }, function() { return item("wechatChannel") }],
            "terms box": [function() { billingSection(0) }, function() { return item("purchaseAgreementConsent") }],
            "settings category": [function() { settingsCategory(0) },
                                  function() { return shownWithText(window, qsTranslate("ZolteUI", "虚拟摄像头")) }],
            "support category": [function() { modal("support") }, function() { return findChild(item("supportPanel"), "supportPanelBusiness") }],
            "support tab": [function() {
                modal("support")
                findChild(window, "dialogs").showSupportForm("customer")
            }, function() { return item("supportContactTab") }],
            "my feedback": [function() { modal("support") }, function() { return item("myFeedbackButton") }]
        })

        function item(name) {
            return findChild(window.contentItem, name) || findChild(window, name)
        }

        function test_live_settings_at_rest_data() {
            const rows = []
            for (const language of languages)
                for (const size of walkSizes)
                    rows.push({tag: language + " " + size.name, language: language, size: size})
            return rows
        }

        // The live page as it opens, the update banner shown and a camera with a longer name: at rest the
        // creation settings show the reference caption, where they show it, whole; a row of reference
        // slots whole or not at all (never a strip of it); and the camera's name whole.
        function test_live_settings_at_rest(data) {
            Clock.setNow(now)
            rig.useLanguage(data.language)
            window = null
            openWindow(data.size, "live")
            backend.set("cameras", [{id: "usb-1", name: "USB HD Webcam", usb: true}])
            settle(window)
            const view = item("creationSettingsScroll")
            tryVerify(function() { return view.resting }, 5000, "the creation settings come to rest")
            settle(window)
            const faults = []
            const shownTop = view.mapToItem(window.contentItem, 0, 0).y
            const shownBottom = shownTop + Math.min(view.height, view.shownEnd - view.contentY)
            const box = function(shown) { return shown.mapToItem(window.contentItem, 0, 0, shown.width, shown.height) }
            // Whole where it shows: in the part of the settings shown at rest where they hold it, else in the card.
            const caption = item("referenceReplaceCaption")
            if (caption && caption.visible) {
                const at = box(caption)
                let inView = false
                for (let holder = caption.parent; holder; holder = holder.parent)
                    inView = inView || holder === view
                const card = box(item("creationSettingsCard"))
                const top = inView ? shownTop : card.y
                const bottom = inView ? shownBottom : card.y + card.height
                if (at.y < top - 1 || at.y + at.height > bottom + 1)
                    faults.push("the reference caption spans " + at.y + "-" + (at.y + at.height) + ", where "
                                + top + "-" + bottom + " shows")
            }
            for (let index = 0; index < 4; ++index) {
                const at = box(item("referenceSlot" + index))
                const strip = Math.min(at.y + at.height, shownBottom) - Math.max(at.y, shownTop)
                if (strip > 1 && strip < at.height - 1)
                    faults.push("reference slot " + index + " shows " + strip + " of its " + at.height + " px")
            }
            const camera = item("liveCameraLabel")
            if (camera.truncated)
                faults.push("the camera's name reads \"" + camera.text + "\" in " + camera.width + " px")
            if (faults.length > 0)
                rig.saveScreenshot(window, ("fit-rest-" + data.tag).replace(/[^A-Za-z0-9-]+/g, "-"))
            for (const fault of faults)
                console.warn("at rest: " + fault)
            compare(faults.length, 0, "the creation settings at rest, listed above")
        }

        function test_focus_ring_data() {
            const rows = []
            for (const name in focusControls)
                rows.push({tag: name, name: name})
            return languageFreeRows(rows)
        }

        // Whether two pictures of the window differ around `control` (its ring may lie outside it).
        function differsAround(one, other, control) {
            const box = control.mapToItem(window.contentItem, -4, -4, control.width + 8, control.height + 8)
            for (let y = Math.max(0, Math.floor(box.y)); y < Math.min(one.height, Math.ceil(box.y + box.height)); ++y)
                for (let x = Math.max(0, Math.floor(box.x)); x < Math.min(one.width, Math.ceil(box.x + box.width)); ++x)
                    if (!Qt.colorEqual(one.pixel(x, y), other.pixel(x, y)))
                        return true
            return false
        }

        // The window's picture once what is drawn around `control` no longer changes (a hover's or a
        // tooltip's fade).
        function steadyPicture(control) {
            let picture = grabImage(window.contentItem)
            tryVerify(function() {
                const again = grabImage(window.contentItem)
                const steady = !differsAround(again, picture, control)
                picture = again
                return steady
            }, 30000, "the picture around the control settles")
            return picture
        }

        // A control clicked with the mouse draws no focus ring; given the focus by a key, it draws one.
        function test_focus_ring(data) {
            if (data.elsewhere)
                skip(data.tag)
            Clock.setNow(now)
            rig.useLanguage("zh-Hans")
            window = null
            openWindow(sizes[0], "live")
            show(focusControls[data.name][0])
            const control = focusControls[data.name][1]()
            verify(control && control.visible, data.name + " is shown")
            mouseClick(control)
            settle(window)
            mouseMove(window.contentItem, 2, window.height - 2)
            if (control.hovered !== undefined)
                tryCompare(control, "hovered", false, 30000)
            settle(window)
            const clicked = steadyPicture(control)
            // The focus elsewhere, on an item that draws nothing.
            createTemporaryQmlObject("import QtQuick; Item {}", window.contentItem).forceActiveFocus()
            verify(!control.activeFocus, data.name + " gave the focus away")
            settle(window)
            const unfocused = steadyPicture(control)
            control.forceActiveFocus(Qt.TabFocusReason)
            settle(window)
            const keyed = steadyPicture(control)
            verify(!differsAround(clicked, unfocused, control), data.name + " keeps a focus ring after a click")
            verify(differsAround(keyed, unfocused, control), data.name + " shows no focus ring for focus a key gave")
        }

        // What a person does on the top-up section, step by step: each changes what some cards draw.
        readonly property var purchaseSteps: [
            ["the pointer over each card", function() {
                for (const name of ["packageChoice_p-100", "packageChoice_p-200", "packageChoice_p-400",
                                    "alipayChannel", "wechatChannel", "currencyUSD", "currencyCNY"]) {
                    const card = findChild(window.contentItem, name)
                    if (card && card.visible)
                        mouseMove(card, card.width / 2, card.height / 2)
                }
                mouseMove(window.contentItem, 2, window.height - 2)
            }],
            ["the promoted package chosen", function() { backend.set("selectedPackage", packages()[1]) }],
            ["another package chosen", function() { backend.set("selectedPackage", packages()[0]) }],
            ["the other payment method chosen", function() { backend.set("channel", "wechat") }],
            ["the other currency chosen", function() { backend.set("currency", "USD") }],
            ["the first currency chosen again", function() { backend.set("currency", "CNY") }]
        ]

        // Whether two colours differ more than antialiasing drawn over another clip does: by more than 24
        // of 255 in a channel.
        function farApart(one, other) {
            return Math.max(Math.abs(one.r - other.r), Math.abs(one.g - other.g), Math.abs(one.b - other.b)) > 24 / 255
        }

        // Where two pictures of the window differ clearly in `area` (in the window): the first such pixel
        // and how many there are, counted up to `enough`.
        function differences(one, other, area, enough) {
            let first = ""
            let count = 0
            for (let y = Math.max(0, Math.floor(area.y)); y < Math.min(one.height, Math.ceil(area.y + area.height)); ++y)
                for (let x = Math.max(0, Math.floor(area.x)); x < Math.min(one.width, Math.ceil(area.x + area.width)); ++x) {
                    if (!farApart(one.pixel(x, y), other.pixel(x, y)))
                        continue
                    if (first === "")
                        first = x + "," + y + " (" + one.pixel(x, y) + " where a whole drawing has " + other.pixel(x, y) + ")"
                    if (++count >= enough)
                        return {first: first, count: count}
                }
            return {first: first, count: count}
        }

        function test_purchase_grid_drawn_whole_data() {
            const rows = []
            for (const language of languages)
                for (const size of walkSizes)
                    rows.push({tag: language + " " + size.name, language: language, size: size})
            return rows
        }

        // The cards of the top-up section are drawn scaled down to the height left; whatever a person does
        // there, the window shows every line of them as a drawing of the whole section afresh does: no
        // border, strike or fill is left out or left behind where the window drew only what changed.
        function test_purchase_grid_drawn_whole(data) {
            Clock.setNow(now)
            rig.useLanguage(data.language)
            window = null
            openWindow(data.size, "billing top-up")
            show(function() { billingSection(0) })
            const area = findChild(window.contentItem, "billingPurchaseArea")
            found = []
            for (const step of purchaseSteps) {
                step[1]()
                settle(window)
                const shown = grabImage(window.contentItem)
                // Every node of the section drawn again.
                area.opacity = 0.99
                settle(window)
                grabImage(window.contentItem)
                area.opacity = 1
                settle(window)
                const whole = grabImage(window.contentItem)
                if (shown.equals(whole))
                    continue
                const box = area.mapToItem(window.contentItem, 0, 0, area.width, area.height)
                const differing = differences(shown, whole, box, 1)
                if (differing.count > 0)
                    found.push(step[0] + ": drawn otherwise than whole from " + differing.first)
            }
            for (const line of found)
                console.warn("drawn: " + line)
            compare(found.length, 0, "the scaled section drawn otherwise than whole, listed above")
        }

        function test_lines_drawn_whole_data() {
            const rows = []
            // Two more heights, for scales between the walk's.
            for (const size of walkSizes.concat([{name: "1180x640", width: 1180, height: 640},
                                                 {name: "1440x740", width: 1440, height: 740}]))
                for (const currency of ["CNY", "USD"])
                    rows.push({tag: size.name + " " + currency, size: size, currency: currency})
            return languageFreeRows(rows)
        }

        // The bordered shapes inside the scaled top-up section, its cards, fields, boxes and round marks, and
        // its rules: where the section is drawn scaled down, each border still shows in the middle of each
        // of its sides, standing out from the fill, so no card looks open and no ring has a gap, and each
        // rule shows.
        function test_lines_drawn_whole(data) {
            if (data.elsewhere)
                skip(data.tag)
            Clock.setNow(now)
            rig.useLanguage("en")
            window = null
            openWindow(data.size, "billing top-up")
            show(function() {
                billingSection(0)
                backend.set("currency", data.currency)
            })
            const picture = grabImage(window.contentItem)
            found = []
            let checked = 0
            const apart = function(one, other) {
                return Math.max(Math.abs(one.r - other.r), Math.abs(one.g - other.g), Math.abs(one.b - other.b))
            }
            const walk = function(item) {
                if (!item.visible || item.opacity === 0)
                    return
                // A rectangle with a border of its own; reading a border makes none.
                const bordered = item.border !== undefined && item.border.width > 0 && item.border.color.a > 0
                                 && !Qt.colorEqual(item.border.color, "black") && item.color.a > 0.9
                                 && apart(item.border.color, item.color) > 0.05 && item.width > 4 && item.height > 4
                if (bordered) {
                    ++checked
                    const half = item.border.width / 2
                    for (const side of [["top", item.width / 2, half, 0, 1], ["bottom", item.width / 2, item.height - half, 0, 1],
                                        ["left", half, item.height / 2, 1, 0], ["right", item.width - half, item.height / 2, 1, 0]]) {
                        const middle = item.mapToItem(window.contentItem, side[1], side[2])
                        let shown = 0
                        for (let step = -1; step <= 1; ++step)
                            shown = Math.max(shown, apart(picture.pixel(Math.floor(middle.x + side[3] * step),
                                                                        Math.floor(middle.y + side[4] * step)), item.color))
                        if (shown < 0.35 * apart(item.border.color, item.color))
                            found.push(describe(item) + " shows no border at the middle of its " + side[0])
                    }
                }
                // A rule across the section: it stands out from what lies just above it.
                if (item.ink !== undefined && item.width > 10 * item.height) {
                    ++checked
                    const middle = item.mapToItem(window.contentItem, item.width / 2, item.height / 2)
                    const above = picture.pixel(Math.floor(middle.x), Math.floor(middle.y) - 4)
                    let shown = 0
                    for (let step = -1; step <= 1; ++step)
                        shown = Math.max(shown, apart(picture.pixel(Math.floor(middle.x), Math.floor(middle.y) + step), above))
                    if (shown < 0.35 * apart(item.ink, above))
                        found.push(describe(item) + ", a rule, is not drawn")
                }
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            walk(findChild(window.contentItem, "billingPurchaseGrid"))
            verify(checked >= 6, "bordered shapes checked: " + checked)
            for (const line of found)
                console.warn("line: " + line)
            compare(found.length, 0, "borders not drawn where the section is scaled, listed above")
        }

        // An item as the failures name it: its name or the nearest named holder's.
        function describe(item) {
            for (let at = item; at; at = at.parent) {
                if (at.objectName)
                    return (at === item ? "" : "a shape of ") + at.objectName
            }
            return String(item)
        }

        // Where each item of `names` that is shown sits in the window: "x,y w x h" by name. An entry that
        // is a list names items shown in turn in one place, recorded under the first name.
        function placesOf(names) {
            const places = {}
            for (const entry of names) {
                for (const name of [].concat(entry)) {
                    const item = findChild(window.contentItem, name)
                    if (!item || !item.visible)
                        continue
                    const corner = item.mapToItem(window.contentItem, 0, 0)
                    const far = item.mapToItem(window.contentItem, item.width, item.height)
                    places[[].concat(entry)[0]] = [corner.x, corner.y, far.x - corner.x, far.y - corner.y]
                        .map(v => v.toFixed(1)).join(" ")
                    break
                }
            }
            return places
        }

        // What moved or resized between two records of placesOf, or went or came.
        function moved(before, after, step) {
            const found = []
            for (const name in before) {
                if (after[name] === undefined)
                    found.push(name + " hidden " + step)
                else if (after[name] !== before[name])
                    found.push(name + " at " + after[name] + " " + step + ", before at " + before[name])
            }
            for (const name in after) {
                if (before[name] === undefined)
                    found.push(name + " shown " + step)
            }
            return found
        }

        function test_chips_keep_their_padding_data() {
            const rows = []
            // The section is drawn at a scale that follows the window's height: a sweep of heights, and the
            // walk's sizes.
            const sizes = walkSizes.slice()
            for (let height = 600; height <= 900; height += 15)
                sizes.push({name: "1280x" + height, width: 1280, height: height})
            for (const language of languages)
                for (const size of sizes)
                    rows.push({tag: language + " " + size.name, language: language, size: size})
            return rows
        }

        // Where a chip of the currency choice stands wrong in `picture`: its fill, where it has one, is drawn
        // whole along its top and bottom between its rounded corners (no line of what lies behind it shows
        // through), and its label's ink keeps the chip's padding on both sides.
        function chipFaults(picture, chip, step) {
            const faults = []
            const box = chip.mapToItem(window.contentItem, 0, 0, chip.width, chip.height)
            const scale = box.width / chip.width
            const fill = chip.background.color
            const name = chip.objectName + " (" + step + ")"
            if (fill.a > 0.9) {
                const corner = Math.min(chip.background.radius, chip.width / 2, chip.height / 2) * scale
                for (const y of [Math.floor(box.y + 2), Math.ceil(box.y + box.height - 3)]) {
                    for (let x = Math.ceil(box.x + corner - 1); x <= Math.floor(box.x + box.width - corner + 1); ++x) {
                        if (farApart(picture.pixel(x, y), fill)) {
                            faults.push(name + " shows " + picture.pixel(x, y) + " in its fill " + fill + " at "
                                        + (x - box.x).toFixed(1) + "," + (y - box.y).toFixed(1))
                            break
                        }
                    }
                }
            }
            // The label's ink on its middle rows, against what the chip shows at its middle's edge.
            const ground = picture.pixel(Math.floor(box.x + box.width / 2), Math.floor(box.y + 3))
            let left = Infinity
            let right = -Infinity
            for (let y = Math.ceil(box.y + box.height / 3); y < box.y + 2 * box.height / 3; ++y)
                for (let x = Math.ceil(box.x + 2); x < box.x + box.width - 2; ++x) {
                    if (farApart(picture.pixel(x, y), ground)) {
                        left = Math.min(left, x)
                        right = Math.max(right, x + 1)
                    }
                }
            verify(right > left, name + " shows its label")
            const inner = {left: box.x + chip.leftPadding * scale - 1, right: box.x + box.width - chip.rightPadding * scale + 1}
            if (left < inner.left || right > inner.right)
                faults.push(name + "'s label \"" + chip.text + "\" is drawn from " + (left - box.x).toFixed(1) + " to "
                            + (right - box.x).toFixed(1) + " of its " + box.width.toFixed(1) + " pixels, into its padding of "
                            + (chip.leftPadding * scale).toFixed(1))
            return faults
        }

        // The currency chips of the top-up section, drawn scaled down with the section, keep their label
        // inside their padding and their fill whole, whichever currency is chosen, at every scale.
        function test_chips_keep_their_padding(data) {
            Clock.setNow(now)
            rig.useLanguage(data.language)
            window = null
            openWindow(data.size, "billing top-up")
            show(function() { billingSection(0) })
            found = []
            for (const currency of ["USD", "CNY"]) {
                backend.set("currency", currency)
                settle(window)
                mouseMove(window.contentItem, 2, window.height - 2)
                settle(window)
                const picture = grabImage(window.contentItem)
                for (const code of ["CNY", "USD"]) {
                    const chip = findChild(window.contentItem, "currency" + code)
                    verify(chip && chip.visible, "the chip of " + code + " is shown")
                    found = found.concat(chipFaults(picture, chip, currency + " chosen"))
                }
            }
            if (found.length > 0)
                rig.saveScreenshot(window, ("fit-chips-" + data.tag).replace(/[^A-Za-z0-9-]+/g, "-"))
            for (const line of found)
                console.warn("chip: " + line)
            compare(found.length, 0, "chips drawn wrong, listed above")
        }

        // What the header and the balance bar hold: the same in every section.
        readonly property var billingFrame: ["billingTitle", "billingTabBar", "billingTab0", "billingTab1",
                                             "billingTab2", "billingRefresh", "billingBalanceBar", "availablePoints"]

        function test_tabs_keep_the_page_in_place_data() {
            const rows = []
            for (const language of languages)
                for (const size of sizes)
                    rows.push({tag: language + " " + size.name, language: language, size: size})
            return rows
        }

        // A click on a tab changes the section below the tabs: the title, the tabs, the refresh button and
        // the balance bar stay where they are and as large as they are.
        function test_tabs_keep_the_page_in_place(data) {
            Clock.setNow(now)
            rig.useLanguage(data.language)
            window = null
            openWindow(data.size, "billing top-up")
            show(function() { billingSection(0) })
            const first = placesOf(billingFrame)
            compare(Object.keys(first).length, billingFrame.length, "the header and the balance bar are shown")
            found = []
            for (const section of [1, 2, 0, 2, 1, 0]) {
                mouseClick(findChild(window.contentItem, "billingTab" + section))
                settle(window)
                compare(window.billingSection, section, "the tab shows its section")
                found = found.concat(moved(first, placesOf(billingFrame), "in section " + section))
            }
            for (const line of found)
                console.warn("moved: " + line)
            compare(found.length, 0, "moved by a change of section, listed above")
        }

        // The top-up section's parts that a choice of package leaves as they are: the frame, the cards,
        // the channels and the order summary's rows and controls (the promo code's row and the custom
        // amount's take turns in one place).
        readonly property var purchaseParts: billingFrame.concat([
            "billingPurchaseArea", "packageChoiceCard", "orderConfirmationCard", "packageChoice_p-100",
            "packageChoice_p-200", "packageChoice_p-300", "packageChoice_p-400", "packageChoice_custom-recharge",
            "alipayChannel", "wechatChannel", "orderPackageName", ["couponInputRow", "customAmountRow"],
            "purchaseSummaryAmount", "purchaseAgreementRow", "purchaseAgreementConsent", "purchaseAgreementLink",
            "purchaseContinueButton", "purchaseDisabledReason"])

        function test_choosing_a_package_moves_nothing_else_data() {
            // The package chosen before (-1: none) and the one chosen now, by their place in packages().
            const choices = {"a first package": [-1, 0], "a promoted package after another": [0, 1],
                             "a package with a limit after a promoted one": [1, 0], "the custom entry": [-1, 4]}
            const rows = []
            for (const language of languages)
                for (const size of sizes)
                    for (const choice in choices)
                        rows.push({tag: language + " " + size.name + " " + choice, language: language, size: size,
                                   from: choices[choice][0], to: choices[choice][1]})
            return rows
        }

        // Choosing a package changes the order summary's figures, not where anything stands: the terms box
        // and the continue button stay where the pointer goes to them next.
        function test_choosing_a_package_moves_nothing_else(data) {
            Clock.setNow(now)
            rig.useLanguage(data.language)
            window = null
            openWindow(data.size, "billing top-up")
            const list = packages()
            backend.set("selectedPackage", data.from < 0 ? {} : list[data.from])
            show(function() { billingSection(0) })
            // The package to choose is on a later page of the catalogue where the window is small.
            const card = "packageChoice_" + list[data.to].code
            while (!findChild(window.contentItem, card)) {
                mouseClick(findChild(window.contentItem, "packageNextPage"))
                settle(window)
            }
            const before = placesOf(purchaseParts)
            backend.set("selectedPackage", list[data.to])
            settle(window)
            found = moved(before, placesOf(purchaseParts), "once " + list[data.to].code + " is chosen")
            for (const line of found)
                console.warn("moved: " + line)
            compare(found.length, 0, "moved by the choice of a package, listed above")
        }
    }
}
