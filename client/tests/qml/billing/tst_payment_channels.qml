import QtQuick
import QtTest
import Zolte
import ZolteTest

// The payment channels: which channels the currency offers, when each can be chosen and why not, the
// chosen one following the controller's `channel`, and the choice sent to the controller.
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
        name: "PaymentChannels"

        property var window: null

        function setUp() {
            backend.set("loggedIn", true)
            backend.set("purchaseEnabled", true)
            backend.set("alipay", true)
            backend.set("wechat", true)
            backend.set("usdt", true)
        }

        function show() {
            window = createTemporaryObject(hostComponent, root)
            tryCompare(window, "visible", true)
            settle(window)
            return findChild(window.page, "billingFitCanvas")
        }

        function button(name) {
            return findChild(window.page, name)
        }

        function reason(name) {
            return findChild(button(name), "channelReason").text
        }

        function test_usdOffersOneButtonInTheLeftHalf() {
            backend.set("currency", "USD")
            show()
            const grid = button("paymentChannelGrid")
            const usdt = button("gatepayChannel")
            verify(usdt, "USDT button")
            verify(!button("alipayChannel") && !button("wechatChannel"), "no CNY channels")
            compare(grid.columns, 2, "two columns")
            compare(usdt.x, 0, "left")
            fuzzyCompare(usdt.width, (grid.width - grid.columnSpacing) / 2, 1, "half the width")
            compare(reason("gatepayChannel"), "USDT 付款单", "usable")
            compare(usdt.Accessible.name, "USDT，USDT 付款单", "accessible name")
        }

        function test_cnyOffersAlipayThenWeChat() {
            show()
            const alipay = button("alipayChannel")
            const wechat = button("wechatChannel")
            verify(alipay.x < wechat.x, "Alipay first")
            fuzzyCompare(alipay.width, wechat.width, 1, "equal columns")
            verify(!button("gatepayChannel"), "no USDT in CNY")
            compare(alipay.Accessible.name, "支付宝，支付宝收银台", "accessible name without spaces")
            compare(wechat.Accessible.name, "微信支付，微信扫码支付", "WeChat")
            compare(alipay.Accessible.role, Accessible.RadioButton, "radio button")
        }

        function test_usability_data() {
            return [
                {tag: "purchases closed", set: {purchaseEnabled: false}, selected: {},
                 alipay: [false, "暂未开放"], wechat: [false, "暂未开放"]},
                {tag: "preview", set: {preview: true}, selected: {},
                 alipay: [false, "暂不可用"], wechat: [false, "暂不可用"]},
                {tag: "Alipay not offered", set: {alipay: false}, selected: {},
                 alipay: [false, "暂不可用"], wechat: [true, "微信扫码支付"]},
                {tag: "package for WeChat only", set: {}, selected: {code: "p-300", payment_channels: ["wechat"]},
                 alipay: [false, "暂不可用"], wechat: [true, "微信扫码支付"]},
                {tag: "no package: the flags alone", set: {}, selected: {},
                 alipay: [true, "支付宝收银台"], wechat: [true, "微信扫码支付"]}
            ]
        }

        function test_usability(data) {
            for (const key in data.set)
                backend.set(key, data.set[key])
            backend.set("selectedPackage", data.selected)
            const c = show()
            for (const name of ["alipay", "wechat"]) {
                const b = button(name + "Channel")
                compare(b.usable, data[name][0], name + " usable")
                compare(b.enabled, data[name][0], name + " enabled")
                compare(reason(name + "Channel"), data[name][1], name + " reason")
                compare(c.channelEnabled(name), data[name][0], name + " channelEnabled")
                const icon = findChild(b, "channelIconImage").parent
                compare(icon.opacity, data[name][0] ? 1 : 0.45, name + " icon")
            }
        }

        function test_usdtEligibility_data() {
            return [
                {tag: "not eligible", selected: {code: "u-10", usdt_eligible: false}, usable: false, reason: "暂不可用"},
                {tag: "field missing", selected: {code: "u-10"}, usable: false, reason: "暂不可用"},
                {tag: "no package selected", selected: {}, usable: true, reason: "USDT 付款单"},
                {tag: "eligible", selected: {code: "u-10", usdt_eligible: true}, usable: true, reason: "USDT 付款单"}
            ]
        }

        function test_usdtEligibility(data) {
            backend.set("currency", "USD")
            backend.set("selectedPackage", data.selected)
            const c = show()
            compare(c.usdtUsable, data.usable, "usable")
            compare(reason("gatepayChannel"), data.reason, "reason")
        }

        function test_chosenFollowsTheController_data() {
            return [
                {tag: "Alipay in CNY", currency: "CNY", channel: "alipay", chosen: "alipayChannel", usable: true},
                {tag: "Alipay while USD is shown", currency: "USD", channel: "alipay", chosen: "", usable: false},
                {tag: "unknown key", currency: "CNY", channel: "paypal", chosen: "", usable: false},
                {tag: "nothing chosen", currency: "CNY", channel: "", chosen: "", usable: false}
            ]
        }

        function test_chosenFollowsTheController(data) {
            backend.set("currency", data.currency)
            backend.set("channel", data.channel)
            const c = show()
            compare(c.channelUsable, data.usable, "channelUsable")
            for (const name of ["alipayChannel", "wechatChannel", "gatepayChannel"]) {
                const b = button(name)
                if (b)
                    compare(b.chosen, name === data.chosen, name + " chosen")
            }
        }

        function test_unusableChoiceIsNotShownChosen() {
            backend.set("channel", "wechat")
            backend.set("wechat", false)
            show()
            verify(!button("wechatChannel").chosen, "a chosen channel that cannot be used")
        }

        function test_busyDisablesButKeepsTheChoice() {
            backend.set("channel", "alipay")
            backend.set("busy", true)
            show()
            const alipay = button("alipayChannel")
            verify(!alipay.enabled && !button("wechatChannel").enabled, "disabled")
            verify(alipay.chosen, "still chosen")
            compare(alipay.background.color, Tokens.selectedSurface, "chosen look")
        }

        function test_clickSendsTheChoice() {
            backend.set("channel", "alipay")
            show()
            mouseClick(button("wechatChannel"))
            compare(backend.lastArgs("channel"), {channel: "wechat"}, "WeChat asked")
            mouseClick(button("alipayChannel"))
            compare(backend.actionCount("channel"), 2, "also when already chosen")
            compare(backend.lastArgs("channel"), {channel: "alipay"}, "Alipay asked")
            backend.set("wechat", false)
            mouseClick(button("wechatChannel"))
            compare(backend.actionCount("channel"), 2, "an unusable channel sends nothing")
        }

        function test_currencyChangeRebuildsTheGrid() {
            show()
            verify(button("alipayChannel"), "CNY channels")
            backend.set("currency", "USD")
            settle(window)
            verify(button("gatepayChannel"), "USDT")
            verify(!button("alipayChannel"), "CNY channels gone")
        }
    }
}
