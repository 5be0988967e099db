import QtQuick
import QtTest
import Zolte

// The payment content of the dialog hub: by phase and channel, with or without a code, a cashier link and
// a blocked checkout, what the card, the buttons, the countdown and the notices show; what each button
// sends; the locked USDT amount, the order's money and package; the compact sizes below 700 pixels.
Item {
    id: root

    DialogTestCase {
        name: "PaymentDialog"

        readonly property string code: "weixin://wxpay/bizpayurl?pr=AbC 1&x=%2F/é"
        readonly property string cashier: "https://localhost/gateway.do?order=o-1"
        readonly property string defaultNotice: "关闭此窗口不取消订单，可在支付订单中继续支付。支付结果以平台核验为准。"
        readonly property string queryNotice: "关闭此窗口不取消订单，请在支付订单中查询结果。"
        readonly property var buttonNames: ["paymentQueryButton", "paymentCopyLink", "paymentContinueButton"]

        function order(channel, extra) {
            const value = {id: "o-1", channel: channel, currency: channel === "usdt" ? "USD" : "CNY",
                           amount_minor: 1990, package_code: "p-100", package_name: "基础套餐", paid_points: 100,
                           gift_points: 20}
            for (const key in (extra || {}))
                value[key] = extra[key]
            return value
        }

        // Opens the payment of an order of `channel` in `phase` with the extra view keys of `state`.
        function pay(channel, phase, state, height) {
            const keys = {order: channel ? order(channel) : {}, paymentPhase: phase, remainingSeconds: 300,
                          checkoutBlocked: false}
            for (const key in (state || {}))
                keys[key] = state[key]
            return show("payment", keys, 1280, height || 800)
        }

        function test_phases_and_channels_data() {
            const wechat = {checkoutCode: code}
            const alipay = {checkoutUrl: cashier}
            return [
                {tag: "wechat pending with a code", channel: "wechat", phase: "pending", state: wechat,
                 title: "微信扫码支付", side: 208, image: true, buttons: ["查询支付结果"], countdown: true,
                 status: "请使用微信扫一扫完成付款。", notice: defaultNotice, primary: false},
                {tag: "wechat pending without a code", channel: "wechat", phase: "pending", state: {},
                 title: "微信扫码支付", side: 208, glyph: "…", buttons: ["查询支付结果", "重试支付"], countdown: true,
                 status: "请使用微信扫一扫完成付款。", notice: defaultNotice, primary: false},
                {tag: "wechat pending blocked", channel: "wechat", phase: "pending",
                 state: {checkoutCode: code, checkoutBlocked: true}, title: "微信扫码支付", side: 208, glyph: "…",
                 buttons: ["查询支付结果"], countdown: true, status: "请使用微信扫一扫完成付款。", notice: defaultNotice,
                 primary: false},
                {tag: "wechat preparing", channel: "wechat", phase: "preparing", state: {}, title: "正在准备支付",
                 side: 208, glyph: "…", buttons: ["查询支付结果"], status: "正在获取支付信息，请稍候…",
                 notice: defaultNotice},
                {tag: "wechat paid", channel: "wechat", phase: "paid", state: wechat, title: "支付成功", side: 96,
                 glyph: "✓", glyphSize: 52, buttons: ["完成"], status: "支付已确认，积分以服务端入账结果为准。"},
                {tag: "wechat credited", channel: "wechat", phase: "credited", state: {}, title: "积分已到账", side: 96,
                 glyph: "✓", glyphSize: 52, buttons: ["完成"], status: "支付已确认，积分以服务端入账结果为准。"},
                {tag: "wechat closed", channel: "wechat", phase: "closed", state: {}, title: "订单已关闭", side: 96,
                 glyph: "—", buttons: ["重新充值"], status: "本次订单已关闭，可重新发起充值。"},
                {tag: "wechat unknown", channel: "wechat", phase: "unknown", state: {}, title: "暂未确认支付结果",
                 side: 96, glyph: "?", buttons: ["查询支付结果"], status: "支付结果暂未确认，请查询订单状态后重试。",
                 warning: true, notice: queryNotice},
                {tag: "wechat disabled", channel: "wechat", phase: "disabled", state: {}, title: "支付方式暂不可用",
                 side: 96, glyph: "暂停", glyphSize: 24, buttons: ["查询支付结果"],
                 status: "该支付方式暂不可用，已有支付仍可查询结果。", notice: queryNotice},
                {tag: "wechat verifying", channel: "wechat", phase: "verifying", state: {checkoutBlocked: true},
                 title: "正在确认支付结果", side: 96, glyph: "…", buttons: ["查询支付结果"],
                 status: "付款时间已结束，正在核实订单状态。", notice: queryNotice},
                {tag: "wechat closing", channel: "wechat", phase: "closing", state: {}, title: "正在关闭订单", side: 96,
                 glyph: "…", buttons: ["查询支付结果"], status: "正在关闭订单，支付结果仍在核验，请勿重复付款。",
                 notice: "关闭此窗口不会中断核验，可在支付订单中查询结果。"},
                {tag: "wechat manual review", channel: "wechat", phase: "manual_review", state: wechat,
                 title: "微信扫码支付", side: 96, glyph: "…", buttons: ["查询支付结果"], status: "请使用微信扫一扫完成付款。",
                 notice: defaultNotice},
                {tag: "alipay pending with a link", channel: "alipay", phase: "pending", state: alipay,
                 title: "支付宝支付", cashier: "支付宝收银台", buttons: ["查询支付结果", "复制付款链接", "重新打开收银台"],
                 countdown: true, status: "请在浏览器中的支付宝收银台完成付款。", notice: defaultNotice, primary: false},
                {tag: "alipay pending without a link", channel: "alipay", phase: "pending", state: {},
                 title: "支付宝支付", cashier: "支付宝收银台", buttons: ["查询支付结果", "重试支付"], countdown: true,
                 status: "请在浏览器中的支付宝收银台完成付款。", notice: defaultNotice, primary: false},
                {tag: "alipay pending with feedback", channel: "alipay", phase: "pending",
                 state: {checkoutUrl: cashier, paymentFeedback: "浏览器未打开，订单已保留。可重试或复制付款链接。"},
                 title: "支付宝支付", cashier: "支付宝收银台", buttons: ["查询支付结果", "复制付款链接", "重新打开收银台"],
                 countdown: true, status: "浏览器未打开，订单已保留。可重试或复制付款链接。", notice: defaultNotice,
                 primary: false},
                {tag: "alipay unknown with feedback", channel: "alipay", phase: "unknown",
                 state: {paymentFeedback: "支付地址无效，请查询订单状态", checkoutBlocked: true}, title: "暂未确认支付结果",
                 cashier: "支付宝收银台", buttons: ["查询支付结果"], status: "支付结果暂未确认，请查询订单状态后重试。",
                 warning: true, feedback: "支付地址无效，请查询订单状态", notice: queryNotice},
                {tag: "alipay paid", channel: "alipay", phase: "paid", state: {}, title: "支付成功",
                 cashier: "✓ 支付已确认", success: true, buttons: ["完成"], status: "支付已确认，积分以服务端入账结果为准。"},
                {tag: "alipay closed", channel: "alipay", phase: "closed", state: {}, title: "订单已关闭", cashier: "订单已关闭",
                 buttons: ["重新充值"], status: "本次订单已关闭，可重新发起充值。"},
                {tag: "alipay preparing", channel: "alipay", phase: "preparing", state: {}, title: "正在准备支付",
                 cashier: "正在获取收银台…", buttons: ["查询支付结果"], status: "正在获取支付信息，请稍候…",
                 notice: defaultNotice},
                {tag: "alipay closing", channel: "alipay", phase: "closing", state: {}, title: "正在关闭订单",
                 cashier: "订单关闭中", buttons: ["查询支付结果"], status: "正在关闭订单，支付结果仍在核验，请勿重复付款。",
                 notice: "关闭此窗口不会中断核验，可在支付订单中查询结果。"},
                {tag: "gate pay pending with a link", channel: "usdt", phase: "pending", state: alipay,
                 title: "Gate Pay 支付", cashier: "Gate Pay 官方收银台", buttons: ["查询支付结果", "重新打开收银台"],
                 countdown: true, status: "请在浏览器中的 Gate Pay 官方收银台完成付款，以本订单锁定的 USDT 金额为准。",
                 notice: defaultNotice, primary: false},
                {tag: "gate pay manual review", channel: "usdt", phase: "manual_review", state: {},
                 title: "Gate Pay 支付", cashier: "Gate Pay 官方收银台", buttons: ["查询支付结果"],
                 status: "请在浏览器中的 Gate Pay 官方收银台完成付款，以本订单锁定的 USDT 金额为准。", notice: defaultNotice},
                {tag: "no order", channel: "", phase: "pending", state: {}, title: "支付宝支付", cashier: "支付宝收银台",
                 buttons: ["查询支付结果", "重试支付"], countdown: true, status: "请在浏览器中的支付宝收银台完成付款。",
                 notice: defaultNotice, primary: false}
            ]
        }

        function test_phases_and_channels(data) {
            pay(data.channel, data.phase, data.state)
            compare(item("dialogTitle").text, data.title)
            const card = item("paymentQrCard")
            compare(card.visible, data.side !== undefined)
            if (card.visible) {
                compare(card.width, data.side)
                compare(card.height, data.side)
                compare(card.radius, 16)
                compare(String(card.color), data.image ? "#ffffff" : String(Tokens.soft))
                compare(item("paymentQrImage").visible, !!data.image)
                compare(item("paymentQrGlyph").visible, !data.image)
                if (!data.image) {
                    const glyph = item("paymentQrGlyph")
                    compare(glyph.text, data.glyph)
                    compare(glyph.font.pixelSize, data.glyphSize || 52)
                    compare(String(glyph.color), String(data.glyph === "✓" ? Tokens.success : Tokens.brand))
                }
            }
            compare(item("paymentCashierCard").visible, data.cashier !== undefined)
            if (data.cashier !== undefined) {
                compare(item("paymentCashierText").text, data.cashier)
                compare(String(item("paymentCashierText").color), String(data.success ? Tokens.success : Tokens.brand))
            }
            compare(buttonTexts(buttonNames), data.buttons)
            compare(item("paymentQueryButton").primary, data.primary === undefined ? true : data.primary)
            compare(item("paymentCountdown").visible, !!data.countdown)
            compare(item("paymentStatusDescription").text, data.status)
            compare(String(item("paymentStatusDescription").color), String(data.warning ? Tokens.warning : Tokens.secondary))
            compare(item("paymentFeedback").visible, data.feedback !== undefined)
            if (data.feedback !== undefined)
                compare(item("paymentFeedback").text, data.feedback)
            compare(item("paymentWindowNotice").visible, data.notice !== undefined)
            if (data.notice !== undefined)
                compare(item("paymentWindowNotice").text, data.notice)
        }

        function test_buttons_share_the_row() {
            pay("alipay", "pending", {checkoutUrl: cashier})
            const widths = buttonNames.map(name => item(name).width)
            verify(Math.abs(widths[0] - widths[1]) <= 1 && Math.abs(widths[1] - widths[2]) <= 1, String(widths))
            compare(widths[0] + widths[1] + widths[2] + 20, hub.frame.width)
            verify(item("paymentContinueButton").primary)
        }

        function test_first_button_sends_data() {
            return [
                {tag: "paid: close", phase: "paid", action: "closeModal", args: {id: "o-1"}},
                {tag: "credited: close", phase: "credited", action: "closeModal", args: {id: "o-1"}},
                {tag: "closed: new top-up", phase: "closed", action: "retryRecharge", args: {id: "o-1"}},
                {tag: "pending: query", phase: "pending", action: "queryOrder", args: {id: "o-1"}},
                {tag: "unknown: query", phase: "unknown", action: "queryOrder", args: {id: "o-1"}},
                {tag: "a number id as text", phase: "pending", id: 42, action: "queryOrder", args: {id: "42"}},
                {tag: "no order", phase: "verifying", noOrder: true, action: "queryOrder", args: {id: ""}}
            ]
        }

        function test_first_button_sends(data) {
            const extra = data.id !== undefined ? {order: order("wechat", {id: data.id})} : {}
            if (data.noOrder)
                extra.order = {}
            pay("wechat", data.phase, extra)
            mouseClick(item("paymentQueryButton"))
            compare(backend.actionNames(), [data.action])
            compare(backend.lastArgs(data.action), data.args)
        }

        function test_continue_and_copy_send_data() {
            return [
                {tag: "alipay reopens the cashier", channel: "alipay", state: {checkoutUrl: "https://localhost/pay"},
                 button: "paymentContinueButton", action: "openCashier"},
                {tag: "gate pay reopens the cashier", channel: "usdt", state: {checkoutUrl: "https://localhost/pay"},
                 button: "paymentContinueButton", action: "openCashier"},
                {tag: "alipay without a link retries", channel: "alipay", state: {}, button: "paymentContinueButton",
                 action: "checkout"},
                {tag: "wechat without a code retries", channel: "wechat", state: {checkoutUrl: "https://localhost/pay"},
                 button: "paymentContinueButton", action: "checkout"},
                {tag: "alipay copies the link", channel: "alipay", state: {checkoutUrl: "https://localhost/pay"},
                 button: "paymentCopyLink", action: "copyCashier"}
            ]
        }

        function test_continue_and_copy_send(data) {
            pay(data.channel, "pending", data.state)
            mouseClick(item(data.button))
            compare(backend.actionNames(), [data.action])
            compare(backend.lastArgs(data.action), {})
        }

        function test_busy_disables_every_button() {
            pay("alipay", "pending", {checkoutUrl: cashier, busy: true})
            for (const name of buttonNames) {
                verify(item(name).visible, name)
                compare(item(name).enabled, false, name)
            }
            backend.set("busy", false)
            backend.set("checkoutBlocked", true)
            verify(item("paymentQueryButton").enabled, "a blocked checkout may still be queried")
            compare(item("paymentCopyLink").enabled, false)
            compare(item("paymentContinueButton").enabled, false)
        }

        function test_query_running() {
            pay("wechat", "pending", {checkoutCode: code, paymentQueryBusy: true})
            compare(item("paymentQueryButton").text, "正在查询…")
            compare(item("paymentQueryButton").enabled, false)
            backend.set("paymentQueryBusy", false)
            compare(item("paymentQueryButton").text, "查询支付结果")
            verify(item("paymentQueryButton").enabled)
        }

        function test_locked_quote_data() {
            return [
                {tag: "12.345", quote: {amount: "12.345"}, shown: "12.345 USDT"},
                {tag: "a whole number", quote: {amount: "12"}, shown: "12 USDT"},
                {tag: "leading zeros", quote: {amount: "007.5"}, shown: "007.5 USDT"},
                {tag: "a number", quote: {amount: 9.5}, shown: "9.5 USDT"},
                {tag: "0.000", quote: {amount: "0.000"}, shown: "应付金额待确认"},
                {tag: "letters", quote: {amount: "12.3a"}, shown: "应付金额待确认"},
                {tag: "a trailing point", quote: {amount: "12."}, shown: "应付金额待确认"},
                {tag: "a leading point", quote: {amount: ".5"}, shown: "应付金额待确认"},
                {tag: "negative", quote: {amount: "-1.5"}, shown: "应付金额待确认"},
                {tag: "an exponent", quote: {amount: "1e3"}, shown: "应付金额待确认"},
                {tag: "a line feed", quote: {amount: "1.5\n"}, shown: "应付金额待确认"},
                {tag: "none at all", quote: {}, shown: "应付金额待确认"},
                {tag: "the order's quote", quote: {}, orderQuote: {amount: "3.210"}, shown: "3.210 USDT"},
                {tag: "an empty amount takes the order's", quote: {amount: ""}, orderQuote: {amount: "3.210"},
                 shown: "3.210 USDT"},
                {tag: "the checkout's quote wins", quote: {amount: "4.000"}, orderQuote: {amount: "3.210"},
                 shown: "4.000 USDT"}
            ]
        }

        function test_locked_quote(data) {
            const extra = data.orderQuote ? {usdt_quote: data.orderQuote} : {}
            pay("usdt", "pending", {order: order("usdt", extra), checkoutQuote: data.quote, checkoutCurrency: "USD"})
            compare(item("paymentAmount").text, data.shown)
            compare(item("paymentAmount").font.pixelSize, 32)
            verify(item("paymentOrderTotal").visible)
            compare(item("paymentOrderTotal").text, "订单金额 US$19.90 · 应付 USDT 以付款单为准")
            compare(item("paymentCopyLink").visible, false, "Gate Pay never copies")
        }

        function test_order_money_data() {
            return [
                {tag: "CNY", order: {amount_minor: 1990}, currency: "CNY", shown: "¥19.90"},
                {tag: "USD by the checkout", order: {amount_minor: 1990, currency: "CNY"}, currency: "USD",
                 shown: "US$19.90"},
                {tag: "USD by the order", order: {amount_minor: 500, currency: "USD"}, currency: "", shown: "US$5.00"},
                {tag: "missing amount", order: {amount_minor: undefined}, currency: "CNY", shown: "¥0.00"},
                {tag: "amount that is no number", order: {amount_minor: "abc"}, currency: "CNY", shown: "¥0.00"}
            ]
        }

        function test_order_money(data) {
            pay("alipay", "pending", {order: order("alipay", data.order), checkoutCurrency: data.currency})
            compare(item("paymentAmount").text, data.shown)
            compare(item("paymentOrderTotal").visible, false)
        }

        function test_no_order_shows_no_amount() {
            pay("", "pending")
            compare(item("paymentAmount").text, "")
            compare(item("paymentOrderNumber").text, "")
            compare(item("paymentValidity").visible, false)
        }

        function test_package_line_data() {
            return [
                {tag: "the order's name", order: {}, packages: [], line: "基础套餐 · 100 实付积分 + 20 赠送积分"},
                {tag: "the package's current name", order: {}, packages: [{code: "p-100", name: "旧名"},
                 {code: "p-200", name: "高级"}, {code: "p-100", name: "新名"}], line: "新名 · 100 实付积分 + 20 赠送积分"},
                {tag: "no name", order: {package_name: "", paid_points: undefined, gift_points: undefined},
                 packages: [], line: "积分套餐 · 0 实付积分 + 0 赠送积分"}
            ]
        }

        function test_package_line(data) {
            pay("wechat", "pending", {order: order("wechat", data.order), packages: data.packages})
            compare(item("paymentPackageSummary").text, data.line)
            compare(item("paymentPackageSummary").font.pixelSize, 13)
        }

        function test_validity_and_order_number_data() {
            return [
                {tag: "12 months", order: {validity_months: 12}, validity: "积分有效期：12 个月（自付款起）"},
                {tag: "0 months", order: {validity_months: 0}, validity: "积分有效期：0 个月（自付款起）"},
                {tag: "no key", order: {}, validity: null}
            ]
        }

        function test_validity_and_order_number(data) {
            pay("alipay", "pending", {order: order("alipay", data.order)})
            compare(item("paymentValidity").visible, data.validity !== null)
            if (data.validity !== null)
                compare(item("paymentValidity").text, data.validity)
            compare(item("paymentOrderNumber").text, "订单号：o-1")
            compare(item("paymentOrderNumber").elide, Text.ElideMiddle)
            compare(item("paymentOrderNumber").Accessible.name, "订单号：o-1")
        }

        function test_countdown_data() {
            return [
                {tag: "61 s", seconds: 61, text: "剩余 01:01", warning: false},
                {tag: "60 s", seconds: 60, text: "剩余 01:00", warning: true},
                {tag: "resumed", seconds: 900, resumed: true, text: "已恢复待支付订单 · 剩余 15:00", warning: false}
            ]
        }

        function test_countdown(data) {
            pay("wechat", "pending", {checkoutCode: code, remainingSeconds: data.seconds, paymentResumed: !!data.resumed})
            compare(item("paymentCountdown").text, data.text)
            compare(String(item("paymentCountdown").color), String(data.warning ? Tokens.warning : Tokens.brand))
        }

        function test_expiry_turns_the_code_into_a_glyph() {
            pay("wechat", "pending", {checkoutCode: code})
            verify(item("paymentQrImage").visible)
            backend.set("checkoutBlocked", true)
            backend.set("checkoutCode", "")
            backend.set("paymentPhase", "verifying")
            backend.set("remainingSeconds", 0)
            compare(item("paymentQrCard").width, 96)
            compare(item("paymentQrGlyph").text, "…")
            compare(item("paymentCountdown").visible, false)
            compare(buttonTexts(buttonNames), ["查询支付结果"])
        }

        function test_qr_image_source() {
            pay("wechat", "pending", {checkoutCode: code})
            const image = item("paymentQrImage")
            const source = String(image.source)
            verify(source.startsWith("image://qr/"), source)
            compare(decodeURIComponent(source.slice("image://qr/".length)), code, "the provider decodes the code")
            compare(image.cache, false)
            compare(image.fillMode, Image.PreserveAspectFit)
            compare(image.width, 208 - 24)
            tryCompare(image, "status", Image.Ready)
            backend.set("checkoutBlocked", true)
            compare(String(image.source), "", "no code once the order cannot be paid")
        }

        function test_window_height_sizes_data() {
            return [
                {tag: "699 high: compact", height: 699, side: 176, button: 36, spacing: 6, padding: 18, cashier: 60},
                {tag: "700 high", height: 700, side: 208, button: 40, spacing: 8, padding: 20, cashier: 80}
            ]
        }

        function test_window_height_sizes(data) {
            pay("wechat", "pending", {checkoutCode: code}, data.height)
            compare(item("paymentQrCard").width, data.side)
            compare(item("paymentQueryButton").height, data.button)
            compare(item("paymentContent").spacing, data.spacing)
            compare(hub.contentPadding, data.padding)
            backend.set("order", order("alipay"))
            compare(item("paymentCashierCard").height, data.cashier)
            compare(item("paymentContinueButton").height, data.button)
        }

        function test_everything_fits_the_dialog_data() {
            return [
                {tag: "wechat at 640", channel: "wechat", height: 640, state: {checkoutCode: code}},
                {tag: "wechat at 800", channel: "wechat", height: 800, state: {checkoutCode: code, paymentResumed: true}},
                {tag: "gate pay at 640", channel: "usdt", height: 640, state: {checkoutUrl: cashier}}
            ]
        }

        function test_everything_fits_the_dialog(data) {
            const extra = {validity_months: 12}
            data.state.order = order(data.channel, extra)
            pay(data.channel, "pending", data.state, data.height)
            const button = item("paymentQueryButton")
            const bottom = button.mapToItem(hub.frame, 0, button.height).y
            verify(bottom <= item("modalFeedback").y, "the buttons end above the feedback line: " + bottom)
        }

        function test_feedback_is_plain_text() {
            const markup = "<b>支付</b><img src=\"https://example.com/x.png\">失败"
            pay("alipay", "unknown", {paymentFeedback: markup})
            const line = item("paymentFeedback")
            compare(line.text, markup)
            fuzzyCompare(line.contentWidth, Math.min(plainWidth(line), line.width), 1)
            backend.set("paymentPhase", "pending")
            const status = item("paymentStatusDescription")
            compare(status.text, markup)
            fuzzyCompare(status.contentWidth, Math.min(plainWidth(status), status.width), 1)
        }
    }
}
