import QtQuick
import QtQuick.Controls
import "../controls"
import "../support"

// The one modal dialog of the window. It never decides what to show: the controller's `modal` names the
// content, the empty string closes it, and every way the user closes it sends "closeModal". The list
// positions and the password form start afresh whenever the content changes; the support category stays.
Popup {
    id: hub

    required property var host
    property var s: backend.view
    readonly property string kind: s.modal ? String(s.modal) : ""
    readonly property string phase: s.paymentPhase ? String(s.paymentPhase) : "pending"
    readonly property int leftSeconds: s.remainingSeconds ? Number(s.remainingSeconds) : 0
    readonly property string countdown: twoDigits(Math.floor(leftSeconds / 60)) + ":" + twoDigits(leftSeconds % 60)
    property string supportCategory: "customer"
    property int noticeIndex: 0
    property int noticePage: 0
    property int devicePage: 0
    readonly property var notices: Array.isArray(s.announcements) ? s.announcements : []
    readonly property var notice: noticeIndex >= 0 && noticeIndex < notices.length && notices[noticeIndex]
                                  ? notices[noticeIndex] : ({})
    readonly property var walletData: s.checkoutWallet ? s.checkoutWallet : ({})
    readonly property bool walletPayment: kind === "payment" && walletData.mode === "gate_wallet"
    readonly property var order: s.order ? s.order : ({})
    // A window lower than 700 pixels: the payment contents use their compact sizes.
    readonly property bool compactWindow: host.height < 700
    readonly property string title: titleOf(kind)
    readonly property size sizeLimit: sizeLimitOf(kind)
    readonly property int contentPadding: kind !== "payment" ? 24 : walletPayment ? 16 : compactWindow ? 18 : 20
    readonly property int rowSpacing: walletPayment ? 10 : 14
    // The card's inside: header, content and feedback line.
    readonly property alias frame: frame

    function showSupportForm(value) {
        supportCategory = value
        supportPanel.showForm(value)
    }

    function showSupportHistory() {
        supportPanel.showHistory()
    }

    function requestClose() {
        backend.action("closeModal", {})
    }

    function twoDigits(value) {
        const text = String(value)
        return text.length < 2 ? "0" + text : text
    }

    function titleOf(value) {
        switch (value) {
        case "support":
            return qsTranslate("ZolteUI", "联系与反馈")
        case "announcements":
            return qsTranslate("ZolteUI", "通知中心")
        case "document":
            return s.documentTitle ? String(s.documentTitle) : qsTranslate("ZolteUI", "服务说明")
        case "payment":
            return paymentTitle()
        case "password":
            return qsTranslate("ZolteUI", "修改登录密码")
        case "devices":
            return qsTranslate("ZolteUI", "当前会话")
        default:
            return "Zolte"
        }
    }

    function paymentTitle() {
        const byPhase = {
            preparing: qsTranslate("ZolteUI", "正在准备支付"),
            closing: qsTranslate("ZolteUI", "正在关闭订单"),
            credited: qsTranslate("ZolteUI", "积分已到账"),
            paid: qsTranslate("ZolteUI", "支付成功"),
            closed: qsTranslate("ZolteUI", "订单已关闭"),
            verifying: qsTranslate("ZolteUI", "正在确认支付结果"),
            unknown: qsTranslate("ZolteUI", "暂未确认支付结果"),
            disabled: qsTranslate("ZolteUI", "支付方式暂不可用")
        }
        if (byPhase.hasOwnProperty(phase))
            return byPhase[phase]
        if (walletPayment)
            return phase === "manual_review" ? qsTranslate("ZolteUI", "付款待核对") : qsTranslate("ZolteUI", "USDT 转账")
        if (order.channel === "wechat")
            return qsTranslate("ZolteUI", "微信扫码支付")
        if (order.channel === "usdt")
            return qsTranslate("ZolteUI", "Gate Pay 支付")
        return qsTranslate("ZolteUI", "支付宝支付")
    }

    function sizeLimitOf(value) {
        switch (value) {
        case "support":
            return Qt.size(820, 600)
        case "announcements":
            return Qt.size(880, 570)
        case "document":
            return Qt.size(720, 570)
        case "payment":
            return walletPayment ? Qt.size(700, 650) : Qt.size(540, 620)
        default:
            return Qt.size(480, 460)
        }
    }

    // The selected announcement and its page, the first page of sessions and an empty password form.
    function resetForKind() {
        const wanted = s.selectedNoticeId === undefined || s.selectedNoticeId === null ? ""
                                                                                        : String(s.selectedNoticeId)
        const found = notices.findIndex(entry => entry && String(entry.id) === wanted)
        noticeIndex = Math.max(0, found)
        noticePage = Math.floor(noticeIndex / 4)
        devicePage = 0
        passwordContent.clear()
    }

    objectName: "dialogs"
    parent: host.contentItem
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    visible: kind !== ""
    width: Math.min(host.width - 48, sizeLimit.width)
    height: Math.min(host.height - (kind === "payment" ? 32 : 60), sizeLimit.height)
    x: (host.width - width) / 2
    y: (host.height - height) / 2
    // The card's padding is the margin of its inside: a padding of the popup itself that changes while the
    // popup opens would resize the inside before the items it shows are known.
    padding: 0

    onKindChanged: resetForKind()
    // Escape closes the popup itself; the controller still has to hear of it.
    onClosed: if (kind !== "") requestClose()

    Overlay.modal: Rectangle {
        color: Tokens.dark ? "#AA05050A" : "#660E0B20"
    }

    background: Card {
        radius: 20
    }

    // Anchors and positioners, not layouts: Qt Quick layouts of this Qt miss the new height of a wrapped
    // text and the items they show while the popup opens, and would draw them over each other.
    contentItem: Item {
        Item {
            id: frame
            anchors.fill: parent
            anchors.margins: hub.contentPadding

            Item {
                id: header
                width: parent.width
                height: Math.max(closeButton.implicitHeight, title.implicitHeight)

                ChannelIcon {
                    id: channelIcon
                    objectName: "dialogChannelIcon"
                    visible: hub.kind === "payment"
                    width: 24
                    height: 24
                    anchors.verticalCenter: parent.verticalCenter
                    channelType: hub.order.channel ? String(hub.order.channel) : "custom"
                }

                Heading {
                    id: title
                    objectName: "dialogTitle"
                    anchors.left: channelIcon.visible ? channelIcon.right : parent.left
                    anchors.leftMargin: channelIcon.visible ? 10 : 0
                    anchors.right: closeButton.left
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: hub.title
                    textFormat: Text.PlainText
                    font.pixelSize: 21
                }

                ActionButton {
                    id: closeButton
                    objectName: "dialogCloseButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: "×"
                    quiet: true
                    implicitWidth: 32
                    padding: 4
                    onClicked: hub.requestClose()
                }
            }

            // The one content region of the kind fills the space between the header and the feedback line.
            Item {
                id: regions
                anchors.top: header.bottom
                anchors.topMargin: hub.rowSpacing
                anchors.bottom: feedbackLine.top
                anchors.bottomMargin: hub.rowSpacing
                width: parent.width

                Item {
                    objectName: "supportContent"
                    anchors.fill: parent
                    visible: hub.kind === "support"

                    SupportPanel {
                        id: supportPanel
                        anchors.fill: parent
                        category: hub.supportCategory
                    }
                }

                NoticeCentre {
                    objectName: "noticeContent"
                    anchors.fill: parent
                    hub: hub
                    visible: hub.kind === "announcements"
                }

                DocumentReader {
                    objectName: "documentContent"
                    anchors.fill: parent
                    text: hub.s.documentText ? String(hub.s.documentText) : ""
                    visible: hub.kind === "document"
                }

                PaymentContent {
                    objectName: "paymentContent"
                    anchors.fill: parent
                    hub: hub
                    visible: hub.kind === "payment" && !hub.walletPayment
                }

                WalletPaymentContent {
                    objectName: "walletContent"
                    anchors.fill: parent
                    hub: hub
                    visible: hub.walletPayment
                }

                PasswordChangeForm {
                    id: passwordContent
                    objectName: "passwordContent"
                    anchors.fill: parent
                    visible: hub.kind === "password"
                }

                SessionList {
                    objectName: "devicesContent"
                    anchors.fill: parent
                    hub: hub
                    visible: hub.kind === "devices"
                }
            }

            // Controller messages are shown as they are, never read as markup.
            Text {
                id: feedbackLine
                objectName: "modalFeedback"
                anchors.bottom: parent.bottom
                width: parent.width
                text: hub.s.modalFeedback ? String(hub.s.modalFeedback) : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: Tokens.warning
                font.family: Tokens.fontFamily
                font.pixelSize: 12
            }
        }
    }
}
