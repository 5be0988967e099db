import QtQuick
import QtTest
import Zolte

// The wallet transfer view of the payment dialog: payment is offered only for wallet data that pass the
// format checks, its QR code holds the address alone, the state texts and glyphs by phase, the countdown
// colour, the buttons and what they send, and the compact and small sizes.
Item {
    id: root

    DialogTestCase {
        name: "WalletView"

        readonly property string address: "TXYZopqrstuvwxyz123456789ABCDEFGHJ"
        readonly property var payable: ["walletAddressQrImage", "walletQrCaption", "walletCopyAmount", "walletAddressBlock",
                                        "walletWarningBox"]

        function wallet(member, value) {
            const data = {mode: "gate_wallet", chain: "TRX", address: address, base_amount: "10.000",
                          discount_amount: "0.012", amount: "9.988"}
            if (member !== undefined)
                data[member] = value
            return data
        }

        // Opens a wallet transfer in `phase` with the wallet data `data` and the extra keys of `state`.
        function transfer(data, phase, state, height) {
            const keys = {order: {id: "o-7", channel: "usdt", currency: "USD", package_name: "标准套餐"},
                          checkoutWallet: data, paymentPhase: phase, remainingSeconds: 600, checkoutBlocked: false}
            for (const key in (state || {}))
                keys[key] = state[key]
            show("payment", keys, 1280, height || 800)
            verify(item("walletContent").visible)
            return item("walletContent")
        }

        function test_format_checks_data() {
            return [
                {tag: "valid", data: wallet(), payable: true, amount: "9.988"},
                {tag: "leading zeros", data: wallet("amount", "012.345"), payable: true, amount: "012.345"},
                {tag: "amount 0.000", data: wallet("amount", "0.000"), payable: false, amount: "—"},
                {tag: "amount of two decimals", data: wallet("amount", "12.34"), payable: false, amount: "—"},
                {tag: "amount of four decimals", data: wallet("amount", "12.3456"), payable: false, amount: "—"},
                {tag: "amount missing", data: wallet("amount", undefined), payable: false, amount: "—"},
                {tag: "amount with a line feed", data: wallet("amount", "9.988\n"), payable: false, amount: "—"},
                {tag: "base of two decimals", data: wallet("base_amount", "10.00"), payable: false, amount: "9.988"},
                {tag: "discount of four decimals", data: wallet("discount_amount", "0.0120"), payable: false,
                 amount: "9.988"},
                {tag: "address of 33", data: wallet("address", address.slice(0, 33)), payable: false, amount: "9.988"},
                {tag: "address of 35", data: wallet("address", address + "K"), payable: false, amount: "9.988"},
                {tag: "address with another letter", data: wallet("address", "A" + address.slice(1)), payable: false,
                 amount: "9.988"},
                {tag: "address with 0", data: wallet("address", address.slice(0, 33) + "0"), payable: false,
                 amount: "9.988"},
                {tag: "address with O", data: wallet("address", address.slice(0, 33) + "O"), payable: false,
                 amount: "9.988"},
                {tag: "address with I", data: wallet("address", address.slice(0, 33) + "I"), payable: false,
                 amount: "9.988"},
                {tag: "address with l", data: wallet("address", address.slice(0, 33) + "l"), payable: false,
                 amount: "9.988"},
                {tag: "chain trx", data: wallet("chain", "trx"), payable: false, amount: "9.988"},
                {tag: "chain missing", data: wallet("chain", undefined), payable: false, amount: "9.988"}
            ]
        }

        function test_format_checks(data) {
            const view = transfer(data.data, "pending")
            compare(view.actionable, data.payable)
            compare(item("walletAmount").text, data.amount)
            compare(item("walletAmount").Accessible.name, "应到账 " + data.amount + " USDT")
            for (const name of payable)
                compare(item(name).visible, data.payable, name)
            compare(item("walletStateDescription").visible, !data.payable)
            if (!data.payable) {
                compare(item("walletStateDescription").text, "付款信息尚未完整确认，请查询后重试。")
                compare(item("walletStateGlyph").text, "等待确认")
            }
            verify(item("walletCountdown").visible, "the time still runs")
            verify(item("walletQueryButton").enabled, "the order may still be queried")
        }

        function test_qr_code_holds_the_address_alone() {
            transfer(wallet(), "pending")
            const image = item("walletAddressQrImage")
            compare(String(image.source), "image://qr/" + address)
            compare(image.cache, false)
            compare(image.Accessible.name, "TRC20 收款地址二维码，仅包含地址")
            compare(item("walletAddressQrCard").width, 200)
            compare(item("walletAddressQrCard").height, 200)
            compare(String(item("walletAddressQrCard").color), "#ffffff")
            tryCompare(image, "status", Image.Ready)
            backend.set("checkoutBlocked", true)
            compare(String(image.source), "")
            compare(String(item("walletAddressQrCard").color), String(Tokens.soft))
        }

        function test_payable_view_texts() {
            transfer(wallet("reused_amount", true), "pending", {paymentResumed: true})
            compare(item("walletReusedAmountNotice").text, "该金额曾使用，到账后需人工核对。")
            verify(item("walletReusedAmountNotice").visible)
            compare(item("walletAmountCaption").text, "应到账数量（已减识别优惠）")
            compare(item("walletBaseAmount").text, "10.000 USDT")
            compare(item("walletDiscountAmount").text, "− 0.012 USDT")
            compare(String(item("walletDiscountAmount").color), String(Tokens.success))
            compare(item("walletNetwork").text, "网络  ·  TRON（TRC20）")
            compare(item("walletCountdown").text, "已恢复付款单 · 付款单剩余 10:00")
            compare(item("walletAddress").text, address)
            verify(item("walletAddress").readOnly)
            compare(item("walletWarning").text, "请确保实际到账恰好为 9.988 USDT，保留全部 3 位小数，不要取整。手续费 / 链上能量由您另付；若平台从金额中扣费，请相应增加转出数量。仅限 TRC20 网络。")
            compare(item("walletReviewDescription").text, "少付、多付或超时到账需要核对；不要重复转账或自行补差。")
            compare(item("walletOrderNumber").text, "标准套餐 · 订单号：o-7")
            compare(item("walletOrderNumber").Accessible.name, "标准套餐 · 订单号：o-7")
            compare(item("walletClosingNote").text, "关闭窗口不取消订单、不重置期限；可在「支付订单」中查看。")
            compare(buttonTexts(["walletCloseButton", "walletQueryButton"]), ["关闭窗口", "查询到账结果"])
        }

        function test_missing_values_show_dashes() {
            transfer({mode: "gate_wallet"}, "pending", {order: {}})
            compare(item("walletAmount").text, "—")
            compare(item("walletBaseAmount").text, "—")
            compare(item("walletDiscountAmount").text, "—")
            compare(item("walletOrderNumber").text, "积分套餐 · 订单号：—")
            compare(item("walletQueryButton").enabled, false, "no order id to query")
            compare(item("walletReusedAmountNotice").visible, false)
        }

        function test_states_data() {
            return [
                {tag: "paid", phase: "paid", glyph: "✓", message: "支付已确认，积分以服务器入账结果为准。", paid: true},
                {tag: "credited like paid", phase: "credited", glyph: "✓", message: "支付已确认，积分以服务器入账结果为准。",
                 paid: true},
                {tag: "under review", phase: "manual_review", glyph: "待核对",
                 message: "这笔付款正在核对，请勿再次转账；可查询后续处理结果。",
                 review: "少付、多付或超时到账需要核对；请勿重复转账或自行补差。"},
                {tag: "closed", phase: "closed", glyph: "请勿转账", message: "付款单已关闭，请勿继续转账。超时到账需要核对。"},
                {tag: "preparing", phase: "preparing", glyph: "等待确认", message: "正在准备付款单，请稍候…"},
                {tag: "closing", phase: "closing", glyph: "等待确认", message: "正在核实并关闭付款单，请勿转账。"},
                {tag: "verifying", phase: "verifying", glyph: "等待确认",
                 message: "付款单已到期，请勿继续转账。到账结果仍会核验。"},
                {tag: "expired while pending", phase: "pending", seconds: 0, glyph: "请勿转账",
                 message: "付款单已到期，请勿继续转账。到账结果仍会核验。"},
                {tag: "unknown with feedback", phase: "unknown", glyph: "等待确认",
                 message: "付款结果暂未确认，请先查询订单，请勿重复转账。", feedback: "收款信息核验失败，请查询订单状态"},
                {tag: "disabled", phase: "disabled", glyph: "等待确认", message: "此收款方式暂不可用，已有付款仍可查询结果。"},
                {tag: "unknown once expired", phase: "unknown", seconds: 0, glyph: "请勿转账",
                 message: "付款单已到期，请勿继续转账。到账结果仍会核验。"},
                {tag: "blocked while pending", phase: "pending", blocked: true, glyph: "等待确认",
                 message: "请使用支持 TRON（TRC20）的钱包转账。", countdown: true}
            ]
        }

        function test_states(data) {
            transfer(wallet(), data.phase, {remainingSeconds: data.seconds === undefined ? 600 : data.seconds,
                                            checkoutBlocked: !!data.blocked, paymentFeedback: data.feedback || ""})
            for (const name of payable)
                compare(item(name).visible, false, name)
            const glyph = item("walletStateGlyph")
            compare(glyph.text, data.glyph)
            compare(glyph.font.pixelSize, data.paid ? 48 : 18)
            compare(String(glyph.color), String(data.paid ? Tokens.success : Tokens.secondary))
            compare(item("walletStateDescription").text, data.message)
            compare(String(item("walletStateDescription").color), String(data.paid ? Tokens.success : Tokens.warning))
            compare(item("walletReviewDescription").visible, data.review !== undefined)
            if (data.review)
                compare(item("walletReviewDescription").text, data.review)
            compare(item("walletFeedback").visible, data.feedback !== undefined)
            compare(item("walletCountdown").visible, !!data.countdown)
            compare(item("walletAmountCaption").text, data.paid ? "本单应到账数量" : "应到账数量（已减识别优惠）")
            compare(buttonTexts(["walletCloseButton", "walletQueryButton"]),
                    data.paid ? ["完成"] : ["关闭窗口", "查询到账结果"])
        }

        function test_countdown_data() {
            return [
                {tag: "61 s", seconds: 61, text: "付款单剩余 01:01", warning: false},
                {tag: "60 s", seconds: 60, text: "付款单剩余 01:00", warning: true},
                {tag: "3600 s", seconds: 3600, text: "付款单剩余 60:00", warning: false},
                {tag: "65 s", seconds: 65, text: "付款单剩余 01:05", warning: false}
            ]
        }

        function test_countdown(data) {
            transfer(wallet(), "pending", {remainingSeconds: data.seconds})
            compare(item("walletCountdown").text, data.text)
            compare(String(item("walletCountdown").color), String(data.warning ? Tokens.warning : Tokens.secondary))
            backend.set("remainingSeconds", 0)
            compare(item("walletCountdown").visible, false)
            compare(item("walletStateGlyph").text, "请勿转账")
        }

        function test_buttons_send() {
            transfer(wallet(), "pending")
            mouseClick(item("walletCopyAmount"))
            mouseClick(item("walletCopyAddress"))
            compare(backend.copied, ["9.988", address])
            mouseClick(item("walletQueryButton"))
            compare(backend.lastArgs("queryOrder"), {id: "o-7"})
            mouseClick(item("walletCloseButton"))
            compare(backend.actionNames(), ["queryOrder", "closeModal"])
            compare(backend.lastArgs("closeModal"), {})
        }

        function test_query_button_disabled_data() {
            return [
                {tag: "busy", state: {busy: true}, text: "查询到账结果"},
                {tag: "query running", state: {paymentQueryBusy: true}, text: "正在查询…"},
                {tag: "no order id", state: {order: {id: ""}}, text: "查询到账结果"}
            ]
        }

        function test_query_button_disabled(data) {
            transfer(wallet(), "pending", data.state)
            compare(item("walletQueryButton").text, data.text)
            compare(item("walletQueryButton").enabled, false)
            verify(item("walletQueryButton").primary)
        }

        function test_sizes_data() {
            return [
                {tag: "699 high: compact", height: 699, amount: 30, spacing: 6, column: 5, copy: 32, qr: 200},
                {tag: "700 high", height: 700, amount: 34, spacing: 9, column: 8, copy: 36, qr: 200},
                {tag: "dialog of 599: small", height: 631, amount: 30, spacing: 6, column: 5, copy: 32, qr: 160},
                {tag: "dialog of 600", height: 632, amount: 30, spacing: 6, column: 5, copy: 32, qr: 200}
            ]
        }

        function test_sizes(data) {
            const view = transfer(wallet(), "pending", {}, data.height)
            compare(item("walletAmount").font.pixelSize, data.amount)
            compare(view.spacing, data.spacing)
            compare(item("walletAmountCaption").parent.spacing, data.column)
            compare(item("walletCopyAmount").height, data.copy)
            compare(item("walletAddressQrCard").width, data.qr)
            compare(item("walletAddressQrCard").height, data.qr)
            compare(item("walletAddress").height, 36)
            compare(item("walletCopyAddress").height, 36)
            compare(item("walletQueryButton").height, 38)
        }

        function test_long_amount_shrinks_to_fit() {
            transfer(wallet("amount", "1234567890123456789012.456"), "pending", {}, 700)
            const amount = item("walletAmount")
            const row = amount.parent
            compare(amount.width, row.width - 56)
            verify(amount.contentWidth <= amount.width + 1, amount.contentWidth + " in " + amount.width)
            verify(item("walletAmountUnit").x + item("walletAmountUnit").width <= row.width + 1)
        }

        function test_feedback_is_plain_text() {
            const markup = "<b>核验</b><img src=\"https://example.com/x.png\">失败"
            transfer(wallet(), "unknown", {paymentFeedback: markup})
            const line = item("walletFeedback")
            compare(line.text, markup)
            fuzzyCompare(line.contentWidth, Math.min(plainWidth(line), line.width), 1)
        }

        function test_buttons_sit_inside_the_dialog_data() {
            return [
                {tag: "payable at 800", height: 800, phase: "pending"},
                {tag: "payable at 700", height: 700, phase: "pending"},
                {tag: "under review at 800", height: 800, phase: "manual_review"}
            ]
        }

        function test_buttons_sit_inside_the_dialog(data) {
            transfer(wallet("reused_amount", true), data.phase, {}, data.height)
            const button = item("walletQueryButton")
            const bottom = button.mapToItem(hub.frame, 0, button.height).y
            verify(bottom <= item("modalFeedback").y + 0.5, "buttons end at " + bottom)
        }
    }
}
