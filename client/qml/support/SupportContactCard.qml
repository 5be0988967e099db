import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"
import "contacts.js" as Contacts

// The contact card of the support flyout: heading, status tip, service hours, QR code and the channel
// rows of the chosen category, three to a page.
Rectangle {
    id: card

    required property QtObject owner
    readonly property var s: owner.s
    readonly property var contact: owner.contact
    readonly property bool hasRecord: contact.id !== undefined
    readonly property string qrImage: Contacts.textOf(contact.qr_image)
    readonly property var channels: Contacts.listOf(contact.channels)
    readonly property int shownCount: owner.visibleChannels.length

    function heading() {
        const title = Contacts.textOf(contact.title)
        if (title !== "")
            return title
        switch (owner.selectedCategory) {
        case "customer": return qsTranslate("ZolteUI", "在线客服")
        case "business": return qsTranslate("ZolteUI", "商务合作")
        case "complaint": return qsTranslate("ZolteUI", "投诉建议")
        case "feedback": return qsTranslate("ZolteUI", "产品反馈")
        case "community": return qsTranslate("ZolteUI", "关注我们")
        default: return qsTranslate("ZolteUI", "联系我们")
        }
    }

    function tip() {
        if (s.experienceLoading && !hasRecord)
            return qsTranslate("ZolteUI", "正在加载联系方式…")
        if (s.experienceError)
            return qsTranslate("ZolteUI", "联系方式读取失败，请点击刷新重试。")
        const description = Contacts.textOf(contact.description)
        if (description !== "")
            return description
        if (!hasRecord)
            return owner.selectedCategory === "community" ? qsTranslate("ZolteUI", "暂未配置关注或社群联系方式。")
                                                           : qsTranslate("ZolteUI", "联系方式暂未配置，请稍后查看。")
        return ""
    }

    objectName: "supportContactCard"
    implicitHeight: body.implicitHeight + 40
    radius: 20
    clip: true
    border.width: 1
    border.color: Tokens.border
    gradient: Gradient {
        GradientStop { position: 0; color: Tokens.dark ? "#253450" : "#E6EDFF" }
        GradientStop { position: 1; color: Tokens.dark ? "#19243A" : "#CEDFFF" }
    }

    ColumnLayout {
        id: body
        anchors.fill: parent
        anchors.margins: 20
        spacing: 6

        RowLayout {
            Layout.fillWidth: true

            Heading {
                objectName: "supportCardHeading"
                text: card.heading()
                textFormat: Text.PlainText
                font.pixelSize: 18
                Layout.fillWidth: true
            }

            FittedButton {
                objectName: "supportCardRefresh"
                text: qsTranslate("ZolteUI", "刷新")
                quiet: true
                padding: 6
                minimumWidth: 56
                implicitHeight: 32
                onClicked: backend.action("refreshExperience")
            }
        }

        Rectangle {
            objectName: "supportCardTip"
            visible: tipText.text !== ""
            radius: 9
            color: card.s.experienceError ? (Tokens.dark ? "#3B302B" : "#F8E8E4") : Tokens.soft
            implicitHeight: tipText.implicitHeight + 12
            Layout.fillWidth: true

            Text {
                id: tipText
                objectName: "supportCardTipText"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 6
                text: card.tip()
                textFormat: Text.PlainText
                font.family: Tokens.fontFamily
                font.pixelSize: 12
                color: Tokens.secondary
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        Caption {
            objectName: "supportCardHours"
            text: Contacts.textOf(card.contact.service_hours)
            visible: text !== ""
            textFormat: Text.PlainText
            Layout.fillWidth: true
        }

        Rectangle {
            objectName: "supportQrTile"
            visible: card.qrImage !== ""
            color: "white"
            radius: 12
            implicitWidth: card.owner.height < 500 ? 128 : 160
            implicitHeight: implicitWidth
            Layout.alignment: Qt.AlignHCenter

            Image {
                id: qr
                objectName: "supportQrImage"
                anchors.fill: parent
                anchors.margins: 6
                // Only https addresses are fetched: a local file, share, http or inline image loads nothing.
                source: Contacts.isHttpsUrl(card.qrImage) ? card.qrImage : ""
                fillMode: Image.PreserveAspectFit
                smooth: false
            }

            Text {
                objectName: "supportQrError"
                anchors.centerIn: parent
                width: parent.width - 12
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                visible: qr.status === Image.Error || !Contacts.isHttpsUrl(card.qrImage)
                text: qsTranslate("ZolteUI", "二维码加载失败")
                color: "#A13C48"
                font.family: Tokens.fontFamily
                font.pixelSize: 12
            }
        }

        Rectangle {
            objectName: "supportCardRule"
            visible: card.channels.length > 0
            color: Tokens.border
            implicitHeight: 1
            Layout.fillWidth: true
        }

        Repeater {
            model: card.owner.visibleChannels.slice(card.owner.channelPage * 3, card.owner.channelPage * 3 + 3)

            SupportChannelRow {
                required property var modelData
                category: card.owner.selectedCategory
                channel: modelData.data
                originalIndex: modelData.originalIndex
                Layout.fillWidth: true
            }
        }

        RowLayout {
            visible: card.shownCount > 3
            Layout.fillWidth: true

            ActionButton {
                objectName: "channelPrevious"
                text: qsTranslate("ZolteUI", "上一页")
                implicitHeight: 28
                enabled: card.owner.channelPage > 0
                onClicked: card.owner.channelPage -= 1
            }

            Caption {
                objectName: "channelPageCaption"
                text: (card.owner.channelPage + 1) + " / " + card.owner.channelPages
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
            }

            ActionButton {
                objectName: "channelNext"
                text: qsTranslate("ZolteUI", "下一页")
                implicitHeight: 28
                enabled: (card.owner.channelPage + 1) * 3 < card.shownCount
                onClicked: card.owner.channelPage += 1
            }
        }

        Caption {
            objectName: "supportContactFeedback"
            text: card.s.contactFeedback ? String(card.s.contactFeedback) : ""
            visible: text !== ""
            textFormat: Text.PlainText
            color: Tokens.brand
            Layout.fillWidth: true
        }
    }
}
