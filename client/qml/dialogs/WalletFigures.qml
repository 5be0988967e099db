import QtQuick
import "../controls"

// The right column of the wallet transfer: the exact amount to send, how it is made up, the network, the
// time left and the button that copies the amount.
Column {
    id: figures

    required property var wallet
    readonly property string shownAmount: wallet.amountValid ? wallet.amount : "—"

    spacing: wallet.compact ? 5 : 8

    Caption {
        objectName: "walletAmountCaption"
        text: figures.wallet.paid ? qsTranslate("ZolteUI", "本单应到账数量") : qsTranslate("ZolteUI", "应到账数量（已减识别优惠）")
        font.pixelSize: 13
        width: parent.width
    }

    Item {
        id: amountRow
        width: parent.width
        height: amount.height

        Text {
            id: amount
            objectName: "walletAmount"
            width: Math.min(implicitWidth, Math.max(100, amountRow.width - 56))
            text: figures.shownAmount
            textFormat: Text.PlainText
            color: Tokens.text
            font.family: Tokens.numberFontFamily
            font.pixelSize: figures.wallet.compact ? 30 : 34
            font.bold: true
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 22
            Accessible.name: qsTranslate("ZolteUI", "应到账 ") + figures.shownAmount + " USDT"
        }

        Caption {
            objectName: "walletAmountUnit"
            anchors.left: amount.right
            anchors.leftMargin: 6
            anchors.bottom: amount.bottom
            anchors.bottomMargin: 4
            text: "USDT"
            font.pixelSize: 15
        }
    }

    Item {
        width: parent.width
        height: baseAmount.height

        Caption {
            text: qsTranslate("ZolteUI", "套餐金额")
            font.pixelSize: 13
        }

        Caption {
            id: baseAmount
            objectName: "walletBaseAmount"
            anchors.right: parent.right
            text: figures.wallet.baseAmount !== "" ? figures.wallet.baseAmount + " USDT" : "—"
            textFormat: Text.PlainText
            font.pixelSize: 13
        }
    }

    Item {
        width: parent.width
        height: discountAmount.height

        Caption {
            text: qsTranslate("ZolteUI", "识别优惠")
            font.pixelSize: 13
        }

        Caption {
            id: discountAmount
            objectName: "walletDiscountAmount"
            anchors.right: parent.right
            text: figures.wallet.discountAmount !== "" ? "− " + figures.wallet.discountAmount + " USDT" : "—"
            textFormat: Text.PlainText
            color: figures.wallet.discountAmount !== "" ? Tokens.success : Tokens.secondary
            font.pixelSize: 13
        }
    }

    Caption {
        objectName: "walletNetwork"
        text: qsTranslate("ZolteUI", "网络  ·  TRON（TRC20）")
        color: Tokens.brand
        font.pixelSize: 13
        width: parent.width
    }

    Text {
        objectName: "walletCountdown"
        visible: figures.wallet.phase === "pending" && figures.wallet.hub.leftSeconds > 0
        text: (figures.wallet.s.paymentResumed ? qsTranslate("ZolteUI", "已恢复付款单 · ") : "")
              + qsTranslate("ZolteUI", "付款单剩余 ") + figures.wallet.hub.countdown
        color: figures.wallet.hub.leftSeconds <= 60 ? Tokens.warning : Tokens.secondary
        font.family: Tokens.fontFamily
        font.pixelSize: 13
        elide: Text.ElideRight
        width: parent.width
    }

    ActionButton {
        objectName: "walletCopyAmount"
        visible: figures.wallet.actionable
        text: qsTranslate("ZolteUI", "复制应到账数量")
        width: parent.width
        height: figures.wallet.compact ? 32 : 36
        onClicked: backend.copy(figures.wallet.amount)
    }
}
