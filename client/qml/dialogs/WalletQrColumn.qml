import QtQuick
import "../controls"

// The left column of the wallet transfer: the QR code of the deposit address while the order can be paid,
// else a glyph for its state.
Column {
    id: column

    required property var wallet
    readonly property string glyph: wallet.paid ? "✓"
                                  : wallet.phase === "manual_review" ? qsTranslate("ZolteUI", "待核对")
                                  : wallet.phase === "closed" || wallet.hub.leftSeconds <= 0 ? qsTranslate("ZolteUI", "请勿转账")
                                  : qsTranslate("ZolteUI", "等待确认")

    spacing: 6

    Rectangle {
        objectName: "walletAddressQrCard"
        width: parent.width
        height: width
        radius: 12
        color: column.wallet.actionable ? "white" : Tokens.soft

        Image {
            objectName: "walletAddressQrImage"
            anchors.fill: parent
            anchors.margins: 12
            visible: column.wallet.actionable
            // The address alone: the amount is never put into the code.
            source: visible ? "image://qr/" + encodeURIComponent(column.wallet.address) : ""
            cache: false
            fillMode: Image.PreserveAspectFit
            Accessible.name: qsTranslate("ZolteUI", "TRC20 收款地址二维码，仅包含地址")
        }

        Text {
            objectName: "walletStateGlyph"
            anchors.centerIn: parent
            // Inside the card, on more lines where it is narrow.
            width: parent.width - 24
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: !column.wallet.actionable
            text: column.glyph
            color: column.wallet.paid ? Tokens.success : Tokens.secondary
            font.family: Tokens.fontFamily
            font.pixelSize: column.wallet.paid ? 48 : 18
            font.bold: true
        }
    }

    Caption {
        objectName: "walletQrCaption"
        width: parent.width
        visible: column.wallet.actionable
        text: qsTranslate("ZolteUI", "二维码仅含地址，金额请按右侧完整数量填写")
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        horizontalAlignment: Text.AlignHCenter
    }
}
