import QtQuick
import QtTest
import Zolte
import ZolteTest

// The package catalogue: the package rules (price, promotion, duration, limit, validity, channels), the
// grid with its pages and the custom amount in the last slot, keeping the selected package in view, the
// cards' texts and enable rules, and the currency choice.
Item {
    id: root

    Component {
        id: hostComponent
        Window {
            property alias frame: frame
            property alias page: billing
            width: 1920
            height: 1080
            visible: true
            color: Tokens.background

            Item {
                id: frame
                width: 1268
                height: 900

                BillingPage {
                    id: billing
                    anchors.fill: parent
                }
            }
        }
    }

    RigTestCase {
        name: "PackageCatalogue"

        property var window: null

        // A package of the CNY list; `extra` adds or replaces fields.
        function pkg(code, extra) {
            const entry = {code: code, currency: "CNY", name: "套餐 " + code, amount_minor: 10000, paid_points: 3000,
                           gift_points: 0, eligible: true, validity_months: 12}
            for (const key in extra)
                entry[key] = extra[key]
            return entry
        }

        function customEntry() {
            return {code: "custom-recharge", currency: "CNY", name: "自定义充值", custom: true, eligible: true,
                    minimum_minor: 10000, points_per_yuan: 100, validity_months: 12,
                    payment_channels: ["alipay", "wechat"], pricing: {quote_key: "q-custom", promotion_allow_coupon: false}}
        }

        function regulars(count) {
            const list = []
            for (let i = 1; i <= count; ++i)
                list.push(pkg("p-" + i))
            return list
        }

        function setUp() {
            backend.set("loggedIn", true)
            backend.set("walletReady", true)
            backend.set("purchaseEnabled", true)
        }

        function show(width, height) {
            window = createTemporaryObject(hostComponent, root)
            tryCompare(window, "visible", true)
            resize(width, height)
            return canvas()
        }

        function resize(width, height) {
            window.frame.width = width
            window.frame.height = height
            settle(window)
        }

        function canvas() {
            return findChild(window.page, "billingFitCanvas")
        }

        function item(name) {
            const found = findChild(window.page, name)
            verify(found, name)
            return found
        }

        function select(entry) {
            backend.set("selectedPackage", entry)
            settle(window)
        }

        function test_promotion_data() {
            return [
                {tag: "10000 to 8000", pricing: {promotion_active: true, original_amount_minor: 10000}, amount: 8000,
                 percent: "−20%", badge: "限时优惠", active: true},
                {tag: "30000 to 19990", pricing: {promotion_active: true, original_amount_minor: 30000, badge_text: "春季"},
                 amount: 19990, percent: "−33.4%", badge: "春季", active: true},
                {tag: "10000 to 1 stops at 99.9", pricing: {promotion_active: true, original_amount_minor: 10000},
                 amount: 1, percent: "−99.9%", badge: "限时优惠", active: true},
                {tag: "100000 to 99950 is under a tenth", pricing: {promotion_active: true, original_amount_minor: 100000},
                 amount: 99950, percent: "限时优惠", badge: "限时优惠", active: true},
                {tag: "a half tenth rounds up", pricing: {promotion_active: true, original_amount_minor: 20000},
                 amount: 13330, percent: "−33.4%", badge: "限时优惠", active: true},
                {tag: "original not above the price", pricing: {promotion_active: true, original_amount_minor: 8000},
                 amount: 8000, percent: "", badge: "", active: false},
                {tag: "promotion off", pricing: {promotion_active: false, original_amount_minor: 10000}, amount: 8000,
                 percent: "", badge: "", active: false},
                {tag: "no price", pricing: {promotion_active: true, original_amount_minor: 10000}, amount: 0,
                 percent: "", badge: "", active: false},
                {tag: "no pricing", pricing: undefined, amount: 8000, percent: "", badge: "", active: false}
            ]
        }

        function test_promotion(data) {
            const c = show(1268, 900)
            const entry = pkg("p", {amount_minor: data.amount, pricing: data.pricing})
            compare(c.promotionActive(entry), data.active, "active")
            compare(c.promotionPercent(entry), data.percent, "percent")
            compare(c.promotionBadge(entry), data.badge, "badge")
        }

        function test_duration_data() {
            return [
                {tag: "3000 points", paid: 3000, gift: 0, text: "约 50 分钟"},
                {tag: "3030 points", paid: 3000, gift: 30, text: "约 50.5 分钟"},
                {tag: "100 points", paid: 100, gift: undefined, text: "约 1.7 分钟"},
                {tag: "no points", paid: undefined, gift: "", text: "约 0 分钟"},
                {tag: "60000 points are grouped", paid: 60000, gift: 0, text: "约 1,000 分钟"},
                {tag: "negative parts count 0", paid: 3600, gift: -600, text: "约 60 分钟"}
            ]
        }

        function test_duration(data) {
            const c = show(1268, 900)
            compare(c.packageDuration({paid_points: data.paid, gift_points: data.gift}), data.text)
        }

        function test_limitAndValidity_data() {
            return [
                {tag: "limit 3, months", extra: {purchase_limit: 3, validity_months: 6}, limit: " · 每人限购 3 次", months: 6},
                {tag: "no limit, years", extra: {purchase_limit: 0, validity_months: undefined, validity_years: 1.5},
                 limit: "", months: 18},
                {tag: "a half month rounds up", extra: {validity_months: undefined, validity_years: 0.125}, limit: "", months: 2},
                {tag: "large limit is not grouped", extra: {purchase_limit: 12000}, limit: " · 每人限购 12000 次", months: 12},
                {tag: "no validity", extra: {validity_months: undefined}, limit: "", months: 0}
            ]
        }

        function test_limitAndValidity(data) {
            const c = show(1268, 900)
            const entry = pkg("p", data.extra)
            if ("validity_months" in data.extra && data.extra.validity_months === undefined)
                delete entry.validity_months
            compare(c.packageLimit(entry), data.limit, "limit")
            compare(c.months(entry), data.months, "months")
            compare(c.months(undefined), 0, "no package")
        }

        function test_money_data() {
            return [
                {tag: "CNY", currency: "CNY", amount: 12345, text: "¥123.45"},
                {tag: "USD", currency: "USD", amount: 12345, text: "US$123.45"},
                {tag: "no currency is CNY", currency: "", amount: 5000, text: "¥50.00"},
                {tag: "not a number", currency: "CNY", amount: "abc", text: "¥0.00"},
                {tag: "never grouped", currency: "CNY", amount: 123456789, text: "¥1234567.89"}
            ]
        }

        function test_money(data) {
            backend.set("currency", data.currency)
            compare(show(1268, 900).money(data.amount), data.text)
        }

        function test_packageAllows_data() {
            return [
                {tag: "nothing selected", selected: {}, alipay: true, wechat: true},
                {tag: "no channel list", selected: {code: "p"}, alipay: true, wechat: true},
                {tag: "WeChat only", selected: {code: "p", payment_channels: ["wechat"]}, alipay: false, wechat: true},
                {tag: "empty list allows nothing", selected: {code: "p", payment_channels: []}, alipay: false, wechat: false},
                {tag: "a list without a code", selected: {payment_channels: []}, alipay: true, wechat: true}
            ]
        }

        function test_packageAllows(data) {
            backend.set("selectedPackage", data.selected)
            const c = show(1268, 900)
            compare(c.packageAllows("alipay"), data.alipay, "alipay")
            compare(c.packageAllows("wechat"), data.wechat, "wechat")
        }

        function test_gridPages_data() {
            return [
                {tag: "1000x700: 3 columns", width: 1000, height: 700, columns: 3, perPage: 6, pages: 2},
                {tag: "960x700: 2 columns", width: 960, height: 700, columns: 2, perPage: 4, pages: 2},
                {tag: "1000x600: 2 columns", width: 1000, height: 600, columns: 2, perPage: 4, pages: 2}
            ]
        }

        function test_gridPages(data) {
            backend.set("packages", regulars(7))
            const c = show(data.width, data.height)
            compare(c.packageColumns, data.columns, "columns")
            compare(c.packagesPerPage, data.perPage, "per page")
            compare(c.packagePageCount, data.pages, "pages")
            compare(item("packagePageLabel").text, "1 / " + data.pages, "label")
            verify(!item("packagePreviousPage").enabled, "no previous page")
            mouseClick(item("packageNextPage"))
            compare(c.packagePage, 1, "second page")
            compare(item("packagePageLabel").text, "2 / " + data.pages, "label on page 2")
            verify(!item("packageNextPage").enabled, "no next page")
            verify(findChild(window.page, "packageChoice_p-7"), "the last package on the last page")
            verify(!findChild(window.page, "packageChoice_p-1"), "page 1's packages gone")
            mouseClick(item("packagePreviousPage"))
            compare(c.packagePage, 0, "back")
        }

        function test_customAmountTakesTheLastSlot_data() {
            return [
                {tag: "5 and custom, 6 a page", regular: 5, width: 1000, height: 700, page: 0, slot: 5},
                {tag: "3 and custom, 6 a page", regular: 3, width: 1000, height: 700, page: 0, slot: 5},
                {tag: "4 and custom, 4 a page", regular: 4, width: 960, height: 700, page: 1, slot: 3}
            ]
        }

        function test_customAmountTakesTheLastSlot(data) {
            backend.set("packages", regulars(data.regular).concat([customEntry()]))
            const c = show(data.width, data.height)
            c.packagePage = data.page
            settle(window)
            const grid = item("packageCatalogGrid")
            const card = item("packageChoice_custom-recharge")
            const columns = c.packageColumns
            const cardWidth = (grid.width - (columns - 1) * c.packageGap) / columns
            fuzzyCompare(card.x, (data.slot % columns) * (cardWidth + c.packageGap), 0.5, "column")
            fuzzyCompare(card.y, Math.floor(data.slot / columns) * (c.packageCardHeight + c.packageGap), 0.5, "row")
            fuzzyCompare(card.width, cardWidth, 0.5, "width")
            compare(card.height, c.packageCardHeight, "height")
            if (data.page === 1)
                verify(!findChild(window.page, "packageChoice_p-1"), "the regular ones on page 1")
        }

        function test_revealAfterTheListShrinks_data() {
            return [
                {tag: "to the selected package's page", selected: "p-2", newCount: 5, page: 0},
                {tag: "to the last page that exists", selected: "", newCount: 8, page: 1},
                {tag: "a selection no longer listed", selected: "p-12", newCount: 8, page: 1}
            ]
        }

        function test_revealAfterTheListShrinks(data) {
            backend.set("packages", regulars(15))
            if (data.selected !== "")
                backend.set("selectedPackage", pkg(data.selected))
            const c = show(1000, 700)
            c.packagePage = 2
            backend.set("packages", regulars(data.newCount))
            settle(window)
            compare(c.packagePage, data.page, "page")
        }

        function test_unchangedPageWhenItStillExists() {
            backend.set("packages", regulars(15))
            backend.set("selectedPackage", pkg("p-1"))
            const c = show(1000, 700)
            c.packagePage = 1
            backend.set("packages", regulars(13))
            settle(window)
            compare(c.packagePage, 1, "the page stays while it exists")
        }

        function test_revealAfterAColumnChange() {
            backend.set("packages", regulars(9))
            backend.set("selectedPackage", pkg("p-6"))
            const c = show(960, 700)
            compare(c.packagesPerPage, 4, "two columns")
            compare(c.packagePage, 1, "p-6 on the second page of four")
            resize(1000, 700)
            compare(c.packagesPerPage, 6, "three columns")
            compare(c.packagePage, 0, "p-6 on the first page of six")
            backend.set("selectedPackage", pkg("p-7"))
            settle(window)
            compare(c.packagePage, 1, "a selection made elsewhere comes into view")
            resize(960, 700)
            compare(c.packagePage, 1, "p-7 on the second page of four")
        }

        function test_currencyChangeReturnsToTheFirstPage() {
            backend.set("packages", regulars(9))
            const c = show(1000, 700)
            c.packagePage = 1
            backend.set("currency", "USD")
            settle(window)
            compare(c.packagePage, 0, "page 0")
        }

        function test_cardEnabled_data() {
            return [
                {tag: "buyable", extra: {}, busy: false, enabled: true, note: "", warning: false},
                {tag: "another currency", extra: {currency: "USD"}, busy: false, enabled: false, note: "", warning: false},
                {tag: "no currency", extra: {currency: undefined}, busy: false, enabled: false, note: "", warning: false},
                {tag: "not eligible with a reason", extra: {eligible: false, ineligible_reason: "已达购买上限"},
                 busy: false, enabled: false, note: "已达购买上限", warning: true},
                {tag: "not eligible without a reason", extra: {eligible: false}, busy: false, enabled: false,
                 note: "暂不可购买", warning: true},
                {tag: "no price", extra: {amount_minor: 0}, busy: false, enabled: false, note: "", warning: false},
                {tag: "busy", extra: {}, busy: true, enabled: false, note: "", warning: false}
            ]
        }

        function test_cardEnabled(data) {
            const entry = pkg("p-1", data.extra)
            if ("currency" in data.extra && data.extra.currency === undefined)
                delete entry.currency
            backend.set("packages", [entry])
            backend.set("busy", data.busy)
            show(1268, 900)
            const card = item("packageChoice_p-1")
            compare(card.enabled, data.enabled, "enabled")
            const note = findChild(card, "packageNote_p-1")
            compare(note.visible, data.note !== "", "note shown")
            if (data.note !== "") {
                compare(note.text, data.note, "note")
                compare(note.color, data.warning ? Tokens.warning : Tokens.secondary, "note colour")
            }
            if (data.extra.amount_minor === 0)
                compare(card.currentPrice, "当前币种未开售", "no price in this currency")
        }

        function test_selectionSendsTheEntry() {
            const entry = pkg("p-1", {description: "入门"})
            backend.set("packages", [entry, pkg("p-2", {eligible: false})])
            show(1268, 900)
            mouseClick(item("packageChoice_p-1"))
            compare(backend.actionCount("selectPackage"), 1, "sent")
            compare(backend.lastArgs("selectPackage")["package"], entry, "the entry as listed")
            mouseClick(item("packageChoice_p-2"))
            compare(backend.actionCount("selectPackage"), 1, "a disabled card sends nothing")
        }

        function test_chosenCard_data() {
            return [
                {tag: "selected and buyable", selected: {}, chosen: true},
                {tag: "selected in another currency", selected: {currency: "USD"}, chosen: false},
                {tag: "selected but not eligible", selected: {eligible: false}, chosen: false}
            ]
        }

        function test_chosenCard(data) {
            backend.set("packages", [pkg("p-1"), pkg("p-2")])
            backend.set("selectedPackage", pkg("p-1", data.selected))
            show(1268, 900)
            const card = item("packageChoice_p-1")
            compare(card.chosen, data.chosen, "chosen")
            compare(card.Accessible.checked, data.chosen, "checked for assistive tools")
            compare(card.Accessible.role, Accessible.RadioButton, "a radio button")
            verify(!item("packageChoice_p-2").chosen, "the other card")
            compare(card.background.border.width, data.chosen ? 2 : 1, "border")
            compare(card.background.color, data.chosen ? Tokens.selectedSurface : Tokens.surface, "fill")
        }

        function test_cardTexts() {
            const entry = pkg("p-9", {name: "<b>进阶</b>", amount_minor: 19990, paid_points: 3000, gift_points: 600,
                                      purchase_limit: 3, description: "  适合\n 初次   体验 ",
                                      pricing: {promotion_active: true, original_amount_minor: 30000, badge_text: "春季特惠"}})
            backend.set("packages", [entry])
            show(1268, 900)
            const card = item("packageChoice_p-9")
            compare(card.currentPrice, "¥199.90", "price")
            compare(card.originalPrice, "¥300.00", "original price")
            compare(item("packageOriginalPrice_p-9").struck, true, "struck out")
            compare(rig.unstruckTexts(window), [], "and drawn so")
            compare(card.pointsText + card.giftText, "3,600 积分 · 600 赠送", "points line")
            compare(item("packageDuration_p-9").text, "约 60 分钟", "duration line")
            compare(card.limitText, "每人限购 3 次", "limit without the leading dot")
            compare(card.descriptionText, "适合 初次 体验", "white space collapsed")
            const badge = item("packagePromotionBadge_p-9")
            compare(badge.children[0].text, "−33.4%", "the badge shows the percentage")
            compare(card.details, "<b>进阶</b> · ¥199.90 · ¥300.00 · −33.4% · 春季特惠 · 每人限购 3 次 · 3,600 积分 · 600 赠送"
                                  + " · 约 60 分钟 · 适合 初次 体验", "details")
            compare(card.Accessible.name, card.details, "accessible name")
            const name = findChild(card, "packageName_p-9")
            compare(name.textFormat, Text.PlainText, "service names are never markup")
            compare(findChild(card, "packageNote_p-9").textFormat, Text.PlainText, "nor descriptions")
        }

        function test_customCardTexts() {
            backend.set("packages", [customEntry()])
            show(1268, 900)
            const card = item("packageChoice_custom-recharge")
            compare(card.currentPrice, "最低充值 ¥100", "price line")
            compare(card.details, "自定义充值 · 最低充值 ¥100 · 自选金额，不享受优惠", "no points and no duration")
            verify(!findChild(card, "packageDuration_custom-recharge").visible, "no duration line")
            verify(card.enabled, "selectable without a price")
        }

        // A package's credits are its own: known whether or not the wallet could be read.
        function test_pointsNeverWaitForTheWallet_data() {
            return [
                {tag: "wallet unread", ready: false},
                {tag: "wallet read", ready: true}
            ]
        }

        function test_pointsNeverWaitForTheWallet(data) {
            backend.set("walletReady", data.ready)
            backend.set("packages", [pkg("p-1", {paid_points: 1234567, gift_points: 600})])
            show(1268, 900)
            const card = item("packageChoice_p-1")
            compare(card.pointsText, "1,235,167 积分", "grouped, never an exponent")
            compare(card.giftText, " · 600 赠送")
        }

        function test_currencySwitcher_data() {
            return [
                {tag: "two currencies", currencies: ["CNY", "USD"], switcher: true, label: ""},
                {tag: "one currency", currencies: ["CNY"], switcher: false, label: "人民币 CNY"},
                {tag: "missing list", currencies: undefined, switcher: false, label: "人民币 CNY"},
                {tag: "empty list", currencies: [], switcher: false, label: "人民币 CNY"}
            ]
        }

        function test_currencySwitcher(data) {
            backend.set("currencies", data.currencies)
            show(1268, 900)
            compare(item("currencySwitcher").visible, data.switcher, "switcher")
            compare(item("singleCurrencyLabel").visible, !data.switcher, "single label")
            if (!data.switcher) {
                compare(item("singleCurrencyLabel").text, data.label, "label")
                return
            }
            const cny = item("currencyCNY")
            const usd = item("currencyUSD")
            verify(cny.primary && !usd.primary, "the page currency filled")
            compare(usd.text, "美元 USD", "USD text")
            mouseClick(cny)
            compare(backend.actionCount("currency"), 0, "the filled one sends nothing")
            mouseClick(usd)
            compare(backend.lastArgs("currency"), {currency: "USD"}, "switch asked")
            backend.set("busy", true)
            verify(!usd.enabled && !cny.enabled, "disabled while busy")
        }

        function test_emptyList_data() {
            return [
                {tag: "USD", currency: "USD", text: "暂无美元套餐，请稍后查看或切换人民币"},
                {tag: "CNY", currency: "CNY", text: "暂无可购买套餐，请稍后重试"}
            ]
        }

        function test_emptyList(data) {
            backend.set("currency", data.currency)
            backend.set("packages", [])
            show(1268, 900)
            const notice = item("packageEmptyNotice")
            verify(notice.visible, "notice")
            compare(notice.height, 86, "notice height")
            compare(notice.children[0].text, data.text, "text")
            verify(!item("packageCatalogGrid").visible, "no grid")
            verify(!item("packagePageLabel").parent.visible, "no paging row")
            verify(item("paymentChannelGrid").visible, "the channels still follow")
        }
    }
}
