import QtQuick
import "../controls"
import "../controls/wholeLines.js" as WholeLines

// The payment content of the dialog hub: the order's amount and package, the way to pay for its channel
// (a WeChat Pay code, or the Alipay or Gate Pay cashier in the browser), the time left and what closing
// the window means. It only shows the controller's payment keys and sends the user's choices back.
Item {
    id: payment

    required property var hub
    readonly property var s: hub.s
    readonly property var order: hub.order
    readonly property string phase: hub.phase
    readonly property bool hasOrder: Object.keys(order).length > 0
    readonly property bool wechat: hasOrder && order.channel === "wechat"
    readonly property bool gate: hasOrder && order.channel === "usdt"
    readonly property string cashierName: gate ? qsTranslate("ZolteUI", "Gate Pay 官方收银台")
                                               : qsTranslate("ZolteUI", "支付宝收银台")
    readonly property var lockedQuote: s.checkoutQuote && textOf(s.checkoutQuote.amount) !== "" ? s.checkoutQuote
                                     : order.usdt_quote ? order.usdt_quote : ({})
    readonly property string orderCurrency: String(s.checkoutCurrency || order.currency || "CNY")
    readonly property string orderMoney: (orderCurrency === "USD" ? "US$" : "¥")
                                         + backend.money(Number(order.amount_minor) || 0)
    readonly property bool lockedQuoteValid: /^[0-9]+(?:\.[0-9]+)?$/.test(textOf(lockedQuote.amount))
                                             && /[1-9]/.test(textOf(lockedQuote.amount))
    readonly property bool paid: phase === "paid" || phase === "credited"
    readonly property bool actionable: phase === "pending" && !s.checkoutBlocked
    readonly property string checkoutCode: s.checkoutCode ? String(s.checkoutCode) : ""
    readonly property string checkoutUrl: s.checkoutUrl ? String(s.checkoutUrl) : ""
    readonly property string feedback: s.paymentFeedback ? String(s.paymentFeedback) : ""
    readonly property string orderId: textOf(order.id)
    readonly property bool compact: hub.compactWindow
    readonly property bool buttonsEnabled: !s.busy && !s.checkoutBlocked
    readonly property alias spacing: column.spacing

    // A value of the view as text; the empty string when it is missing.
    function textOf(value) {
        return value === undefined || value === null ? "" : String(value)
    }

    function amountText() {
        if (gate)
            return lockedQuoteValid ? String(lockedQuote.amount) + " USDT" : qsTranslate("ZolteUI", "应付金额待确认")
        return hasOrder ? orderMoney : ""
    }

    // The current name of the order's package when the top-up page still lists it.
    function packageName() {
        let name = order.package_name ? String(order.package_name) : qsTranslate("ZolteUI", "积分套餐")
        for (const entry of (Array.isArray(s.packages) ? s.packages : []))
            if (entry && order.package_code !== undefined && entry.code === order.package_code)
                name = String(entry.name)
        return name
    }

    function statusText() {
        switch (phase) {
        case "paid":
        case "credited":
            return qsTranslate("ZolteUI", "支付已确认，积分以服务端入账结果为准。")
        case "closed":
            return qsTranslate("ZolteUI", "本次订单已关闭，可重新发起充值。")
        case "closing":
            return qsTranslate("ZolteUI", "正在关闭订单，支付结果仍在核验，请勿重复付款。")
        case "preparing":
            return qsTranslate("ZolteUI", "正在获取支付信息，请稍候…")
        case "verifying":
            return qsTranslate("ZolteUI", "付款时间已结束，正在核实订单状态。")
        case "unknown":
            return qsTranslate("ZolteUI", "支付结果暂未确认，请查询订单状态后重试。")
        case "disabled":
            return qsTranslate("ZolteUI", "该支付方式暂不可用，已有支付仍可查询结果。")
        }
        if (wechat)
            return qsTranslate("ZolteUI", "请使用微信扫一扫完成付款。")
        if (feedback !== "")
            return feedback
        return gate ? qsTranslate("ZolteUI", "请在浏览器中的 Gate Pay 官方收银台完成付款，以本订单锁定的 USDT 金额为准。")
                    : qsTranslate("ZolteUI", "请在浏览器中的支付宝收银台完成付款。")
    }

    function windowNotice() {
        if (phase === "closing")
            return qsTranslate("ZolteUI", "关闭此窗口不会中断核验，可在支付订单中查询结果。")
        if (phase === "unknown" || phase === "verifying" || phase === "disabled")
            return qsTranslate("ZolteUI", "关闭此窗口不取消订单，请在支付订单中查询结果。")
        return qsTranslate("ZolteUI", "关闭此窗口不取消订单，可在支付订单中继续支付。支付结果以平台核验为准。")
    }

    function cashierText() {
        if (paid)
            return qsTranslate("ZolteUI", "✓ 支付已确认")
        if (phase === "closed")
            return qsTranslate("ZolteUI", "订单已关闭")
        if (phase === "preparing")
            return qsTranslate("ZolteUI", "正在获取收银台…")
        if (phase === "closing")
            return qsTranslate("ZolteUI", "订单关闭中")
        return cashierName
    }

    function query() {
        if (paid)
            backend.action("closeModal", {id: orderId})
        else if (phase === "closed")
            backend.action("retryRecharge", {id: orderId})
        else
            backend.action("queryOrder", {id: orderId})
    }

    Column {
        id: column
        width: parent.width
        spacing: payment.compact ? 6 : 8

        Heading {
            objectName: "paymentAmount"
            width: parent.width
            text: payment.amountText()
            textFormat: Text.PlainText
            font.pixelSize: 32
            horizontalAlignment: Text.AlignHCenter
        }

        Caption {
            objectName: "paymentOrderTotal"
            width: parent.width
            visible: payment.gate
            text: qsTranslate("ZolteUI", "订单金额 ") + payment.orderMoney + qsTranslate("ZolteUI", " · 应付 USDT 以付款单为准")
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            horizontalAlignment: Text.AlignHCenter
        }

        Text {
            objectName: "paymentPackageSummary"
            width: parent.width
            text: payment.packageName() + " · " + qsTranslate("ZolteUI", "%n 实付积分", "", payment.order.paid_points || 0)
                  + " + " + qsTranslate("ZolteUI", "%n 赠送积分", "", payment.order.gift_points || 0)
            textFormat: Text.PlainText
            color: Tokens.text
            font.family: Tokens.fontFamily
            font.pixelSize: 13
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        PaymentQrCard {
            objectName: "paymentQrCard"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: payment.wechat
            code: payment.checkoutCode
            showCode: payment.checkoutCode !== "" && payment.actionable
            phase: payment.phase
            side: payment.phase === "pending" || payment.phase === "preparing" ? (payment.compact ? 176 : 208) : 96
        }

        Rectangle {
            objectName: "paymentCashierCard"
            width: parent.width
            height: payment.compact ? 60 : 80
            visible: !payment.wechat
            radius: 14
            color: Tokens.soft

            Text {
                objectName: "paymentCashierText"
                anchors.fill: parent
                anchors.margins: 8
                text: payment.cashierText()
                color: payment.paid ? Tokens.success : Tokens.brand
                font.family: Tokens.fontFamily
                font.pixelSize: 18
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }

        Caption {
            objectName: "paymentCountdown"
            width: parent.width
            visible: payment.phase === "pending"
            text: (payment.s.paymentResumed ? qsTranslate("ZolteUI", "已恢复待支付订单 · ") : "")
                  + qsTranslate("ZolteUI", "剩余 ") + payment.hub.countdown
            color: payment.hub.leftSeconds <= 60 ? Tokens.warning : Tokens.brand
            horizontalAlignment: Text.AlignHCenter
        }

        Text {
            objectName: "paymentStatusDescription"
            width: parent.width
            text: payment.statusText()
            textFormat: Text.PlainText
            color: payment.phase === "unknown" ? Tokens.warning : Tokens.secondary
            font.family: Tokens.fontFamily
            font.pixelSize: 13
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        Text {
            objectName: "paymentFeedback"
            width: parent.width
            visible: payment.feedback !== "" && payment.phase === "unknown"
            text: WholeLines.unbroken(payment.feedback)
            textFormat: Text.PlainText
            color: Tokens.warning
            font.family: Tokens.fontFamily
            font.pixelSize: 12
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        Caption {
            objectName: "paymentValidity"
            width: parent.width
            visible: payment.hasOrder && payment.order.validity_months !== undefined && payment.order.validity_months !== null
            text: qsTranslate("ZolteUI", "积分有效期：")
                  + qsTranslate("ZolteUI", "%n 个月（自付款起）", "", Number(payment.order.validity_months))
            horizontalAlignment: Text.AlignHCenter
        }

        Caption {
            objectName: "paymentOrderNumber"
            width: parent.width
            text: payment.orderId !== "" ? qsTranslate("ZolteUI", "订单号：") + payment.orderId : ""
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            horizontalAlignment: Text.AlignHCenter
            Accessible.name: text
        }

        Text {
            objectName: "paymentWindowNotice"
            width: parent.width
            visible: !payment.paid && payment.phase !== "closed"
            text: payment.windowNotice()
            color: Tokens.secondary
            font.family: Tokens.fontFamily
            font.pixelSize: 12
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }

    ButtonStrip {
        id: buttons
        anchors.bottom: parent.bottom
        width: parent.width

        ActionButton {
            objectName: "paymentQueryButton"
            width: buttons.share
            wraps: true
            topPadding: 2
            bottomPadding: 2
            height: payment.compact ? 36 : 40
            text: payment.paid ? qsTranslate("ZolteUI", "完成")
                : payment.phase === "closed" ? qsTranslate("ZolteUI", "重新充值")
                : payment.s.paymentQueryBusy ? qsTranslate("ZolteUI", "正在查询…")
                : qsTranslate("ZolteUI", "查询支付结果")
            primary: payment.phase !== "pending"
            enabled: !payment.s.paymentQueryBusy && !payment.s.busy
            onClicked: payment.query()
        }

        ActionButton {
            objectName: "paymentCopyLink"
            width: buttons.share
            wraps: true
            topPadding: 2
            bottomPadding: 2
            height: payment.compact ? 36 : 40
            text: qsTranslate("ZolteUI", "复制付款链接")
            visible: payment.phase === "pending" && payment.order.channel === "alipay" && payment.checkoutUrl !== ""
            enabled: payment.buttonsEnabled
            onClicked: backend.action("copyCashier", {})
        }

        ActionButton {
            objectName: "paymentContinueButton"
            readonly property bool reopens: !payment.wechat && payment.checkoutUrl !== ""

            width: buttons.share
            wraps: true
            topPadding: 2
            bottomPadding: 2
            height: payment.compact ? 36 : 40
            text: reopens ? qsTranslate("ZolteUI", "重新打开收银台") : qsTranslate("ZolteUI", "重试支付")
            visible: payment.phase === "pending" && (payment.checkoutCode === "" || !payment.wechat)
            primary: true
            enabled: payment.buttonsEnabled
            onClicked: backend.action(reopens ? "openCashier" : "checkout", {})
        }
    }
}
