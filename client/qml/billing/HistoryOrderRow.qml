import QtQuick
import QtQuick.Layouts
import "../controls"
import "../support"
import "billing.js" as Billing

// One payment order of the history list: channel, package, amount and points, when and which order, its
// status, and the buttons to check its state, resume its payment or close it.
Item {
    id: line

    required property Item history
    required property var row
    readonly property var s: history.s
    readonly property string rawState: Billing.text(row.state)
    readonly property string closure: history.closure(row)
    readonly property string orderId: Billing.text(row.id)
    readonly property string busyId: Billing.text(s.orderCloseBusyId)
    readonly property bool closing: busyId !== "" && busyId === orderId
    readonly property var knownStates: ({
        "pending": qsTranslate("ZolteUI", "待支付"),
        "paid": qsTranslate("ZolteUI", "支付已确认"),
        "credited": qsTranslate("ZolteUI", "积分已到账"),
        "closed": qsTranslate("ZolteUI", "已关闭"),
        "expired": qsTranslate("ZolteUI", "已过期"),
        "refunded": qsTranslate("ZolteUI", "已退款"),
        "manual_review": qsTranslate("ZolteUI", "到账待核对")
    })
    readonly property string displayState: Billing.text(row.display_state)
    readonly property string statusText: closure === "closing" ? qsTranslate("ZolteUI", "关闭中")
                                       : closure === "retry" ? qsTranslate("ZolteUI", "关闭待重试")
                                       : closure !== "" ? qsTranslate("ZolteUI", "关闭结果待确认")
                                       : knownStates.hasOwnProperty(displayState) ? knownStates[displayState]
                                       : rawState

    objectName: "historyRow"

    // The narrowest an order button may be: its content and padding, and at least `least`.
    component OrderButton: ActionButton {
        property real least: 0

        implicitWidth: Math.max(least, implicitContentWidth + leftPadding + rightPadding + 2)
        implicitHeight: 28
        Layout.minimumWidth: implicitWidth
        Layout.preferredHeight: 28
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Tokens.border
    }

    RowLayout {
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 12

        ChannelIcon {
            channelType: Billing.text(line.row.channel) !== "" ? String(line.row.channel) : "custom"
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
        }

        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            Layout.minimumWidth: 0

            Heading {
                objectName: "historyRowTitle"
                text: line.history.packageName(line.row) + " · " + line.history.orderMoney(line.row) + " · "
                      + qsTranslate("ZolteUI", "%1 积分", "", Billing.number(line.row.paid_points))
                        .arg(line.history.credits(Billing.number(line.row.paid_points)))
                textFormat: Text.PlainText
                font.pixelSize: 14
                Layout.fillWidth: true
            }

            Caption {
                objectName: "historyRowMeta"
                text: line.history.channelName(line.row.channel) + " · " + line.history.stamp(line.row.created_at)
                      + "   " + qsTranslate("ZolteUI", "订单号 ") + (line.orderId !== "" ? line.orderId : "—")
                textFormat: Text.PlainText
                font.pixelSize: 11
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                Layout.fillWidth: true
            }
        }

        ColumnLayout {
            spacing: 4
            Layout.fillWidth: false

            Caption {
                objectName: "historyRowStatus"
                text: line.statusText
                textFormat: Text.PlainText
                color: Tokens.brand
                horizontalAlignment: Text.AlignRight
                Layout.fillWidth: true
            }

            RowLayout {
                spacing: 5
                Layout.alignment: Qt.AlignRight

                OrderButton {
                    objectName: "queryOrderButton"
                    text: qsTranslate("ZolteUI", "查状态")
                    least: 64
                    padding: 4
                    visible: ["pending", "paid", "manual_review"].indexOf(line.rawState) >= 0
                             && Billing.text(line.row.credit_posted_at) === ""
                    enabled: !line.s.paymentQueryBusy && !line.closing
                    onClicked: backend.action("queryOrder", {"id": line.row.id})
                }

                OrderButton {
                    objectName: "continueOrderButton"
                    text: qsTranslate("ZolteUI", "继续支付")
                    least: 80
                    visible: line.rawState === "pending" && line.closure === ""
                    enabled: !line.s.preview && !line.s.busy && line.s.purchaseEnabled === true
                             && line.history.channelUsable(line.row.channel)
                    onClicked: backend.action("continueOrder", {"order": line.row})
                }

                OrderButton {
                    id: closeButton
                    objectName: "closeOrderButton"
                    text: line.closing ? qsTranslate("ZolteUI", "正在关闭…")
                        : line.closure === "retry" ? qsTranslate("ZolteUI", "重试关闭")
                        : qsTranslate("ZolteUI", "关闭订单")
                    least: 76
                    padding: 4
                    quiet: true
                    visible: line.rawState === "pending" && (line.closure === "" || line.closure === "retry")
                    enabled: line.history.canClose(line.row) && line.busyId === "" && !line.s.busy
                    onClicked: line.history.requestClose(line.row, closeButton)
                }
            }
        }
    }
}
