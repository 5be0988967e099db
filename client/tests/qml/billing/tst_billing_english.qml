import QtQuick
import QtTest
import Zolte
import ZolteTest
import "qrc:/qt/qml/Zolte/qml/billing/clock.js" as Clock

// Under the English catalogue no visible text of the billing pages is left in Chinese: the top-up section
// in both currencies and in every state of its hint, the order and credit histories with every status and
// fallback, and each popup of the history list.
Item {
    id: root

    // The interface language of an English user: the calendar's names follow its locale.
    QtObject {
        id: englishLanguage
        property string localeName: "en_US"
        property string activeCode: "en"
    }

    Component {
        id: hostComponent
        Window {
            property alias page: billing
            width: 1268
            height: 900
            visible: true
            color: Tokens.background

            BillingPage {
                id: billing
                anchors.fill: parent
            }
        }
    }

    RigTestCase {
        name: "BillingEnglish"

        property var window: null
        readonly property real now: new Date(2026, 2, 3, 12, 0).getTime()

        function setUp() {
            Clock.setNow(now)
            rig.useCatalogue("en")
            backend.set("loggedIn", true)
            backend.set("walletReady", true)
            backend.set("paid", 12000)
            backend.set("gift", 3000)
            backend.set("held", 250)
            backend.set("currencies", ["CNY", "USD"])
            backend.set("purchaseEnabled", true)
            backend.set("alipay", true)
            backend.set("wechat", false)
            window = rig.createInContext(hostComponent, {interfaceLanguage: englishLanguage})
            verify(window)
            tryCompare(window, "visible", true)
        }

        function tearDown() {
            Clock.setNow(0)
            window.destroy()
        }

        function expectTranslated(where) {
            settle(window)
            compare(rig.untranslatedTexts(window), [], where)
        }

        function packages() {
            return [
                {code: "p-1", currency: "CNY", name: "Starter", amount_minor: 10000, paid_points: 3000, gift_points: 600,
                 purchase_limit: 3, eligible: true, validity_months: 12, description: "For a first try"},
                {code: "p-2", currency: "CNY", name: "Plus", amount_minor: 8000, paid_points: 6000, eligible: true,
                 validity_months: 12, pricing: {promotion_active: true, original_amount_minor: 10000}},
                {code: "p-3", currency: "CNY", name: "Pro", amount_minor: 0, paid_points: 6000, eligible: false,
                 validity_months: 12},
                {code: "custom-recharge", currency: "CNY", name: "Custom recharge", custom: true, eligible: true,
                 minimum_minor: 10000, points_per_yuan: 100, validity_months: 12, payment_channels: ["alipay", "wechat"],
                 pricing: {quote_key: "q", promotion_allow_coupon: false}}
            ]
        }

        function test_topUp() {
            backend.set("packages", packages())
            expectTranslated("nothing selected")
            backend.set("selectedPackage", packages()[1])
            backend.set("channel", "alipay")
            expectTranslated("a promoted package without consent")
            compare(findChild(window.page, "purchaseDisabledReason").text,
                    "Read and agree to the Credit purchase terms first", "hint")
            backend.set("selectedPackage", packages()[3])
            expectTranslated("the custom amount")
            backend.set("busy", true)
            expectTranslated("busy")
            backend.set("busy", false)
            backend.set("purchaseEnabled", false)
            expectTranslated("purchases closed")
            backend.set("purchaseEnabled", true)
            backend.set("preview", true)
            expectTranslated("preview")
        }

        function test_usd() {
            backend.set("currency", "USD")
            backend.set("packages", [])
            expectTranslated("no USD packages")
            backend.set("usdt", true)
            backend.set("packages", [{code: "u-10", currency: "USD", name: "USD 10", amount_minor: 1000,
                                      paid_points: 7000, eligible: true}])
            backend.set("selectedPackage", {code: "u-10", currency: "USD", name: "USD 10", amount_minor: 1000,
                                            paid_points: 7000, eligible: true})
            expectTranslated("a USD package")
            compare(findChild(window.page, "purchaseContinueButton").text, "Create payment request", "button")
        }

        function test_orders() {
            const states = ["pending", "paid", "credited", "closed", "expired", "refunded", "manual_review"]
            const rows = []
            for (let i = 0; i < states.length; ++i)
                rows.push({id: "o-" + i, state: states[i] === "closed" ? "cancelled" : states[i], display_state: states[i],
                           channel: ["alipay", "wechat", "usdt", "other"][i % 4], currency: i % 2 ? "USD" : "CNY",
                           amount_minor: 1999 * (i + 1), paid_points: 1000 * (i + 1), package_name: i === 3 ? "" : "Starter",
                           created_at: "2026-03-02T10:0" + i + ":00Z", cancel_until_ms: now + 600000})
            rows.push({id: "o-8", state: "pending", display_state: "pending", channel: "alipay", created_at: "soon",
                       cancel_until_ms: now + 600000})
            backend.set("orders", rows)
            backend.set("closingOrders", {"o-8": "retry"})
            backend.set("orderCloseFeedback", "This order is closed.")
            window.page.section = 1
            expectTranslated("order history")
            const history = findChild(window.page, "historyPage")
            history.lastPage()
            expectTranslated("last page")
            backend.set("closingOrders", {"o-8": "unknown"})
            expectTranslated("close outcome unknown")
            backend.set("closingOrders", {"o-8": "closing"})
            backend.set("orderCloseBusyId", "o-8")
            expectTranslated("closing")
            backend.set("queryBusy", true)
            expectTranslated("query running")
        }

        function test_historyPopups() {
            backend.set("orders", [{id: "o-1", state: "pending", display_state: "pending", channel: "alipay",
                                    amount_minor: 10000, paid_points: 3000, package_name: "Starter",
                                    created_at: "2026-03-02T10:00:00Z", cancel_until_ms: now + 600000}])
            window.page.section = 1
            settle(window)
            const close = findChild(window.page, "closeOrderButton")
            mouseClick(close)
            const confirmation = findChild(window, "orderCloseConfirmation")
            tryCompare(confirmation, "opened", true, 30000)
            expectTranslated("close confirmation")
            confirmation.close()
            const history = findChild(window.page, "historyPage")
            history.openFilters()
            const filters = findChild(window, "historyFilters")
            tryCompare(filters, "opened", true, 30000)
            expectTranslated("filters")
            filters.from.text = "2026-03-15"
            const calendar = findChild(window, "historyCalendar")
            calendar.chooseFor(filters.from)
            tryCompare(calendar, "opened", true, 30000)
            compare(findChild(calendar.contentItem, "calendarTitle").text, "March 2026", "English month")
            expectTranslated("calendar")
            calendar.close()
            mouseClick(filters.status)
            tryCompare(findChild(window, "historyStatusPopup"), "opened", true, 30000)
            expectTranslated("status list")
            filters.close()
            tryCompare(Tokens, "overlayCount", 0)
            mouseClick(findChild(window.page, "historyRange"))
            tryCompare(findChild(window, "historyRangePopup"), "opened", true, 30000)
            expectTranslated("range list")
        }

        function test_bills() {
            const kinds = ["credit", "consume", "reserve", "release", "expire", "refund", "bonus"]
            const rows = []
            for (let i = 0; i < kinds.length; ++i)
                rows.push({id: "b-" + i, kind: kinds[i], created_at: "2026-03-02T10:0" + i + ":00Z"})
            backend.set("bills", rows)
            window.page.section = 2
            expectTranslated("credit entries with every fallback")
            backend.set("bills", [])
            expectTranslated("no credit entries")
            const history = findChild(window.page, "historyPage")
            history.openFilters()
            tryCompare(findChild(window, "historyFilters"), "opened", true, 30000, "the filters open")
            expectTranslated("bill filters")
        }
    }
}
