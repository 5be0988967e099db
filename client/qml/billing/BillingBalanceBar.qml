import QtQuick
import QtQuick.Layouts
import "../controls"

// The balance bar of the billing page: available credits large, then paid, bonus and reserved credits.
Card {
    id: bar

    required property Item canvas
    // Below 740 pixels of page width the dividers go and the four cells share the width equally.
    readonly property bool wide: canvas.width >= 740

    objectName: "billingBalanceBar"
    implicitHeight: canvas.dense ? 44 : 64
    color: Tokens.balanceSurface
    border.color: "transparent"
    radius: 14

    // Centred rather than filling the card: at full size the large figure is taller than the bar, and
    // what does not fit then spills evenly above and below instead of below only.
    GridLayout {
        readonly property real verticalMargin: bar.canvas.dense ? 3 : 6

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: bar.canvas.inset
        anchors.rightMargin: bar.canvas.inset
        height: Math.max(parent.height - 2 * verticalMargin, implicitHeight)
        columns: 4
        columnSpacing: 16
        rowSpacing: 12

        ColumnLayout {
            spacing: bar.canvas.dense ? 0 : 2
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            Layout.preferredWidth: bar.wide ? 1.5 : 1
            Layout.alignment: Qt.AlignVCenter

            Caption {
                text: qsTranslate("ZolteUI", "可用积分")
                color: Tokens.text
                font.pixelSize: bar.canvas.textSize(16)
                Layout.fillWidth: true
            }

            Text {
                objectName: "availablePoints"
                text: bar.canvas.points(Number(bar.canvas.s.paid || 0) + Number(bar.canvas.s.gift || 0))
                textFormat: Text.PlainText
                color: Tokens.text
                font.family: Tokens.numberFontFamily
                font.pixelSize: bar.canvas.textSize(36)
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }

        Repeater {
            model: [{name: "paidPoints", key: "paid", caption: qsTranslate("ZolteUI", "已充值积分")},
                    {name: "giftPoints", key: "gift", caption: qsTranslate("ZolteUI", "赠送积分")},
                    {name: "heldPoints", key: "held", caption: qsTranslate("ZolteUI", "会话预留")}]

            RowLayout {
                required property var modelData

                spacing: bar.canvas.compact ? 12 : 20
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignVCenter

                Rectangle {
                    visible: bar.wide
                    implicitWidth: 1
                    implicitHeight: 38
                    color: Tokens.border
                }

                ColumnLayout {
                    spacing: bar.canvas.dense ? 0 : 3
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0

                    Caption {
                        text: modelData.caption
                        font.pixelSize: bar.canvas.textSize(14)
                        Layout.fillWidth: true
                    }

                    Text {
                        objectName: modelData.name
                        text: bar.canvas.points(bar.canvas.s[modelData.key])
                        textFormat: Text.PlainText
                        color: Tokens.text
                        font.family: Tokens.numberFontFamily
                        font.pixelSize: bar.canvas.textSize(26)
                        font.weight: Font.Medium
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
