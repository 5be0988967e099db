import QtQuick
import QtQuick.Layouts
import "../controls"

// The compose screen of the feedback panel: title, optional contact details and the paged description
// of the current category's draft. A locked draft is read-only and leads back to its confirmation.
ColumnLayout {
    id: compose

    required property Item panel
    property alias subject: subjectField
    property alias contact: contactField
    property alias body: bodyEditor
    readonly property bool editable: !panel.busy && !panel.draft.locked

    function hint() {
        if (!panel.formsEnabled)
            return qsTranslate("ZolteUI", "当前暂不接收新反馈，仍可查看历史或联系方式")
        switch (panel.category) {
        case "customer": return qsTranslate("ZolteUI", "请说明遇到的问题，客服会在此回复")
        case "business": return qsTranslate("ZolteUI", "请说明合作方向与具体需求")
        case "complaint": return qsTranslate("ZolteUI", "请说明发生经过和希望的处理方式")
        case "feedback": return qsTranslate("ZolteUI", "请说明操作步骤、实际结果和期望结果")
        default: return ""
        }
    }

    spacing: 6

    Caption {
        objectName: "feedbackHint"
        text: compose.hint()
        visible: text !== ""
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        Layout.fillWidth: true
    }

    Caption {
        text: qsTranslate("ZolteUI", "问题标题")
        font.pixelSize: 11
    }

    Field {
        id: subjectField
        objectName: "feedbackTitle"
        implicitHeight: 36
        maximumLength: 80
        placeholderText: qsTranslate("ZolteUI", "标题（2–80字）")
        enabled: compose.editable
        Layout.fillWidth: true
        onTextChanged: compose.panel.keep("title", text)
    }

    Field {
        id: contactField
        objectName: "feedbackContact"
        implicitHeight: 36
        maximumLength: 100
        placeholderText: qsTranslate("ZolteUI", "联系方式（选填，方便进一步沟通）")
        enabled: compose.editable
        Layout.fillWidth: true
        onTextChanged: compose.panel.keep("contact", text)
    }

    PagedEditor {
        id: bodyEditor
        objectName: "feedbackPagedBody"
        locked: compose.panel.busy || !!compose.panel.draft.locked
        Layout.fillWidth: true
        Layout.fillHeight: true
        onTextChanged: compose.panel.keep("body", text)
    }

    ActionButton {
        objectName: "feedbackNextButton"
        primary: true
        implicitHeight: 36
        text: compose.panel.draft.locked ? qsTranslate("ZolteUI", "重试确认提交")
                                         : qsTranslate("ZolteUI", "下一步：确认内容")
        enabled: !compose.panel.busy && compose.panel.formsEnabled
        Layout.fillWidth: true
        onClicked: compose.panel.next()
    }
}
