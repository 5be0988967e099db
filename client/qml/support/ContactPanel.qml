import QtQuick
import QtQuick.Layouts
import "../controls"
import "contacts.js" as Contacts

// Support contacts in a page layout: an optional column of the contact records and the detail of one
// record with its QR code and its channels, one channel at a time. Records and channels are shown as
// the service sent them, unfiltered and in list order.
RowLayout {
    id: panel

    property bool detailOnly: false
    property var s: backend.view
    property var contacts: Contacts.listOf(s.contacts)
    property string selectedId: ""
    property int channelIndex: 0
    readonly property var selected: {
        const record = Contacts.firstRecord(contacts, selectedId)
        if (record)
            return record
        return contacts.length > 0 && contacts[0] ? contacts[0] : {}
    }
    readonly property var channels: Contacts.listOf(selected.channels)
    readonly property var channel: channelIndex >= 0 && channelIndex < channels.length && channels[channelIndex]
                                   ? channels[channelIndex] : ({})
    readonly property string qrImage: Contacts.textOf(selected.qr_image)

    function select(id) {
        selectedId = id
        channelIndex = 0
    }

    function emptyText() {
        if (s.experienceError)
            return qsTranslate("ZolteUI", "联系方式暂时无法获取，请刷新重试。")
        if (s.experienceLoading)
            return qsTranslate("ZolteUI", "正在获取联系方式…")
        return qsTranslate("ZolteUI", "暂未配置联系方式")
    }

    spacing: 20

    // A new list keeps the chosen record when it still holds it, else shows its first; the channel
    // starts again from the first. The list the panel is made with is no change.
    onContactsChanged: {
        if (!lifecycle.completed)
            return
        if (!Contacts.firstRecord(contacts, selectedId))
            selectedId = contacts.length > 0 && contacts[0] ? Contacts.textOf(contacts[0].id) : ""
        channelIndex = 0
    }

    Component.onCompleted: lifecycle.completed = true

    QtObject {
        id: lifecycle
        property bool completed: false
    }

    ColumnLayout {
        objectName: "contactCategories"
        visible: !panel.detailOnly
        spacing: 8
        Layout.preferredWidth: 150
        Layout.fillHeight: true

        Repeater {
            model: panel.contacts

            ActionButton {
                required property var modelData
                required property int index
                objectName: "contactCategory" + index
                text: modelData ? Contacts.textOf(modelData.title) : ""
                selected: modelData && Contacts.textOf(modelData.id) === Contacts.textOf(panel.selected.id)
                implicitHeight: 44
                Layout.fillWidth: true
                onClicked: panel.select(modelData ? Contacts.textOf(modelData.id) : "")
            }
        }

        Item {
            Layout.fillHeight: true
        }

        ActionButton {
            objectName: "contactRefresh"
            text: qsTranslate("ZolteUI", "刷新联系方式")
            quiet: true
            Layout.fillWidth: true
            onClicked: backend.action("refreshExperience")
        }
    }

    Rectangle {
        visible: !panel.detailOnly
        color: Tokens.border
        implicitWidth: 1
        Layout.fillHeight: true
    }

    ColumnLayout {
        spacing: 10
        Layout.fillWidth: true
        Layout.fillHeight: true

        Heading {
            objectName: "contactHeading"
            text: Contacts.textOf(panel.selected.title) !== "" ? Contacts.textOf(panel.selected.title)
                                                                : qsTranslate("ZolteUI", "联系与帮助")
            textFormat: Text.PlainText
            font.pixelSize: 20
            Layout.fillWidth: true
        }

        Text {
            objectName: "contactEmpty"
            visible: panel.contacts.length === 0
            text: panel.emptyText()
            textFormat: Text.PlainText
            font.family: Tokens.fontFamily
            font.pixelSize: 14
            color: Tokens.secondary
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        Caption {
            objectName: "contactHours"
            visible: Contacts.textOf(panel.selected.service_hours) !== ""
            text: qsTranslate("ZolteUI", "服务时间：") + Contacts.textOf(panel.selected.service_hours)
            textFormat: Text.PlainText
            Layout.fillWidth: true
        }

        Text {
            objectName: "contactDescription"
            visible: text !== ""
            text: Contacts.textOf(panel.selected.description)
            textFormat: Text.PlainText
            font.family: Tokens.fontFamily
            font.pixelSize: 13
            color: Tokens.secondary
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: 16
            Layout.fillWidth: true

            Rectangle {
                objectName: "contactQrTile"
                visible: panel.qrImage !== ""
                implicitWidth: 168
                implicitHeight: 168
                color: "white"
                radius: 12
                border.width: 1
                border.color: Tokens.border
                Layout.alignment: Qt.AlignTop

                Image {
                    id: qr
                    objectName: "contactQrImage"
                    anchors.fill: parent
                    anchors.margins: 4
                    // Only https addresses are fetched, and every time afresh.
                    source: Contacts.isHttpsUrl(panel.qrImage) ? panel.qrImage : ""
                    cache: false
                    fillMode: Image.PreserveAspectFit
                    smooth: false
                }

                Text {
                    objectName: "contactQrError"
                    anchors.centerIn: parent
                    width: parent.width - 12
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    visible: qr.status === Image.Error || !Contacts.isHttpsUrl(panel.qrImage)
                    text: qsTranslate("ZolteUI", "二维码加载失败")
                    color: "#777777"
                    font.family: Tokens.fontFamily
                    font.pixelSize: 13
                }
            }

            ColumnLayout {
                objectName: "contactChannel"
                visible: panel.channels.length > 0
                spacing: 8
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop

                Caption {
                    objectName: "contactChannelLabel"
                    text: Contacts.textOf(panel.channel.label)
                    textFormat: Text.PlainText
                    color: Tokens.text
                    Layout.fillWidth: true
                }

                RowLayout {
                    Layout.fillWidth: true

                    Text {
                        objectName: "contactChannelValue"
                        text: Contacts.textOf(panel.channel.value)
                        textFormat: Text.PlainText
                        font.family: Tokens.fontFamily
                        font.pixelSize: 13
                        color: Tokens.text
                        elide: Text.ElideMiddle
                        Layout.fillWidth: true
                    }

                    FittedButton {
                        objectName: "contactCopy"
                        text: qsTranslate("ZolteUI", "复制")
                        minimumWidth: 56
                        implicitHeight: 32
                        Layout.minimumWidth: implicitWidth
                        onClicked: backend.action("copyContact", {id: panel.selected.id, index: panel.channelIndex})
                    }

                    FittedButton {
                        objectName: "contactOpen"
                        visible: Contacts.textOf(panel.channel.url) !== ""
                        primary: true
                        text: qsTranslate("ZolteUI", "联系")
                        minimumWidth: 56
                        implicitHeight: 32
                        Layout.minimumWidth: implicitWidth
                        onClicked: backend.action("openContact", {id: panel.selected.id, index: panel.channelIndex})
                    }
                }

                RowLayout {
                    visible: panel.channels.length > 1
                    Layout.fillWidth: true

                    ActionButton {
                        objectName: "contactPrevious"
                        text: qsTranslate("ZolteUI", "上一项")
                        implicitHeight: 30
                        enabled: panel.channelIndex > 0
                        onClicked: panel.channelIndex -= 1
                    }

                    Caption {
                        objectName: "contactPageCaption"
                        text: (panel.channelIndex + 1) + " / " + panel.channels.length
                        horizontalAlignment: Text.AlignHCenter
                        Layout.fillWidth: true
                    }

                    ActionButton {
                        objectName: "contactNext"
                        text: qsTranslate("ZolteUI", "下一项")
                        implicitHeight: 30
                        enabled: panel.channelIndex + 1 < panel.channels.length
                        onClicked: panel.channelIndex += 1
                    }
                }
            }
        }

        Item {
            Layout.fillHeight: true
        }

        Caption {
            objectName: "contactFeedback"
            text: panel.s.contactFeedback ? String(panel.s.contactFeedback) : ""
            textFormat: Text.PlainText
            color: Tokens.brand
            Layout.preferredHeight: 18
            Layout.fillWidth: true
        }
    }
}
