import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"
import "contacts.js" as Contacts

// One channel of a support contact card: its icon, its value, and the copy and contact buttons. The
// controller finds the channel by its position in the contact's unfiltered list.
RowLayout {
    id: row

    required property string category
    required property var channel
    required property int originalIndex
    readonly property string label: Contacts.textOf(channel.label)
    readonly property string url: Contacts.textOf(channel.url)

    spacing: 6

    // The label comes from the service: shown as plain text, never as markup.
    component LabelTip: ToolTip {
        id: tip
        text: row.label
        contentItem: Text {
            text: tip.text
            textFormat: Text.PlainText
            font.family: Tokens.fontFamily
            font.pixelSize: 12
            color: Tokens.text
        }
        background: Rectangle {
            radius: 6
            color: Tokens.surface
            border.color: Tokens.border
        }
    }

    Rectangle {
        objectName: "channelTile" + row.originalIndex
        implicitWidth: 32
        implicitHeight: 32
        radius: 8
        color: Tokens.surface
        Accessible.name: row.label

        HoverHandler {
            id: tileHover
        }

        LabelTip {
            objectName: "channelTileTip" + row.originalIndex
            visible: tileHover.hovered && row.label !== ""
        }

        ChannelIcon {
            objectName: "channelIcon" + row.originalIndex
            anchors.centerIn: parent
            width: 22
            height: 22
            label: row.label
            channelType: Contacts.textOf(row.channel.type)
            url: row.url
        }
    }

    Rectangle {
        implicitHeight: 32
        radius: 8
        color: Tokens.surface
        Layout.fillWidth: true

        HoverHandler {
            id: valueHover
        }

        LabelTip {
            objectName: "channelValueTip" + row.originalIndex
            visible: valueHover.hovered && row.label !== ""
        }

        Text {
            objectName: "channelValue" + row.originalIndex
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            text: Contacts.textOf(row.channel.value)
            textFormat: Text.PlainText
            font.family: Tokens.fontFamily
            font.pixelSize: 12
            color: Tokens.text
            elide: Text.ElideMiddle
            verticalAlignment: Text.AlignVCenter
        }
    }

    FittedButton {
        objectName: "channelCopy" + row.originalIndex
        text: qsTranslate("ZolteUI", "复制")
        padding: 6
        minimumWidth: 48
        implicitHeight: 32
        onClicked: backend.action("copyContact", {id: row.category, index: row.originalIndex})
    }

    FittedButton {
        objectName: "channelOpen" + row.originalIndex
        visible: row.url !== ""
        primary: true
        text: qsTranslate("ZolteUI", "联系")
        padding: 6
        minimumWidth: 48
        implicitHeight: 32
        onClicked: backend.action("openContact", {id: row.category, index: row.originalIndex})
    }
}
