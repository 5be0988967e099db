import QtQuick
import QtTest
import Zolte
import ZolteTest

// The billing page's texts with a count read in the plural form their language gives that count, in every
// interface language: a purchase limit, a validity, the credits of a package and the history's totals.
Item {
    id: root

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
        name: "BillingCounts"

        property var window: null

        // What each language writes for a count n: the purchase limit, the validity in months, the credits
        // and the history's footer with c records a page.
        readonly property var forms: ({
            "en": {limit: n => "Purchase limit per person " + n + (n === 1 ? " time" : " times"),
                   months: n => n === 1 ? "1 month" : n + " months",
                   credits: n => n === 1 ? "1 credit" : n + " credits",
                   footer: (n, c) => (n === 1 ? "Total 1 record" : "Total " + n + " records") + " · Per page " + c + (c === 1 ? " record" : " records")},
            "ja": {limit: n => "お一人様 " + n + " 回まで", months: n => n + " か月", credits: n => n + " クレジット",
                   footer: (n, c) => "合計 " + n + " 件 · 1ページあたり " + c + " 件"},
            "ko": {limit: n => "1인당 구매 한도 " + n + " 회", months: n => n + " 개월", credits: n => n + " 크레딧",
                   footer: (n, c) => "총 " + n + "건 · 페이지당 " + c + "건"},
            "zh-Hant": {limit: n => "每人限購 " + n + " 次", months: n => n + " 個月", credits: n => n + " 積分",
                        footer: (n, c) => "共 " + n + " 筆 · 每頁 " + c + " 筆"},
            "zh-Hans": {limit: n => "每人限购 " + n + " 次", months: n => n + " 个月", credits: n => n + " 积分",
                        footer: (n, c) => "共 " + n + " 条 · 每页 " + c + " 条"}
        })

        function tearDown() {
            if (window)
                window.destroy()
            window = null
        }

        function test_counts_data() {
            const rows = []
            for (const language in forms)
                for (const count of [1, 2, 5])
                    rows.push({tag: language + " " + count, language: language, count: count})
            return rows
        }

        function test_counts(data) {
            rig.useLanguage(data.language)
            const n = data.count
            const entry = {code: "p-1", currency: "CNY", name: "Starter", amount_minor: 10000, paid_points: n,
                           purchase_limit: n, eligible: true, validity_months: n}
            const keys = {loggedIn: true, walletReady: true, paid: 0, gift: 0, purchaseEnabled: true, alipay: true,
                          packages: [entry], selectedPackage: entry}
            for (const key in keys)
                backend.set(key, keys[key])
            const rows = []
            for (let i = 0; i < n; ++i)
                rows.push({id: "o-" + i, state: "paid", display_state: "paid", channel: "alipay", currency: "CNY",
                           amount_minor: 100, paid_points: 1, created_at: "2026-03-02T10:00:00Z"})
            backend.set("orders", rows)
            window = createTemporaryObject(hostComponent, root)
            tryCompare(window, "visible", true)
            settle(window)
            const expected = forms[data.language]
            const card = findChild(window.page, "packageChoice_p-1")
            const shown = [["purchase limit", card.limitText, expected.limit(n)],
                           ["credits", card.pointsText, expected.credits(n)],
                           ["validity", findChild(window.page, "orderValidity").text, expected.months(n)],
                           ["order credits", findChild(window.page, "orderCreditsTotal").text, expected.credits(n)]]
            window.page.section = 1
            settle(window)
            const history = findChild(window.page, "historyPage")
            shown.push(["history totals", findChild(window.page, "historyFooterCaption").text,
                        expected.footer(n, history.capacity)])
            // Read as shown: the word joiners that keep a katakana word on one line are invisible.
            const wrong = shown.filter(text => String(text[1]).replace(/\u2060/g, "") !== text[2])
            for (const text of wrong)
                console.warn(text[0] + " reads \"" + text[1] + "\", not \"" + text[2] + "\"")
            compare(wrong.length, 0, "texts with a count in another form, listed above")
        }
    }
}
