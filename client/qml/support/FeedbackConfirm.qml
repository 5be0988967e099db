import QtQuick
import QtQuick.Layouts
import "../controls"

// The confirm screen of the feedback panel: the ticket as it will be sent, and its submission. A draft
// once submitted stays here until the service answers; a retry sends it again unchanged.
ColumnLayout {
    id: confirm

    required property Item panel
    readonly property bool locked: !!panel.draft.locked

    spacing: 6

    Caption {
        text: qsTranslate("ZolteUI", "核对后提交，账号与客户端版本会自动关联")
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        Layout.fillWidth: true
    }

    PagedDocument {
        objectName: "feedbackSummary"
        text: qsTranslate("ZolteUI", "标题：") + confirm.panel.subject.text + "\n"
              + qsTranslate("ZolteUI", "联系方式：")
              + (confirm.panel.contact.text !== "" ? confirm.panel.contact.text : qsTranslate("ZolteUI", "未填写"))
              + "\n\n" + confirm.panel.body.text
        Layout.fillWidth: true
        Layout.fillHeight: true
    }

    RowLayout {
        Layout.fillWidth: true

        ActionButton {
            objectName: "feedbackBackButton"
            text: qsTranslate("ZolteUI", "返回修改")
            enabled: !confirm.panel.busy && !confirm.locked
            onClicked: confirm.panel.screen = "compose"
        }

        ActionButton {
            objectName: "submitFeedbackButton"
            primary: true
            text: confirm.panel.busy ? qsTranslate("ZolteUI", "正在提交…") : qsTranslate("ZolteUI", "确认提交")
            enabled: !confirm.panel.busy && confirm.panel.formsEnabled
            Layout.fillWidth: true
            onClicked: confirm.panel.submit()
        }
    }

    Caption {
        objectName: "feedbackRetryNote"
        text: confirm.locked ? qsTranslate("ZolteUI", "若提交未确认，请重试同一请求，或到我的反馈核对。") : ""
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        Layout.fillWidth: true
    }
}
