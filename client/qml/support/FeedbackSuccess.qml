import QtQuick
import QtQuick.Layouts
import "../controls"

// The success screen of the feedback panel: the new ticket's id, a way to it and a way to a new ticket.
ColumnLayout {
    id: success

    required property Item panel

    spacing: 16

    Rectangle {
        implicitWidth: 64
        implicitHeight: 64
        radius: 32
        color: Qt.rgba(Tokens.success.r, Tokens.success.g, Tokens.success.b, 0.12)
        Layout.alignment: Qt.AlignHCenter

        SupportIcon {
            objectName: "feedbackSuccessIcon"
            anchors.centerIn: parent
            width: 32
            height: 32
            kind: "check"
            ink: Tokens.success
        }
    }

    Heading {
        text: qsTranslate("ZolteUI", "已提交，等待处理")
        font.pixelSize: 22
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
    }

    Text {
        objectName: "feedbackTicketId"
        text: qsTranslate("ZolteUI", "反馈编号：") + success.panel.ticketId
        textFormat: Text.PlainText
        font.family: Tokens.fontFamily
        font.pixelSize: 13
        color: Tokens.secondary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }

    Caption {
        text: qsTranslate("ZolteUI", "客服回复后，可在“我的反馈”中查看。")
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        Layout.fillWidth: true
    }

    ActionButton {
        objectName: "feedbackViewTicket"
        primary: true
        text: qsTranslate("ZolteUI", "查看这条反馈")
        Layout.fillWidth: true
        onClicked: success.panel.open(success.panel.ticketId, 1)
    }

    ActionButton {
        objectName: "feedbackNewButton"
        text: qsTranslate("ZolteUI", "填写新的反馈")
        Layout.fillWidth: true
        onClicked: success.panel.newFeedback()
    }

    Item {
        Layout.fillHeight: true
    }
}
