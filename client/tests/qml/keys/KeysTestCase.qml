import QtQuick
import QtTest
import Zolte
import ZolteTest
import "qrc:/qt/qml/Zolte/qml/billing/clock.js" as Clock
import "../live/pictures.js" as Pictures

// The tests of what a keyboard user meets: `open` makes a main window that has never shown anything, in a
// theme, and opens a page, dialog or popup of `scenes` in it as the window's own actions do; `tabStops`
// follows Tab or Shift+Tab round it, and `pictureFocused` and `tooFewChanged` compare the pictures of a
// control with and without the focus.
RigTestCase {
    id: testCase

    property var window: null
    readonly property real now: new Date(2026, 2, 3, 12, 0).getTime()
    // Items that take the focus without drawing anything, one per popup or window content they lie in.
    property var blanks: []

    Component {
        id: mainComponent
        Main {}
    }

    function tearDown() {
        Clock.setNow(0)
        blanks = []
    }

    function packages() {
        return [
            {code: "p-100", currency: "CNY", name: "Starter", amount_minor: 6800, paid_points: 3000, gift_points: 600,
             eligible: true, validity_months: 12, description: "A first try of AI live sessions"},
            {code: "p-200", currency: "CNY", name: "Plus", amount_minor: 19990, paid_points: 6000, eligible: true,
             validity_months: 12, pricing: {promotion_active: true, original_amount_minor: 30000, badge_text: "Spring"}},
            {code: "p-400", currency: "CNY", name: "Studio", amount_minor: 100000, paid_points: 45000, eligible: true,
             validity_months: 24},
            {code: "custom-recharge", currency: "CNY", name: qsTranslate("ZolteUI", "自定义充值"), custom: true,
             eligible: true, minimum_minor: 10000, points_per_yuan: 100, validity_months: 12,
             payment_channels: ["alipay", "wechat"]}
        ]
    }

    function orders() {
        const states = ["pending", "paid", "closed"]
        return states.map(function(state, i) {
            return {id: "ZO20260302" + (1000 + i), state: state, display_state: state, channel: ["alipay", "wechat"][i % 2],
                    currency: "CNY", amount_minor: 1999 * (i + 1), paid_points: 3000 * (i + 1), package_name: "Starter",
                    created_at: "2026-03-0" + (3 - i) + "T0" + i + ":15:00Z", cancel_until_ms: now + 600000}
        })
    }

    // A signed-in account that fills every page: references, packages, orders, bills, contacts, tickets,
    // a notice in the title bar and an update on offer.
    function signIn() {
        const list = packages()
        const keys = {
            loggedIn: true, name: "Mia", accountId: "acc-keys", walletReady: true, paid: 3000, gift: 300, held: 0,
            accountPoints: 3300, accountPaid: 3000, accountGift: 300, noticeCount: 2,
            ticker: [{id: "n1", title: "Maintenance"}], updateAvailable: true, updateVersion: "1.3.0",
            updateStatus: "1.3.0", liveStartAllowed: true, cameras: [{id: "usb-1", name: "USB Camera", usb: true}],
            cameraId: "usb-1", cameraOn: true, mediaReady: true,
            references: [Pictures.wideRed, Pictures.tallBlue, "", ""], referenceIndex: 0,
            currencies: ["CNY", "USD"], currency: "CNY", purchaseEnabled: true, alipay: true, wechat: true,
            packages: list, selectedPackage: list[0], channel: "alipay", purchaseAgreementAccepted: true,
            orders: orders(), bills: [{id: "B7000", kind: "credit", display_title: "", display_reason: "",
                                       display_points: "", created_at: "2026-03-02T01:30:00Z"}],
            formsEnabled: true, hasLocalPassword: true, authPolicy: {recoveryEnabled: true, minimumPasswordLength: 10},
            contacts: [
                {id: "customer", title: "", service_hours: "9:00–18:00", description: "",
                 channels: [{label: "Email", value: "help@example.com", url: "mailto:help@example.com"}]},
                {id: "business", title: "", channels: [{label: "Email", value: "biz@example.com"}]},
                {id: "community", title: "", qr_image: "file:///community-qr.png", description: ""}],
            feedbackItems: [
                {id: "T-1", title: "Camera", category: "complaint", status: "replied", updated_at: "2026-03-01T10:20:30+08:00"},
                {id: "T-2", title: "Invoice", category: "business", status: "processing", updated_at: "2026-02-27T08:00:00+08:00"}]
        }
        for (const key in keys)
            backend.set(key, keys[key])
        guidePreferences.finish("acc-keys")
    }

    function popup(name) {
        const openers = {accountMenu: window.openAccountMenu, faqPopup: window.openHelpCentre,
                         supportFlyout: window.openSupportFlyout, releaseUpdatePrompt: window.openUpdatePrompt,
                         languageNotice: window.openLanguageNotice}
        openers[name]()
        const found = findChild(window, name)
        verify(found, name)
        tryCompare(found, "opened", true, 30000)
        return found
    }

    function modal(kind, keys) {
        for (const key in (keys || {}))
            backend.set(key, keys[key])
        backend.set("modal", kind)
        tryCompare(findChild(window, "dialogs"), "opened", true, 30000)
    }

    function payment(channel, phase) {
        const keys = {order: {id: "ZO-20260302-0042", channel: channel, currency: channel === "usdt" ? "USD" : "CNY",
                              amount_minor: channel === "usdt" ? 1000 : 6800, package_code: "p-100",
                              package_name: "Starter", paid_points: 680, gift_points: 68, validity_months: 12,
                              usdt_quote: {amount: "9.988"}},
                      paymentPhase: phase, remainingSeconds: 754, checkoutBlocked: phase !== "pending",
                      checkoutCurrency: channel === "usdt" ? "USD" : "CNY"}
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

    function login(mode, keys) {
        backend.set("authPolicy", {registrationEnabled: true, verificationRequired: true, minimumPasswordLength: 8,
                                   recoveryEnabled: true, googleEnabled: true})
        for (const key in (keys || {}))
            backend.set(key, keys[key])
        findChild(window.contentItem, "loginPage").mode = mode
    }

    function billingSection(section) {
        window.page = "billing"
        window.billingSection = section
    }

    function settingsCategory(category) {
        window.page = "settings"
        settle(window)
        findChild(window.contentItem, "settingsPage").category = category
    }

    function choiceMenu(name) {
        mouseClick(findChild(window, name))
        tryCompare(findChild(window, name + "Popup"), "opened", true, 30000)
    }

    // Every page, dialog and popup a person can reach, and the states that give them other controls: whether
    // it is signed in, then the steps that open it. A dialog's name says it is one (`dialog: true`), for
    // the walk of its reading order.
    readonly property var scenes: ({
        "sign-in": {signedIn: false, steps: function() { login(0) }},
        "registration": {signedIn: false, steps: function() { login(1) }},
        "recovery": {signedIn: false, steps: function() { login(2) }},
        "recovery reset": {signedIn: false, steps: function() { login(2, {recoverySent: true}) }},
        "Google terms": {signedIn: false, steps: function() {
            login(0, {googleNeedsTerms: true, googleEmail: "mia@example.com"})
        }},
        "Google waiting": {signedIn: false, steps: function() { login(0, {googlePending: true}) }},
        "sign-in language list": {signedIn: false, dialog: true, steps: function() {
            login(0)
            choiceMenu("loginLanguage")
        }},
        "language notice": {signedIn: true, dialog: true, steps: function() { popup("languageNotice") }},
        "live": {signedIn: true, steps: function() { window.page = "live" }},
        "live running": {signedIn: true, steps: function() {
            backend.set("liveState", "running")
            backend.set("virtualEnabled", true)
            backend.set("remote", true)
        }},
        "live camera blocked": {signedIn: true, steps: function() {
            backend.set("cameraOn", false)
            backend.set("cameraPreviewFailed", true)
            backend.set("cameraPrivacyHelp", true)
            backend.set("cameraError", qsTranslate("ZolteUI", "Windows 已阻止访问摄像头。请开启“摄像头访问权限”“允许应用访问摄像头”和“允许桌面应用访问摄像头”，返回后点击重试预览。"))
        }},
        "guide": {signedIn: true, steps: function() {
            findChild(window.contentItem, "guideOverlay").begin(1)
        }},
        "billing top-up": {signedIn: true, steps: function() { billingSection(0) }},
        "billing custom amount": {signedIn: true, steps: function() {
            billingSection(0)
            backend.set("selectedPackage", packages()[3])
        }},
        "billing orders": {signedIn: true, steps: function() { billingSection(1) }},
        "billing entries": {signedIn: true, steps: function() { billingSection(2) }},
        "billing filters": {signedIn: true, dialog: true, steps: function() {
            billingSection(1)
            settle(window)
            findChild(window, "historyPage").openFilters()
            tryCompare(findChild(window, "historyFilters"), "opened", true, 30000)
        }},
        "billing close order": {signedIn: true, dialog: true, steps: function() {
            billingSection(1)
            settle(window)
            mouseClick(findChild(window.contentItem, "closeOrderButton"))
            tryCompare(findChild(window, "orderCloseConfirmation"), "opened", true, 30000)
        }},
        "settings camera": {signedIn: true, steps: function() { settingsCategory(0) }},
        "settings virtual camera": {signedIn: true, steps: function() { settingsCategory(1) }},
        "settings account": {signedIn: true, steps: function() { settingsCategory(2) }},
        "settings about": {signedIn: true, steps: function() { settingsCategory(3) }},
        "account menu": {signedIn: true, dialog: true, steps: function() { popup("accountMenu") }},
        "update prompt": {signedIn: true, dialog: true, steps: function() { popup("releaseUpdatePrompt") }},
        "help centre": {signedIn: true, dialog: true, steps: function() { popup("faqPopup") }},
        "support flyout": {signedIn: true, dialog: true, steps: function() { popup("supportFlyout") }},
        "support flyout contact": {signedIn: true, dialog: true, steps: function() {
            popup("supportFlyout").openContact("customer")
        }},
        "contact and feedback": {signedIn: true, dialog: true, steps: function() { modal("support") }},
        "contact and feedback form": {signedIn: true, dialog: true, steps: function() {
            modal("support")
            findChild(window, "dialogs").showSupportForm("complaint")
        }},
        "contact and feedback history": {signedIn: true, dialog: true, steps: function() {
            modal("support")
            findChild(window, "dialogs").showSupportHistory()
        }},
        "contact and feedback contacts": {signedIn: true, dialog: true, steps: function() {
            modal("support")
            findChild(window, "dialogs").showSupportForm("customer")
            mouseClick(findChild(window, "supportContactTab"))
        }},
        "notices": {signedIn: true, dialog: true, steps: function() { modal("announcements", notices()) }},
        "document": {signedIn: true, dialog: true, steps: function() {
            modal("document", {documentTitle: "", documentText: "1. Text\n2. Text"})
        }},
        "password": {signedIn: true, dialog: true, steps: function() { modal("password", {modalFeedback: ""}) }},
        "devices": {signedIn: true, dialog: true, steps: function() {
            modal("devices", {devices: [{name: "Windows 11", last_used_at: "2026-03-02 10:00",
                                         expires_at: "2026-04-01 10:00"}]})
        }},
        "payment Alipay": {signedIn: true, dialog: true, steps: function() { modal("payment", payment("alipay", "pending")) }},
        "payment WeChat": {signedIn: true, dialog: true, steps: function() { modal("payment", payment("wechat", "pending")) }},
        "payment unknown": {signedIn: true, dialog: true, steps: function() { modal("payment", payment("alipay", "unknown")) }},
        "payment USDT": {signedIn: true, dialog: true, steps: function() { modal("payment", payment("usdt", "pending")) }}
    })

    // A new main window in the light or dark theme at `size` (1280x800 unless given), signed in or not,
    // with `scene` opened in it and the pointer resting on nothing.
    function open(scene, dark, size) {
        Clock.setNow(now)
        Tokens.dark = dark
        window = createTemporaryObject(mainComponent, testCase.parent,
                                       {width: size ? size.width : 1280, height: size ? size.height : 800})
        tryCompare(window, "visible", true)
        window.requestActivate()
        tryCompare(window, "active", true)
        if (scenes[scene].signedIn)
            signIn()
        settle(window)
        scenes[scene].steps()
        settle(window)
        mouseMove(window.contentItem, window.width - 3, window.height - 3)
        settle(window)
        return window
    }

    function tab(backward) {
        keyClick(Qt.Key_Tab, backward ? Qt.ShiftModifier : Qt.NoModifier)
    }

    // What Tab (or Shift+Tab) reaches, from where the focus is, once round: it ends where it began, and
    // the focus is caught nowhere on the way (or, `untilCaught`, the stops up to where it is).
    function tabStops(backward, untilCaught) {
        const stops = []
        for (let i = 0; i < 200; ++i) {
            tab(backward)
            const item = window.activeFocusItem
            verify(item, "the focus is somewhere after " + stops.length + " stops")
            if (stops.indexOf(item) > 0 && untilCaught)
                return stops
            if (stops.indexOf(item) > 0)
                fail((backward ? "Shift+Tab" : "Tab") + " goes round " + stops.slice(stops.indexOf(item)).map(nameOf)
                     + " and never back to " + nameOf(stops[0]))
            if (stops.indexOf(item) === 0)
                return stops
            stops.push(item)
        }
        fail("Tab goes round more than 200 stops")
    }

    // How a finding names a stop: its object name, else what it says.
    function nameOf(item) {
        if (item.objectName !== "")
            return item.objectName
        const said = item.text !== undefined && String(item.text) !== "" ? String(item.text) : String(item.Accessible.name)
        return String(item).replace(/[_(].*$/, "") + " \"" + said + "\""
    }

    // The shown item named `name` (or saying `name`) anywhere in the window, popups included.
    function shownItem(name) {
        const walk = function(item) {
            if (!item.visible)
                return null
            if (item.objectName === name || item.text === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = walk(item.children[i])
                if (found)
                    return found
            }
            return null
        }
        return walk(window.contentItem.parent)
    }

    // The popup item `item` lies in, or null.
    function popupItemOf(item) {
        for (let at = item; at; at = at.parent) {
            if (String(at).indexOf("QQuickPopupItem") === 0)
                return at
        }
        return null
    }

    // The box of `item` in the window.
    function boxOf(item) {
        return item.mapToItem(null, 0, 0, item.width, item.height)
    }

    // An item beside the popup (or window content) `item` lies in that takes the focus and draws nothing.
    function blankBeside(item) {
        const host = popupItemOf(item) || window.contentItem
        for (const entry of blanks) {
            if (entry.host === host)
                return entry.blank
        }
        const blank = createTemporaryQmlObject("import QtQuick; Item { width: 0; height: 0 }", host)
        blanks.push({host: host, blank: blank})
        return blank
    }

    // The part of `box` (in the window) inside `area`, or null where they do not meet.
    function common(box, area) {
        const left = Math.max(box.x, area.x)
        const top = Math.max(box.y, area.y)
        const right = Math.min(box.x + box.width, area.x + area.width)
        const bottom = Math.min(box.y + box.height, area.y + area.height)
        // Boxes that only share an edge, to a rounding error, do not meet.
        return right > left + 0.01 && bottom > top + 0.01 ? Qt.rect(left, top, right - left, bottom - top) : null
    }

    // What a text paints in the window: its lines as wide and as high as they run, where they are aligned.
    function paintedBox(text) {
        const left = text.leftPadding || 0
        const top = text.topPadding || 0
        const room = Qt.size(text.width - left - (text.rightPadding || 0), text.height - top - (text.bottomPadding || 0))
        const across = text.horizontalAlignment === Text.AlignRight ? 1 : text.horizontalAlignment === Text.AlignHCenter ? 0.5 : 0
        const down = text.verticalAlignment === Text.AlignBottom ? 1 : text.verticalAlignment === Text.AlignVCenter ? 0.5 : 0
        return text.mapToItem(null, left + across * (room.width - text.contentWidth), top + down * (room.height - text.contentHeight),
                              text.contentWidth, text.contentHeight)
    }

    // The texts shown under `root` apart from `stop`'s own, each as the window shows it: [{what, box}].
    function textsBeside(root, stop, area, found) {
        if (!root.visible || root.opacity === 0 || root === stop)
            return found
        if (root.clip) {
            area = common(root.mapToItem(null, 0, 0, root.width, root.height), area)
            if (!area)
                return found
        }
        const box = root.lineCount !== undefined && root.cursorPosition === undefined && String(root.text) !== ""
                    ? common(paintedBox(root), area) : null
        if (box)
            found.push({what: nameOf(root), box: box})
        for (let i = 0; i < root.children.length; ++i)
            textsBeside(root.children[i], stop, area, found)
        return found
    }

    // The focus ring drawn as a child of `stop`, or null.
    function ringOf(stop) {
        for (let i = 0; i < stop.children.length; ++i) {
            if (stop.children[i].objectName === "focusRing")
                return stop.children[i]
        }
        return null
    }

    // Where the focus of `stop` shows: round the part its ring goes round where that is a part only (a
    // check box's box), with how much must change there; else round its box, as `needed` says.
    function focusArea(stop) {
        const ring = ringOf(stop)
        if (ring) {
            const reach = ring.reach
            const ringed = Qt.size(ring.width - 2 * reach, ring.height - 2 * reach)
            if (ringed.width < stop.width - 0.5 || ringed.height < stop.height - 0.5)
                return {box: ring.mapToItem(null, reach, reach, ringed.width, ringed.height),
                        least: Math.round(2 * (ringed.width + ringed.height))}
        }
        return {box: boxOf(stop), least: undefined}
    }

    // What is wrong with the focus ring of `stop`, [] where it is whole and apart: the ring is cut by an
    // item that clips round it, or covers or touches a text beside its control on the same line.
    function ringFaults(stop) {
        const ring = ringOf(stop)
        if (!ring || !ring.visible)
            return []
        const box = ring.mapToItem(null, 0, 0, ring.width, ring.height)
        const where = nameOf(stop) + "'s ring at " + Math.round(box.x) + "," + Math.round(box.y) + " "
                      + Math.round(box.width) + "x" + Math.round(box.height)
        const faults = []
        let area = Qt.rect(0, 0, window.width, window.height)
        for (let at = ring.parent; at; at = at.parent) {
            if (at.clip)
                area = common(area, at.mapToItem(null, 0, 0, at.width, at.height)) || Qt.rect(0, 0, 0, 0)
        }
        const whole = common(box, area)
        if (!whole || whole.width < box.width - 0.5 || whole.height < box.height - 0.5)
            faults.push(where + " is cut to " + (whole ? Math.round(whole.x) + "," + Math.round(whole.y) + " "
                                                 + Math.round(whole.width) + "x" + Math.round(whole.height) : "nothing"))
        // A pixel apart at least: a ring that ends where a text begins touches it.
        const near = Qt.rect(box.x - 1, box.y - 1, box.width + 2, box.height + 2)
        const own = boxOf(stop)
        const layer = popupItemOf(stop) || window.contentItem
        for (const other of textsBeside(layer, stop, Qt.rect(0, 0, window.width, window.height), [])) {
            // A text the control lies over is hidden by the control itself, not by its ring.
            const sameLine = other.box.y < own.y + own.height && other.box.y + other.box.height > own.y
            if (sameLine && !common(own, other.box) && common(near, other.box))
                faults.push(where + " covers or touches " + other.what + " at " + Math.round(other.box.x) + ","
                            + Math.round(other.box.y) + " " + Math.round(other.box.width) + "x" + Math.round(other.box.height))
        }
        return faults
    }

    // Waits until the views round `item` rest: one may glide to show the control the focus came to.
    function rested(item) {
        for (let at = item; at; at = at.parent) {
            if (at.resting !== undefined)
                tryVerify(function() { return at.resting }, 30000, "the view round " + nameOf(item) + " rests")
        }
        settle(window)
    }

    // The picture of the window once the band round `box` no longer changes (a hover's fade, a tooltip).
    function steadyPicture(box) {
        let picture = rig.grabWindow(window)
        tryVerify(function() {
            const again = rig.grabWindow(window)
            const steady = rig.changedAround(again, picture, box) === 0
            picture = again
            return steady
        }, 30000, "the picture round the control settles")
        return picture
    }

    // The picture of the window with `item` (when given) focused by Tab, or with the focus on nothing drawn.
    function pictureFocused(item, box, backward) {
        if (item)
            item.forceActiveFocus(backward ? Qt.BacktabFocusReason : Qt.TabFocusReason)
        else
            blankBeside(window.activeFocusItem || window.contentItem).forceActiveFocus()
        settle(window)
        return steadyPicture(box)
    }

    // How much must change clearly round a control to show: a line drawn once round what it shows (its
    // box, or less where its layout stretches it past what it needs).
    function needed(item) {
        const width = item.implicitWidth > 0 ? Math.min(item.width, item.implicitWidth) : item.width
        return Math.round(2 * (width + item.height))
    }

    // "name at x,y wxh: n pixels change round it, fewer than m" where fewer than needed change between
    // two pictures round `item`, else "".
    // `least`, where given, stands for what must change instead.
    function tooFewChanged(one, other, item, box, words, least) {
        const changed = rig.changedAround(one, other, box)
        const need = least !== undefined ? least : needed(item)
        if (changed >= need)
            return ""
        return nameOf(item) + " at " + Math.round(box.x) + "," + Math.round(box.y) + " " + Math.round(box.width) + "x"
                + Math.round(box.height) + ": " + changed + " pixels change round it " + words + ", fewer than "
                + need
    }
}
