import QtQuick
import QtQuick.Layouts

// Top-up, payment orders and credit history. Placeholder until the billing page lands: its three tabs.
Item {
    id: page

    property bool compact: false
    // 0 top-up, 1 payment orders, 2 credit entries.
    property int section: 0

    objectName: "billingPage"

    ColumnLayout {
        anchors.fill: parent
        spacing: 12

        RowLayout {
            spacing: 6

            Repeater {
                model: [qsTranslate("ZolteUI", "积分充值"), qsTranslate("ZolteUI", "支付订单"),
                        qsTranslate("ZolteUI", "积分明细")]

                ActionButton {
                    required property string modelData
                    required property int index
                    objectName: "billingTab" + index
                    quiet: true
                    selected: page.section === index
                    text: modelData
                    onClicked: page.section = index
                }
            }
        }

        Card {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
