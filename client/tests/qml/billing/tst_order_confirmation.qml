import QtQuick
import QtTest
import Zolte
import ZolteTest

// The order summary: the custom amount parser, the summary figures, the hint that says what is missing and
// in which order, the promo code rules, the consent, and the "purchase" the continue button sends.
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
        name: "OrderConfirmation"

        property var window: null
        property var c: null
        readonly property var basic: ({code: "p-100", currency: "CNY", name: "入门包", amount_minor: 10000,
                                       paid_points: 3000, gift_points: 600, eligible: true, validity_months: 12,
                                       pricing: {quote_key: "q-100"}})
        readonly property var promoted: ({code: "p-200", currency: "CNY", name: "特惠包", amount_minor: 8000,
                                          paid_points: 6000, gift_points: 0, eligible: true, validity_years: 1,
                                          pricing: {promotion_active: true, original_amount_minor: 10000,
                                                    promotion_allow_coupon: false, quote_key: "q-200"}})
        readonly property var custom: ({code: "custom-recharge", currency: "CNY", name: "自定义充值", custom: true,
                                        eligible: true, minimum_minor: 10000, points_per_yuan: 100, validity_months: 12,
                                        payment_channels: ["alipay", "wechat"],
                                        pricing: {quote_key: "q-custom", promotion_allow_coupon: false}})

        // Everything an order needs: purchases open, Alipay chosen, the terms accepted.
        function ready(selected) {
            backend.set("loggedIn", true)
            backend.set("walletReady", true)
            backend.set("purchaseEnabled", true)
            backend.set("alipay", true)
            backend.set("wechat", true)
            backend.set("channel", "alipay")
            backend.set("purchaseAgreementAccepted", true)
            backend.set("packages", [basic, promoted, custom])
            backend.set("selectedPackage", selected)
        }

        function show() {
            window = createTemporaryObject(hostComponent, root)
            tryCompare(window, "visible", true)
            settle(window)
            c = findChild(window.page, "billingFitCanvas")
            return c
        }

        function item(name) {
            const found = findChild(window.page, name)
            verify(found, name)
            return found
        }

        function text(name) {
            return item(name).text
        }

        function type(name, value) {
            const field = item(name)
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (let i = 0; i < value.length; ++i)
                keyClick(value[i])
            settle(window)
        }

        function test_parseCustomAmount_data() {
            return [
                {tag: "100", text: "100", minor: 10000, valid: true},
                {tag: "blanks around", text: " 100 ", minor: 10000, valid: true},
                {tag: "100.5", text: "100.5", minor: 10050, valid: true},
                {tag: "100.05", text: "100.05", minor: 10005, valid: true},
                {tag: "leading zero", text: "0100", minor: 10000, valid: true},
                {tag: "99.99", text: "99.99", minor: 9999, valid: false},
                {tag: "trailing point", text: "100.", minor: 0, valid: false},
                {tag: "no whole part", text: ".5", minor: 0, valid: false},
                {tag: "three decimals", text: "100.123", minor: 0, valid: false},
                {tag: "grouped", text: "1,000", minor: 0, valid: false},
                {tag: "empty", text: "", minor: 0, valid: false},
                {tag: "negative", text: "-100", minor: 0, valid: false},
                {tag: "full-width digits", text: "１００", minor: 0, valid: false},
                {tag: "largest exact amount", text: "90071992547409.91", minor: 9007199254740991, valid: true},
                {tag: "one minor unit beyond", text: "90071992547409.92", minor: 0, valid: false},
                {tag: "longer digit string", text: "9007199254740991000", minor: 0, valid: false}
            ]
        }

        function test_parseCustomAmount(data) {
            ready(custom)
            show()
            compare(c.parseCustomAmount(data.text), data.minor, "parsed")
            item("customRechargeAmount").text = data.text
            compare(c.customAmountMinor, data.minor, "customAmountMinor")
            compare(c.customAmountValid, data.valid, "customAmountValid")
        }

        function test_customMinimum_data() {
            return [
                {tag: "missing minimum counts 10000", minimum: undefined, text: "100", valid: true},
                {tag: "zero minimum counts 10000", minimum: 0, text: "99.99", valid: false},
                {tag: "a higher minimum", minimum: 20000, text: "150", valid: false}
            ]
        }

        function test_customMinimum(data) {
            const entry = Object.assign({}, custom)
            entry.minimum_minor = data.minimum
            ready(entry)
            show()
            item("customRechargeAmount").text = data.text
            compare(c.customAmountValid, data.valid)
        }

        function test_nothingSelected() {
            ready({})
            show()
            compare(text("orderPackageName"), "请选择套餐", "name")
            compare(text("orderCreditsTotal"), "—", "credits")
            compare(text("orderCreditsBreakdown"), "选择后查看积分构成", "breakdown")
            compare(text("orderValidity"), "—", "validity")
            verify(!item("orderDuration").visible, "no duration")
            compare(text("purchaseSummaryAmount"), "—", "total")
            compare(text("purchaseDisabledReason"), "请选择可购买的套餐", "hint")
            verify(!item("purchaseContinueButton").enabled, "button")
        }

        function test_notAPackage_data() {
            return [
                {tag: "another currency", change: {currency: "USD"}},
                {tag: "not eligible", change: {eligible: false}},
                {tag: "no price", change: {amount_minor: 0}},
                {tag: "price missing", change: {amount_minor: undefined}}
            ]
        }

        function test_notAPackage(data) {
            ready(Object.assign({}, basic, data.change))
            show()
            verify(!c.hasPackage, "no package")
            compare(text("orderPackageName"), "请选择套餐", "name")
            compare(text("purchaseSummaryAmount"), "—", "total")
        }

        // The credits come from the package: the summary shows them whether or not the wallet was read.
        function test_packageSummary_data() {
            return [
                {tag: "wallet read", walletReady: true},
                {tag: "wallet unread", walletReady: false}
            ]
        }

        function test_packageSummary(data) {
            ready(basic)
            backend.set("walletReady", data.walletReady)
            show()
            compare(text("orderPackageName"), "入门包", "name")
            compare(text("orderCreditsTotal"), "3,600 积分", "credits")
            compare(text("orderCreditsBreakdown"), "3,000 充值 + 600 赠送", "breakdown")
            compare(text("orderValidity"), "12 个月", "validity")
            compare(text("orderDuration"), "约 60 分钟", "duration")
            compare(text("purchaseSummaryAmount"), "¥100.00", "total")
            compare(text("orderOriginalPrice"), "", "no original price")
            compare(text("purchaseDisabledReason"), "", "nothing missing")
            verify(item("purchaseContinueButton").enabled, "can continue")
            compare(item("orderPackageName").textFormat, Text.PlainText, "service name as written")
        }

        function test_promotedSummary() {
            ready(promoted)
            show()
            compare(text("orderOriginalPrice"), "¥100.00", "original price")
            verify(item("orderOriginalPrice").struck, "struck out")
            compare(rig.unstruckTexts(window), [], "and drawn so")
            compare(text("purchaseSummaryAmount"), "¥80.00", "total")
            compare(text("orderValidity"), "12 个月", "validity from years")
        }

        function test_customSummary_data() {
            return [
                {tag: "100.5 at 100 a yuan", typed: "100.5", credits: "10,050 积分", breakdown: "10,050 充值 + 0 赠送",
                 total: "¥100.50", duration: "约 167.5 分钟", hint: ""},
                {tag: "empty", typed: "", credits: "—", breakdown: "选择后查看积分构成", total: "—", duration: "",
                 hint: "最低充值 ¥100"},
                {tag: "99.99", typed: "99.99", credits: "—", breakdown: "选择后查看积分构成", total: "—", duration: "",
                 hint: "最低充值 ¥100"}
            ]
        }

        function test_customSummary(data) {
            ready(custom)
            show()
            verify(c.customSelected, "custom")
            verify(item("customAmountRow").visible, "amount row")
            verify(!item("couponInputRow").visible, "no promo code")
            type("customRechargeAmount", data.typed)
            compare(text("orderCreditsTotal"), data.credits, "credits")
            compare(text("orderCreditsBreakdown"), data.breakdown, "breakdown")
            compare(text("purchaseSummaryAmount"), data.total, "total")
            compare(text("orderValidity"), "12 个月", "validity")
            compare(item("orderDuration").visible, data.duration !== "", "duration shown")
            if (data.duration !== "")
                compare(text("orderDuration"), data.duration, "duration")
            compare(text("purchaseDisabledReason"), data.hint, "hint")
            compare(item("purchaseContinueButton").enabled, data.hint === "", "button")
        }

        function test_submitHintOrder_data() {
            return [
                {tag: "1 busy first", set: {busy: true, preview: true, purchaseEnabled: false}, selected: "none",
                 hint: "正在创建订单，请稍候…"},
                {tag: "2 preview", set: {preview: true, purchaseEnabled: false}, selected: "none", hint: "界面预览不可支付"},
                {tag: "3 purchases closed", set: {purchaseEnabled: false}, selected: "none", hint: "积分购买暂未开放"},
                {tag: "4 no package", set: {channel: "", purchaseAgreementAccepted: false}, selected: "none",
                 hint: "请选择可购买的套餐"},
                {tag: "5 custom below the minimum", set: {channel: "", purchaseAgreementAccepted: false},
                 selected: "custom", hint: "最低充值 ¥100"},
                {tag: "6 no usable channel", set: {channel: "", purchaseAgreementAccepted: false}, selected: "basic",
                 hint: "请选择可用的支付方式"},
                {tag: "7 no consent", set: {purchaseAgreementAccepted: false}, selected: "basic",
                 hint: "请先阅读并同意积分购买协议"},
                {tag: "8 nothing missing", set: {}, selected: "basic", hint: ""}
            ]
        }

        function test_submitHintOrder(data) {
            ready(data.selected === "basic" ? basic : data.selected === "custom" ? custom : {})
            for (const key in data.set)
                backend.set(key, data.set[key])
            show()
            compare(c.submitHint, data.hint, "submitHint")
            compare(text("purchaseDisabledReason"), data.hint, "hint line")
            compare(item("purchaseContinueButton").enabled, data.hint === "", "continue")
        }

        function test_hintColour_data() {
            return [
                {tag: "usable channel", channel: "alipay", colour: "secondary"},
                {tag: "no channel", channel: "", colour: "warning"}
            ]
        }

        function test_hintColour(data) {
            ready(basic)
            backend.set("channel", data.channel)
            backend.set("currencyFeedback", "此币种下原套餐暂未开售，请重新选择套餐。")
            show()
            compare(text("purchaseDisabledReason"), "此币种下原套餐暂未开售，请重新选择套餐。", "the controller's note first")
            compare(item("purchaseDisabledReason").color, Tokens[data.colour], "colour")
            backend.set("currencyFeedback", "")
            compare(text("purchaseDisabledReason"), data.channel === "" ? "请选择可用的支付方式" : "", "then the hint")
        }

        function test_purchasePayload_data() {
            return [
                {tag: "package with a code as typed", selected: "basic", coupon: " spring10 ", amount: "",
                 sent: {coupon: " spring10 ", custom_amount_minor: 0}},
                {tag: "promotion without coupons", selected: "promoted", coupon: "SPRING", amount: "",
                 sent: {coupon: "", custom_amount_minor: 0}},
                {tag: "custom amount", selected: "custom", coupon: "", amount: "100.5",
                 sent: {coupon: "", custom_amount_minor: 10050}}
            ]
        }

        function test_purchasePayload(data) {
            ready(basic)
            show()
            // A code typed before a promoted package was selected stays in the field but is not sent.
            item("couponField").text = data.coupon
            backend.set("selectedPackage", data.selected === "basic" ? basic : data.selected === "promoted" ? promoted : custom)
            settle(window)
            if (data.amount !== "")
                type("customRechargeAmount", data.amount)
            mouseClick(item("purchaseContinueButton"))
            compare(backend.actionCount("purchase"), 1, "sent")
            compare(backend.lastArgs("purchase"), data.sent, "payload")
        }

        function test_couponField_data() {
            return [
                {tag: "allowed", selected: "basic", enabled: true, placeholder: "选填", name: "优惠码（选填）"},
                {tag: "promotion forbids it", selected: "promoted", enabled: false,
                 placeholder: "活动价不可叠加优惠码", name: "活动价不可叠加优惠码"},
                {tag: "promotion says nothing", selected: "promotedOpen", enabled: true, placeholder: "选填",
                 name: "优惠码（选填）"}
            ]
        }

        function test_couponField(data) {
            const open = Object.assign({}, promoted, {pricing: {promotion_active: true, original_amount_minor: 10000}})
            ready(data.selected === "basic" ? basic : data.selected === "promoted" ? promoted : open)
            show()
            const field = item("couponField")
            compare(field.enabled, data.enabled, "enabled")
            compare(field.placeholderText, data.placeholder, "placeholder")
            compare(field.Accessible.name, data.name, "accessible name")
            compare(c.couponAllowed, data.enabled, "couponAllowed")
        }

        // Why a promotion takes no code shows whole over the field while the pointer rests on it; an open field
        // shows no such tip.
        function test_couponHintOnHover_data() {
            return [
                {tag: "promotion forbids it", selected: "promoted", tip: true},
                {tag: "codes allowed", selected: "basic", tip: false}
            ]
        }

        function test_couponHintOnHover(data) {
            ready(data.selected === "basic" ? basic : promoted)
            show()
            const field = item("couponField")
            const tip = findChild(window, "couponHintTip")
            verify(tip, "the field's tooltip")
            mouseMove(field, field.width / 2, field.height / 2)
            if (!data.tip) {
                // The tip is asked for only while codes are refused: nothing is waiting to show.
                verify(!tip.visible, "no tip over an open field")
                return
            }
            tryCompare(tip, "opened", true, 30000, "the promotion code hint shows")
            compare(tip.text, "活动价不可叠加优惠码", "the whole hint")
            verify(!tip.contentItem.truncated, "shown whole")
            const shown = tip.contentItem.mapToItem(null, 0, 0, tip.contentItem.width, tip.contentItem.height)
            verify(shown.x >= 0 && shown.x + shown.width <= window.width && shown.y >= 0, "inside the window")
            mouseMove(field, -20, field.height / 2)
            tryCompare(tip, "visible", false)
        }

        // A shown tip goes with what it explains: when the package changes to one that takes codes, and when
        // the page is hidden under the pointer.
        function test_couponHintGoes_data() {
            return [
                {tag: "codes allowed again", step: function() { backend.set("selectedPackage", basic) }},
                {tag: "page hidden", step: function() { window.page.visible = false }}
            ]
        }

        function test_couponHintGoes(data) {
            ready(promoted)
            show()
            const field = item("couponField")
            const tip = findChild(window, "couponHintTip")
            mouseMove(field, field.width / 2, field.height / 2)
            tryCompare(tip, "opened", true, 30000, "the promotion code hint shows")
            data.step()
            tryCompare(tip, "visible", false)
        }

        function test_fieldsClear() {
            ready(custom)
            backend.set("currencies", ["CNY", "USD"])
            show()
            type("customRechargeAmount", "150")
            backend.set("selectedPackage", custom)
            settle(window)
            compare(text("customRechargeAmount"), "150", "the same custom entry keeps the amount")
            backend.set("selectedPackage", basic)
            settle(window)
            compare(text("customRechargeAmount"), "", "another package clears the amount")
            item("couponField").text = "SPRING"
            backend.set("selectedPackage", promoted)
            settle(window)
            compare(text("couponField"), "SPRING", "a package change keeps the code")
            backend.set("selectedPackage", custom)
            item("customRechargeAmount").text = "200"
            backend.set("currency", "USD")
            settle(window)
            compare(text("customRechargeAmount"), "", "the currency clears the amount")
            compare(text("couponField"), "", "and the code")
        }

        function test_usd() {
            ready({code: "u-10", currency: "USD", name: "USD 10", amount_minor: 1000, paid_points: 7000,
                   eligible: true, usdt_eligible: true})
            backend.set("currency", "USD")
            backend.set("usdt", true)
            backend.set("channel", "usdt")
            show()
            compare(text("purchaseContinueButton"), "生成付款单", "button")
            verify(item("quoteNotes").visible, "quote note")
            compare(text("quoteNotes"), "1 USD = 1 USDT · 准确应到账数量见付款单", "note")
            compare(text("purchaseSummaryAmount"), "US$10.00", "total")
            verify(item("purchaseContinueButton").enabled, "can continue")
        }

        function test_cnyKeepsTheQuoteNoteHeight() {
            ready(basic)
            show()
            const note = item("quoteNotes")
            verify(!note.visible, "hidden in CNY")
            verify(note.parent.height > 0, "its height kept")
            compare(note.parent.height, note.implicitHeight, "the note's own height")
            compare(text("purchaseContinueButton"), "去支付", "button")
        }

        function test_busy() {
            ready(custom)
            backend.set("busy", true)
            show()
            compare(text("purchaseContinueButton"), "正在创建订单…", "button text")
            verify(!item("purchaseContinueButton").enabled, "button")
            verify(!item("customRechargeAmount").enabled, "amount")
            verify(!item("purchaseAgreementConsent").enabled, "consent")
            verify(item("purchaseAgreementLink").enabled, "the terms stay readable")
            mouseClick(item("purchaseAgreementLink"))
            compare(backend.lastArgs("legal"), {key: "billing"}, "terms asked")
        }

        function test_consentFollowsTheController() {
            ready(basic)
            backend.set("purchaseAgreementAccepted", false)
            show()
            const box = item("purchaseAgreementConsent")
            verify(!box.checked, "unchecked")
            compare(box.Accessible.name, "同意积分购买协议", "accessible name")
            mouseClick(box)
            compare(backend.lastArgs("purchaseAgreement"), {accepted: true}, "consent asked")
            verify(!box.checked, "the box waits for the controller")
            backend.set("purchaseAgreementAccepted", true)
            verify(box.checked, "checked once accepted")
            mouseClick(box)
            compare(backend.lastArgs("purchaseAgreement"), {accepted: false}, "withdrawal asked")
            backend.set("purchaseAgreementAccepted", false)
            verify(!box.checked, "unchecked again")
        }
    }
}
