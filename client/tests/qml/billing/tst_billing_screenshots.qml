import QtQuick
import QtTest
import Zolte
import ZolteTest
import "qrc:/qt/qml/Zolte/qml/billing/clock.js" as Clock

// Screenshots of the billing pages for a person to look at (<build>/screenshots/billing-*.png): every
// section at 1268x900, 1000x700 and 879x600, light in Chinese and dark in English, the history popups,
// and the page inside the main window.
Item {
    id: root

    QtObject {
        id: englishLanguage
        property string localeName: "en_US"
        property string activeCode: "en"
    }

    Component {
        id: hostComponent
        Window {
            property alias page: billing
            visible: true
            color: Tokens.background

            BillingPage {
                id: billing
                anchors.fill: parent
            }
        }
    }

    Component {
        id: mainComponent
        Main {}
    }

    RigTestCase {
        name: "BillingScreenshots"

        property var window: null
        readonly property real now: new Date(2026, 2, 3, 12, 0).getTime()

        function setUp() {
            Clock.setNow(now)
        }

        function tearDown() {
            Clock.setNow(0)
            if (window)
                window.destroy()
            window = null
        }

        function prepare(english) {
            backend.set("loggedIn", true)
            backend.set("name", english ? "Mia Chen" : "陈米娅")
            backend.set("walletReady", true)
            backend.set("paid", 1234567)
            backend.set("gift", 3000)
            backend.set("held", 250)
            backend.set("currencies", ["CNY", "USD"])
            backend.set("purchaseEnabled", true)
            backend.set("alipay", true)
            backend.set("wechat", true)
            const packages = [
                {code: "p-100", currency: "CNY", name: english ? "Starter" : "入门包", amount_minor: 10000,
                 paid_points: 3000, gift_points: 600, purchase_limit: 3, eligible: true, validity_months: 12,
                 description: english ? "A first try of AI live sessions" : "适合初次体验 AI 直播"},
                {code: "p-200", currency: "CNY", name: english ? "Plus" : "进阶包", amount_minor: 19990,
                 paid_points: 6000, eligible: true, validity_months: 12,
                 pricing: {promotion_active: true, original_amount_minor: 30000, badge_text: english ? "Spring" : "春季特惠"}},
                {code: "p-300", currency: "CNY", name: english ? "Pro" : "专业包", amount_minor: 50000,
                 paid_points: 20000, gift_points: 3000, eligible: false, validity_years: 1,
                 ineligible_reason: english ? "Already bought once" : "每人限购一次，已购买"},
                {code: "p-400", currency: "CNY", name: english ? "Studio" : "工作室包", amount_minor: 100000,
                 paid_points: 45000, gift_points: 5000, eligible: true, validity_months: 24, payment_channels: ["wechat"]},
                {code: "custom-recharge", currency: "CNY", name: english ? "Custom recharge" : "自定义充值", custom: true,
                 eligible: true, minimum_minor: 10000, points_per_yuan: 100, validity_months: 12,
                 payment_channels: ["alipay", "wechat"], pricing: {quote_key: "q", promotion_allow_coupon: false}}
            ]
            backend.set("packages", packages)
            backend.set("selectedPackage", packages[0])
            backend.set("channel", "alipay")
            backend.set("purchaseAgreementAccepted", true)
            const states = ["pending", "pending", "paid", "credited", "closed", "expired", "refunded", "manual_review"]
            const orders = []
            for (let i = 0; i < states.length; ++i)
                orders.push({id: "ZO20260302" + (1000 + i), state: states[i] === "closed" ? "cancelled" : states[i],
                             display_state: states[i], channel: ["alipay", "wechat", "usdt"][i % 3],
                             currency: i % 3 === 2 ? "USD" : "CNY", amount_minor: 1999 * (i + 1), paid_points: 3000 * (i + 1),
                             package_name: packages[i % 4].name, created_at: "2026-03-0" + (3 - i % 3) + "T0" + i + ":15:00Z",
                             cancel_until_ms: now + 600000})
            backend.set("orders", orders)
            backend.set("closingOrders", {"ZO202603021001": "retry"})
            const kinds = ["credit", "consume", "reserve", "release", "expire", "refund"]
            const titles = english ? ["Credits added", "AI usage", "Session reserve", "Reserve returned", "Credits expired",
                                      "Refund adjustment"]
                                   : ["积分到账", "AI 消耗", "会话预留", "预留退回", "积分到期", "退款调整"]
            const bills = []
            for (let i = 0; i < kinds.length; ++i)
                bills.push({id: "B" + (7000 + i), kind: kinds[i], display_title: i === 5 ? "" : titles[i],
                            display_reason: i === 1 ? (english ? "Settled for the confirmed session time" : "已按上游确认的实际使用时长结算") : "",
                            display_points: i === 2 ? "" : (i === 1 ? "-1,200" : "+3,600") + (english ? " credits" : " 积分"),
                            created_at: "2026-03-02T0" + i + ":30:00Z"})
            backend.set("bills", bills)
        }

        function show(width, height, variant) {
            rig.useCatalogue(variant.english ? "en" : "zh-Hans")
            Tokens.dark = variant.dark
            prepare(variant.english)
            window = variant.english ? rig.createInContext(hostComponent, {interfaceLanguage: englishLanguage})
                                     : createTemporaryObject(hostComponent, root)
            window.width = width
            window.height = height
            tryCompare(window, "visible", true)
            settle(window)
        }

        // The order summary's icon is a canvas painted after the first frame: paint it and wait for it.
        function paintIcon(target) {
            const icon = findChild(target, "orderSummaryIcon")
            verify(icon, "order summary icon")
            let painted = false
            const done = function() { painted = true }
            icon.painted.connect(done)
            icon.requestPaint()
            tryVerify(function() { return painted }, 5000, "icon painted")
            icon.painted.disconnect(done)
        }

        function shoot(name) {
            settle(window)
            if (window.page.section === 0)
                paintIcon(window.page)
            verify(rig.saveScreenshot(window, "billing-" + name) !== "", "screenshot " + name)
        }

        function test_sections_data() {
            const rows = []
            for (const size of [[1268, 900], [1000, 700], [879, 600]]) {
                for (const variant of [{name: "light-zh", dark: false, english: false},
                                       {name: "dark-en", dark: true, english: true}])
                    rows.push({tag: size[0] + "x" + size[1] + " " + variant.name, width: size[0], height: size[1],
                               variant: variant})
            }
            return rows
        }

        function test_sections(data) {
            show(data.width, data.height, data.variant)
            const name = data.width + "x" + data.height + "-" + data.variant.name
            shoot("topup-" + name)
            window.page.section = 1
            shoot("orders-" + name)
            window.page.section = 2
            shoot("bills-" + name)
        }

        function test_topUpStates_data() {
            return [
                {tag: "light zh", variant: {name: "light-zh", dark: false, english: false}},
                {tag: "dark en", variant: {name: "dark-en", dark: true, english: true}}
            ]
        }

        function test_topUpStates(data) {
            show(1000, 700, data.variant)
            const c = findChild(window.page, "billingFitCanvas")
            backend.set("selectedPackage", c.packageList[4])
            findChild(window.page, "customRechargeAmount").text = "100.5"
            shoot("topup-custom-" + data.variant.name)
            c.packagePage = 0
            backend.set("currency", "USD")
            backend.set("usdt", true)
            backend.set("packages", [])
            backend.set("selectedPackage", {})
            backend.set("channel", "")
            shoot("topup-usd-empty-" + data.variant.name)
            backend.set("packages", [{code: "u-10", currency: "USD", name: "USD 10", amount_minor: 1000,
                                      paid_points: 7000, eligible: true, usdt_eligible: true}])
            backend.set("selectedPackage", {code: "u-10", currency: "USD", name: "USD 10", amount_minor: 1000,
                                            paid_points: 7000, eligible: true, usdt_eligible: true})
            backend.set("channel", "usdt")
            backend.set("busy", true)
            shoot("topup-usd-busy-" + data.variant.name)
        }

        function test_popups_data() {
            return test_topUpStates_data()
        }

        function test_popups(data) {
            show(1000, 700, data.variant)
            window.page.section = 1
            settle(window)
            mouseClick(findChild(window.page, "closeOrderButton"))
            tryCompare(findChild(window, "orderCloseConfirmation"), "opened", true)
            shoot("close-confirmation-" + data.variant.name)
            findChild(window, "orderCloseConfirmation").close()
            const filters = findChild(window, "historyFilters")
            findChild(window.page, "historyPage").openFilters()
            tryCompare(filters, "opened", true)
            filters.from.text = "2026-03-15"
            filters.status.currentIndex = 2
            shoot("filters-" + data.variant.name)
            const calendar = findChild(window, "historyCalendar")
            calendar.chooseFor(filters.from)
            tryCompare(calendar, "opened", true)
            shoot("calendar-" + data.variant.name)
            filters.close()
            window.page.section = 2
            findChild(window.page, "historyPage").openFilters()
            tryCompare(filters, "opened", true)
            shoot("bill-filters-" + data.variant.name)
        }

        function test_inTheMainWindow() {
            prepare(false)
            guidePreferences.finish("")
            const main = createTemporaryObject(mainComponent, root)
            tryCompare(main, "visible", true)
            main.page = "billing"
            settle(main)
            paintIcon(main.contentItem)
            verify(rig.saveScreenshot(main, "billing-main-window") !== "", "main window")
            main.billingSection = 1
            settle(main)
            verify(rig.saveScreenshot(main, "billing-main-window-orders") !== "", "main window orders")
        }
    }
}
