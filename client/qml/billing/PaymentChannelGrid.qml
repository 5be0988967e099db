import QtQuick
import QtQuick.Layouts
import "../controls"
import "../support"

// The payment channels of the page's currency under "支付方式": one radio-like button per channel that
// says why it cannot be chosen, mirroring the controller's `channel`. A single channel takes one of two
// equal columns.
GridLayout {
    id: channels

    required property Item canvas
    readonly property var keys: canvas.currency === "USD" ? ["usdt"] : ["alipay", "wechat"]
    readonly property bool dense: canvas.dense
    readonly property real typeScale: canvas.typeScale

    objectName: "paymentChannelGrid"
    columns: keys.length >= 3 ? 3 : 2
    columnSpacing: dense ? 8 : 12
    rowSpacing: 12

    Repeater {
        model: channels.keys

        ActionButton {
            id: channelButton

            required property string modelData
            readonly property bool usable: channels.canvas.channelEnabled(modelData)
            readonly property bool chosen: usable && channels.canvas.s.channel === modelData

            objectName: modelData === "usdt" ? "gatepayChannel" : modelData + "Channel"
            enabled: usable && !channels.canvas.s.busy
            // Taller where the name or the reason takes a second line, so both stay inside the border.
            implicitHeight: Math.max(channels.dense ? 46 : Math.max(60, 84 * channels.typeScale),
                                     Math.ceil(contentItem.implicitHeight) + topPadding + bottomPadding)
            padding: channels.canvas.compactLayout ? 6 : 16 * channels.typeScale
            lineWidth: channels.canvas.purchaseLine
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            Layout.preferredWidth: 1
            Accessible.role: Accessible.RadioButton
            Accessible.checkable: true
            Accessible.checked: chosen
            Accessible.name: channels.canvas.channelLabel(modelData) + "，" + channels.canvas.channelReason(modelData)

            onClicked: backend.action("channel", {"channel": modelData})

            background: Rectangle {
                radius: 12
                color: channelButton.chosen ? Tokens.selectedSurface : Tokens.surface
                border.color: channelButton.chosen ? Tokens.brand : Tokens.border
                border.width: channelButton.lineWidth
            }

            contentItem: RowLayout {
                spacing: 10 * channels.typeScale

                CircleMark {
                    readonly property real size: channels.dense ? 16 : 20 * channels.typeScale

                    objectName: channelButton.objectName + "Mark"
                    implicitWidth: size
                    implicitHeight: size
                    drawnScale: channels.canvas.purchaseScale
                    color: Tokens.surface
                    borderColor: channelButton.chosen ? Tokens.brand : Tokens.secondary

                    Rectangle {
                        anchors.centerIn: parent
                        visible: channelButton.chosen
                        width: 12 * channels.typeScale
                        height: width
                        radius: width / 2
                        color: Tokens.brand
                    }
                }

                ChannelIcon {
                    channelType: channelButton.modelData
                    opacity: channelButton.usable ? 1 : 0.45
                    Layout.preferredWidth: channels.dense ? 22 : 32 * channels.typeScale
                    Layout.preferredHeight: Layout.preferredWidth
                }

                ColumnLayout {
                    spacing: 0
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0

                    Heading {
                        text: channels.canvas.channelLabel(channelButton.modelData)
                        font.pixelSize: channels.canvas.textSize(18)
                        color: channelButton.usable ? Tokens.text : Tokens.secondary
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        Layout.fillWidth: true
                    }

                    Caption {
                        objectName: "channelReason"
                        text: channels.canvas.channelReason(channelButton.modelData)
                        font.pixelSize: channels.canvas.textSize(13)
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }

    // Fillers complete the last row, so a lone channel keeps the width of one column.
    Repeater {
        model: (channels.columns - channels.keys.length % channels.columns) % channels.columns

        Item {
            implicitHeight: 1
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            Layout.preferredWidth: 1
            Layout.preferredHeight: 1
        }
    }
}
