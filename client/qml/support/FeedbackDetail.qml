import QtQuick
import QtQuick.Layouts
import "../controls"

// The detail screen of the feedback panel: one ticket, one message at a time, and the follow-up editor
// that replaces the message while a follow-up is written.
ColumnLayout {
    id: detail

    required property Item panel
    property alias extra: followupEditor
    readonly property var ticket: panel.ticket
    readonly property var msg: panel.msg
    readonly property int messagePage: panel.detail.page ? panel.detail.page : 0
    readonly property int messageTotal: panel.detail.total ? panel.detail.total : 0

    function textOf(value) {
        return value === undefined || value === null ? "" : String(value)
    }

    spacing: 6

    Heading {
        objectName: "feedbackDetailTitle"
        text: detail.textOf(detail.ticket.title) !== "" ? detail.textOf(detail.ticket.title)
                                                         : qsTranslate("ZolteUI", "正在读取…")
        textFormat: Text.PlainText
        font.pixelSize: 16
        Layout.fillWidth: true
    }

    RowLayout {
        Layout.fillWidth: true

        FeedbackBadge {
            objectName: "feedbackDetailBadge"
            status: detail.ticket.status !== undefined ? String(detail.ticket.status) : "open"
        }

        Caption {
            objectName: "feedbackDetailUpdated"
            text: qsTranslate("ZolteUI", "更新于 ") + detail.panel.displayDate(detail.ticket.updated_at, "—")
            textFormat: Text.PlainText
            Layout.fillWidth: true
        }
    }

    Caption {
        objectName: "feedbackMessageAuthor"
        visible: !detail.panel.followup
        text: (detail.msg.author_role === "staff" ? qsTranslate("ZolteUI", "客服回复")
                                                  : qsTranslate("ZolteUI", "客户提交"))
              + " · " + detail.textOf(detail.msg.created_at)
        textFormat: Text.PlainText
        Layout.fillWidth: true
    }

    Rectangle {
        visible: !detail.panel.followup
        radius: 12
        color: Tokens.raised
        Layout.fillWidth: true
        Layout.fillHeight: true

        PagedDocument {
            objectName: "feedbackMessageBody"
            anchors.fill: parent
            anchors.margins: 12
            text: detail.textOf(detail.msg.body)
        }
    }

    RowLayout {
        visible: !detail.panel.followup
        Layout.fillWidth: true

        ActionButton {
            objectName: "feedbackPreviousMessage"
            text: qsTranslate("ZolteUI", "上一条")
            implicitHeight: 30
            enabled: !detail.panel.busy && detail.messagePage > 1
            onClicked: detail.panel.open(detail.panel.ticketId, detail.messagePage - 1)
        }

        Caption {
            objectName: "feedbackMessageCaption"
            text: qsTranslate("ZolteUI", "%1 / %n 条消息", "", detail.messageTotal)
                  .arg(detail.messagePage > 0 ? detail.messagePage : 1)
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }

        ActionButton {
            objectName: "feedbackNextMessage"
            text: qsTranslate("ZolteUI", "下一条")
            implicitHeight: 30
            enabled: !detail.panel.busy && detail.messagePage < detail.messageTotal
            onClicked: detail.panel.open(detail.panel.ticketId, detail.messagePage + 1)
        }
    }

    PagedEditor {
        id: followupEditor
        objectName: "feedbackFollowup"
        visible: detail.panel.followup
        locked: detail.panel.busy || !!detail.panel.followupDraft.locked
        Layout.fillWidth: true
        Layout.fillHeight: true
        onTextChanged: detail.panel.keepFollowup(text)
    }

    RowLayout {
        Layout.fillWidth: true

        ActionButton {
            objectName: "feedbackDetailBack"
            text: detail.panel.followup ? qsTranslate("ZolteUI", "返回详情") : qsTranslate("ZolteUI", "返回列表")
            enabled: !detail.panel.busy
            onClicked: detail.panel.leaveDetail()
        }

        ActionButton {
            objectName: "feedbackDetailAction"
            primary: true
            text: detail.panel.followup ? qsTranslate("ZolteUI", "提交补充") : qsTranslate("ZolteUI", "补充说明")
            enabled: !detail.panel.busy && detail.ticket.status !== "closed"
            Layout.fillWidth: true
            onClicked: detail.panel.followup ? detail.panel.submitFollowup() : detail.panel.startFollowup()
        }
    }
}
