import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"

// The billing page's header: the title, the three section tabs and the refresh button; two rows, or one
// row when the page is dense.
GridLayout {
    id: header

    required property Item canvas
    readonly property bool dense: canvas.dense

    columns: dense ? 3 : 2
    columnSpacing: dense ? 10 : 16
    rowSpacing: dense ? 0 : 4

    Heading {
        objectName: "billingTitle"
        text: qsTranslate("ZolteUI", "账单")
        font.pixelSize: header.canvas.textSize(30)
        Layout.row: 0
        Layout.column: 0
        Layout.fillWidth: !header.dense
    }

    Item {
        objectName: "billingTabBar"
        Layout.row: header.dense ? 0 : 1
        Layout.column: header.dense ? 1 : 0
        Layout.columnSpan: header.dense ? 1 : 2
        Layout.fillWidth: true
        Layout.preferredHeight: header.dense ? 30 : 44 * header.canvas.typeScale

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: Tokens.border
        }

        RowLayout {
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            // Held at both sides, so the tabs are placed again whenever the bar's width changes, also
            // after a change made while the page was hidden; outside the dense row they keep to the left.
            anchors.right: parent.right
            spacing: header.dense ? 4 : 20

            Repeater {
                model: [qsTranslate("ZolteUI", "积分充值"), qsTranslate("ZolteUI", "支付订单"),
                        qsTranslate("ZolteUI", "积分明细")]

                ActionButton {
                    id: tab

                    required property string modelData
                    required property int index
                    readonly property bool shown: header.canvas.section === index

                    objectName: "billingTab" + index
                    text: modelData
                    quiet: true
                    selected: shown
                    padding: header.dense ? 4 : 8
                    font.pixelSize: header.canvas.textSize(18)
                    font.weight: shown ? Font.DemiBold : Font.Normal
                    implicitWidth: Math.max(header.dense ? 68 : 132 * header.canvas.typeScale,
                                            Math.ceil(metrics.advanceWidth) + 24)
                    Layout.minimumWidth: header.dense ? 0 : implicitWidth
                    Layout.fillWidth: header.dense
                    Layout.preferredHeight: header.dense ? 30 : 44 * header.canvas.typeScale
                    ToolTip.visible: hovered && contentItem.truncated
                    ToolTip.text: text

                    onClicked: header.canvas.section = index

                    // The text as wide as it is drawn on the tab shown, on every tab: a click makes one tab's
                    // text bold and another's not, and neither may move the tabs.
                    TextMetrics {
                        id: metrics
                        font.family: tab.font.family
                        font.pixelSize: tab.font.pixelSize
                        font.weight: Font.DemiBold
                        text: tab.text
                    }

                    background: Item {
                        Rectangle {
                            objectName: "billingTabUnderline"
                            visible: tab.shown
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            height: 3
                            radius: 1.5
                            color: Tokens.brand
                        }
                    }
                }
            }

            Item {
                visible: !header.dense
                Layout.fillWidth: true
            }
        }
    }

    ActionButton {
        objectName: "billingRefresh"
        text: qsTranslate("ZolteUI", "刷新账户")
        font.pixelSize: 12
        Layout.row: 0
        Layout.column: header.dense ? 2 : 1
        Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
        Layout.preferredHeight: header.dense ? 26 : 34
        onClicked: backend.action("refresh")
    }
}
