import QtQuick
import QtQuick.Layouts
import "../controls"

// The confirmation before an unpaid order is closed, placed under (or over) the close button that asked.
HistoryPopup {
    id: cancelPopup

    readonly property var candidate: history.cancelCandidate
    // Opened by a key on the close button: the focus it puts on "keep" shows at once.
    property bool openedByKeys: false

    // The popup's right edge lines up with the button's; below it when it fits, else above.
    function place() {
        const anchor = history.cancelAnchor
        if (!parent || !anchor)
            return
        const p = anchor.mapToItem(parent, 0, 0)
        x = Math.max(8, Math.min(p.x + anchor.width - width, parent.width - width - 8))
        const below = p.y + anchor.height + 4
        const preferred = below + height <= parent.height - 8 ? below : p.y - height - 4
        y = Math.max(8, Math.min(preferred, parent.height - height - 8))
    }

    function confirm() {
        const order = history.cancelCandidate
        close()
        backend.action("cancelOrder", {"order": order})
    }

    objectName: "orderCloseConfirmation"
    width: parent ? Math.min(340, parent.width - 32) : 340
    height: 226
    padding: 16
    modal: false

    onAboutToShow: {
        Tokens.closeChoiceMenus()
        claimOverlay()
        place()
        openedByKeys = !!history.cancelAnchor && history.cancelAnchor.visualFocus === true
    }
    onOpened: keepButton.forceActiveFocus(openedByKeys ? Qt.TabFocusReason : Qt.OtherFocusReason)
    onAboutToHide: releaseOverlay()
    onClosed: releaseOverlay()

    background: Rectangle {
        radius: 14
        color: Tokens.surface
        border.color: Tokens.border
    }

    contentItem: ColumnLayout {
        spacing: 10

        Heading {
            text: qsTranslate("ZolteUI", "关闭待支付订单？")
            font.pixelSize: 16
            Layout.fillWidth: true
        }

        Text {
            objectName: "orderCloseSubject"
            text: cancelPopup.history.packageName(cancelPopup.candidate) + " · "
                  + cancelPopup.history.orderMoney(cancelPopup.candidate) + " · "
                  + cancelPopup.history.channelName(cancelPopup.candidate.channel)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Tokens.fontFamily
            font.pixelSize: 13
            color: Tokens.text
            Layout.fillWidth: true
        }

        Caption {
            objectName: "orderCloseWarning"
            text: cancelPopup.candidate.payment_mode === "gate_wallet"
                  ? qsTranslate("ZolteUI", "结束付款单后请勿继续转账。链上地址仍可收款，晚到账需要核对；若已付款，请先查询。")
                  : qsTranslate("ZolteUI", "关闭后此订单将不能继续付款；若已付款，请先查询支付结果。")
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            Layout.fillWidth: true
        }

        Item {
            Layout.fillHeight: true
        }

        RowLayout {
            spacing: 8
            Layout.fillWidth: true

            ActionButton {
                id: keepButton
                objectName: "keepOrderButton"
                text: qsTranslate("ZolteUI", "保留订单")
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 36
                onClicked: cancelPopup.close()
            }

            ActionButton {
                id: confirmButton
                objectName: "confirmCloseOrder"
                text: qsTranslate("ZolteUI", "关闭订单")
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 36
                onClicked: cancelPopup.confirm()

                background: Rectangle {
                    radius: 10
                    color: confirmButton.hovered ? Tokens.soft : Tokens.surface
                    border.color: Tokens.danger
                    border.width: 1
                }

                contentItem: Text {
                    text: confirmButton.text
                    font: confirmButton.font
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    color: Tokens.danger
                }
            }
        }
    }
}
