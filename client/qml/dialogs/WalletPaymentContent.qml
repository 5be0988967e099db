import QtQuick
import "../controls"
import "../controls/wholeLines.js" as WholeLines

// The direct USDT transfer (TRC20) in the payment dialog. Everything is bound to the controller's keys;
// the address, its QR code (the address alone, never the amount), the copy buttons and the transfer
// warning show only while the wallet data pass the format checks and the order is open for payment.
Item {
    id: wallet

    required property var hub
    readonly property var s: hub.s
    readonly property var record: hub.walletData
    readonly property string phase: hub.phase
    readonly property string amount: textOf(record.amount)
    readonly property string baseAmount: textOf(record.base_amount)
    readonly property string discountAmount: textOf(record.discount_amount)
    readonly property string address: textOf(record.address)
    readonly property bool amountValid: /^[0-9]+\.[0-9]{3}$/.test(amount) && /[1-9]/.test(amount)
    readonly property bool dataValid: amountValid && /^[0-9]+\.[0-9]{3}$/.test(baseAmount)
                                      && /^[0-9]+\.[0-9]{3}$/.test(discountAmount)
                                      && /^T[1-9A-HJ-NP-Za-km-z]{33}$/.test(address) && record.chain === "TRX"
    readonly property bool paid: phase === "paid" || phase === "credited"
    readonly property bool actionable: phase === "pending" && hub.leftSeconds > 0 && !s.checkoutBlocked && dataValid
    readonly property string stateMessage: stateMessageOf()
    readonly property bool compact: hub.compactWindow
    readonly property bool small: hub.height < 600
    readonly property string orderId: textOf(hub.order.id)
    readonly property string feedback: s.paymentFeedback ? String(s.paymentFeedback) : ""
    readonly property alias spacing: column.spacing

    function textOf(value) {
        return value === undefined || value === null ? "" : String(value)
    }

    function stateMessageOf() {
        if (paid)
            return qsTranslate("ZolteUI", "支付已确认，积分以服务器入账结果为准。")
        if (phase === "manual_review")
            return qsTranslate("ZolteUI", "这笔付款正在核对，请勿再次转账；可查询后续处理结果。")
        if (phase === "closed")
            return qsTranslate("ZolteUI", "付款单已关闭，请勿继续转账。超时到账需要核对。")
        if (phase === "preparing")
            return qsTranslate("ZolteUI", "正在准备付款单，请稍候…")
        if (phase === "closing")
            return qsTranslate("ZolteUI", "正在核实并关闭付款单，请勿转账。")
        if (phase === "verifying" || hub.leftSeconds <= 0)
            return qsTranslate("ZolteUI", "付款单已到期，请勿继续转账。到账结果仍会核验。")
        if (phase === "unknown")
            return qsTranslate("ZolteUI", "付款结果暂未确认，请先查询订单，请勿重复转账。")
        if (phase === "disabled")
            return qsTranslate("ZolteUI", "此收款方式暂不可用，已有付款仍可查询结果。")
        if (!dataValid)
            return qsTranslate("ZolteUI", "付款信息尚未完整确认，请查询后重试。")
        return qsTranslate("ZolteUI", "请使用支持 TRON（TRC20）的钱包转账。")
    }

    function reviewText() {
        if (actionable)
            return qsTranslate("ZolteUI", "少付、多付或超时到账需要核对；不要重复转账或自行补差。")
        if (phase === "manual_review")
            return qsTranslate("ZolteUI", "少付、多付或超时到账需要核对；请勿重复转账或自行补差。")
        return ""
    }

    Column {
        id: column
        width: parent.width
        spacing: wallet.compact ? 6 : 9

        Text {
            objectName: "walletReusedAmountNotice"
            width: parent.width
            visible: wallet.actionable && !!wallet.record.reused_amount
            text: qsTranslate("ZolteUI", "该金额曾使用，到账后需人工核对。")
            color: Tokens.warning
            font.family: Tokens.fontFamily
            font.pixelSize: 13
            font.bold: true
            wrapMode: Text.Wrap
        }

        Row {
            width: parent.width
            spacing: 20

            WalletQrColumn {
                id: qrColumn
                wallet: wallet
                width: wallet.small ? 160 : 200
            }

            WalletFigures {
                wallet: wallet
                width: parent.width - qrColumn.width - parent.spacing
            }
        }

        Column {
            objectName: "walletAddressBlock"
            width: parent.width
            visible: wallet.actionable
            spacing: 6

            Caption {
                width: parent.width
                text: qsTranslate("ZolteUI", "TRC20 收款地址")
            }

            Item {
                width: parent.width
                height: 36

                Field {
                    objectName: "walletAddress"
                    anchors.left: parent.left
                    anchors.right: copyAddress.left
                    anchors.rightMargin: 10
                    height: 36
                    text: wallet.address
                    readOnly: true
                    selectByMouse: true
                    font.family: Tokens.numberFontFamily
                    font.pixelSize: 13
                    Accessible.name: qsTranslate("ZolteUI", "TRC20 收款地址")
                }

                ActionButton {
                    id: copyAddress
                    objectName: "walletCopyAddress"
                    anchors.right: parent.right
                    height: 36
                    text: qsTranslate("ZolteUI", "复制地址")
                    onClicked: backend.copy(wallet.address)
                }
            }
        }

        Rectangle {
            objectName: "walletWarningBox"
            width: parent.width
            height: warning.implicitHeight + 18
            visible: wallet.actionable
            radius: 10
            color: Tokens.soft
            border.width: 1
            border.color: Tokens.border

            Text {
                id: warning
                objectName: "walletWarning"
                x: 9
                y: 9
                width: parent.width - 18
                text: qsTranslate("ZolteUI", "请确保实际到账恰好为 ") + wallet.amount
                      + qsTranslate("ZolteUI", " USDT，保留全部 3 位小数，不要取整。手续费 / 链上能量由您另付；若平台从金额中扣费，请相应增加转出数量。仅限 TRC20 网络。")
                color: Tokens.text
                font.family: Tokens.fontFamily
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }
        }

        Text {
            objectName: "walletStateDescription"
            width: parent.width
            visible: !wallet.actionable
            text: wallet.stateMessage
            color: wallet.paid ? Tokens.success : Tokens.warning
            font.family: Tokens.fontFamily
            font.pixelSize: 14
            wrapMode: Text.Wrap
        }

        Text {
            objectName: "walletReviewDescription"
            width: parent.width
            visible: text !== ""
            text: wallet.reviewText()
            color: Tokens.secondary
            font.family: Tokens.fontFamily
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }

        // The controller's message is shown as it is, never read as markup.
        Text {
            objectName: "walletFeedback"
            width: parent.width
            visible: wallet.feedback !== "" && !wallet.actionable
            text: WholeLines.unbroken(wallet.feedback)
            textFormat: Text.PlainText
            color: Tokens.secondary
            font.family: Tokens.fontFamily
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }

        Caption {
            objectName: "walletOrderNumber"
            width: parent.width
            text: (wallet.hub.order.package_name ? String(wallet.hub.order.package_name) : qsTranslate("ZolteUI", "积分套餐"))
                  + qsTranslate("ZolteUI", " · 订单号：") + (wallet.orderId !== "" ? wallet.orderId : "—")
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            Accessible.name: text
        }

        Caption {
            objectName: "walletClosingNote"
            width: parent.width
            text: qsTranslate("ZolteUI", "关闭窗口不取消订单、不重置期限；可在「支付订单」中查看。")
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
    }

    ButtonStrip {
        id: buttons
        anchors.bottom: parent.bottom
        width: parent.width

        ActionButton {
            objectName: "walletCloseButton"
            width: buttons.share
            height: 38
            text: wallet.paid ? qsTranslate("ZolteUI", "完成") : qsTranslate("ZolteUI", "关闭窗口")
            onClicked: backend.action("closeModal", {})
        }

        ActionButton {
            objectName: "walletQueryButton"
            width: buttons.share
            height: 38
            text: wallet.s.paymentQueryBusy ? qsTranslate("ZolteUI", "正在查询…") : qsTranslate("ZolteUI", "查询到账结果")
            primary: true
            visible: !wallet.paid
            enabled: !wallet.s.paymentQueryBusy && !wallet.s.busy && wallet.orderId !== ""
            onClicked: backend.action("queryOrder", {id: wallet.orderId})
        }
    }
}
