import QtQuick
import QtQuick.Layouts
import "../controls"

// The feedback tickets of the support panel: writing a ticket (compose, confirm, success) and following
// the user's tickets (history, detail with follow-ups). Every ticket and follow-up is written in an
// in-memory draft that holds one request key for all its submissions; a submitted draft is locked until
// the service confirms it (follow-ups) or the user starts a new feedback (tickets). Sign-out drops all.
ColumnLayout {
    id: feedback

    property var s: backend.view
    property string category: "customer"
    // "compose", "confirm", "success", "history" or "detail".
    property string screen: "compose"
    property var drafts: ({})
    property bool loadingDraft: false
    readonly property bool signedIn: !!s.loggedIn
    property string ticketId: ""
    property string validation: ""
    readonly property var labels: ({
        customer: qsTranslate("ZolteUI", "客服咨询"),
        business: qsTranslate("ZolteUI", "商务合作"),
        complaint: qsTranslate("ZolteUI", "投诉建议"),
        feedback: qsTranslate("ZolteUI", "产品反馈")
    })
    readonly property var draft: drafts.hasOwnProperty(category) ? drafts[category] : ({})

    property var followupDrafts: ({})
    property bool loadingFollowup: false
    readonly property var followupDraft: followupDrafts.hasOwnProperty(ticketId) ? followupDrafts[ticketId] : ({})
    property string followupKey: ""
    property bool followup: false
    readonly property var detail: s.feedbackDetail ? s.feedbackDetail : ({})
    readonly property var ticket: detail.ticket ? detail.ticket : ({})
    readonly property var msg: detail.items && detail.items.length > 0 ? detail.items[0] : ({})

    readonly property bool busy: !!s.feedbackBusy
    readonly property bool formsEnabled: !!s.formsEnabled
    readonly property Field subject: compose.subject
    readonly property Field contact: compose.contact
    readonly property PagedEditor body: compose.body
    readonly property PagedEditor extra: detailScreen.extra

    // ---- Tickets ----

    function loadDraft() {
        if (!drafts.hasOwnProperty(category))
            drafts[category] = {title: "", contact: "", body: "", key: backend.newRequestKey(), locked: false}
        drafts = Object.assign({}, drafts)
        loadingDraft = true
        subject.text = draft.title
        contact.text = draft.contact
        body.text = draft.body
        loadingDraft = false
        validation = ""
        screen = "compose"
        followup = false
    }

    function keep(field, value) {
        if (loadingDraft || !drafts.hasOwnProperty(category))
            return
        drafts[category][field] = value
    }

    // Lengths count UTF-16 code units, as the text is held.
    function next() {
        if (subject.text.trim().length < 2 || body.text.trim().length < 5) {
            validation = qsTranslate("ZolteUI", "请填写至少2字的标题和5字的具体说明")
            return
        }
        screen = "confirm"
        validation = ""
    }

    // Locks the draft before the answer is known; a retry sends the same key and the same texts.
    function submit() {
        if (!drafts.hasOwnProperty(category))
            return
        const current = drafts[category]
        current.locked = true
        drafts = Object.assign({}, drafts)
        backend.action("submitFeedback", {request_key: current.key, category: category, title: subject.text,
                                          body: body.text, contact: contact.text})
    }

    function newFeedback() {
        delete drafts[category]
        loadDraft()
    }

    // ---- History and detail ----

    function history() {
        screen = "history"
        backend.action("feedbackList", {page: 1, status: ""})
    }

    function open(id, page) {
        ticketId = id
        validation = ""
        screen = "detail"
        followup = false
        backend.action("feedbackDetail", {id: id, page: page ? page : 1})
    }

    // Starts the follow-up of the ticket shown, or resumes its draft.
    function startFollowup() {
        if (!followupDrafts.hasOwnProperty(ticketId))
            followupDrafts[ticketId] = {body: "", key: backend.newRequestKey(), locked: false}
        followupDrafts = Object.assign({}, followupDrafts)
        loadingFollowup = true
        extra.text = followupDraft.body
        loadingFollowup = false
        followupKey = followupDraft.key
        followup = true
    }

    function keepFollowup(value) {
        if (loadingFollowup || !followupDrafts.hasOwnProperty(ticketId))
            return
        followupDrafts[ticketId].body = value
    }

    function submitFollowup() {
        if (extra.text.trim().length < 2) {
            validation = qsTranslate("ZolteUI", "请填写至少2字的补充说明")
            return
        }
        followupDrafts[ticketId].locked = true
        followupDrafts = Object.assign({}, followupDrafts)
        backend.action("appendFeedback", {id: ticketId, body: extra.text, request_key: followupKey})
    }

    function leaveDetail() {
        if (followup)
            followup = false
        else
            history()
    }

    function followupAccepted() {
        followup = false
        delete followupDrafts[ticketId]
        followupDrafts = Object.assign({}, followupDrafts)
        loadingFollowup = true
        extra.text = ""
        loadingFollowup = false
        followupKey = ""
        open(ticketId, 1)
    }

    function signOutReset() {
        drafts = {}
        followupDrafts = {}
        subject.text = ""
        contact.text = ""
        body.text = ""
        extra.text = ""
        ticketId = ""
        screen = "compose"
    }

    function categoryLabel(id) {
        return labels.hasOwnProperty(id) ? labels[id] : qsTranslate("ZolteUI", "在线反馈")
    }

    // "2026-03-01T10:20:30+08:00" -> "2026-03-01 10:20"; `missing` for an absent date.
    function displayDate(value, missing) {
        if (value === undefined || value === null)
            return missing
        return String(value).replace("T", " ").substring(0, 16)
    }

    spacing: 8

    onCategoryChanged: loadDraft()
    onSignedInChanged: signedIn ? loadDraft() : signOutReset()
    Component.onCompleted: loadDraft()

    Connections {
        target: backend
        function onFeedbackSubmitted(id) {
            feedback.ticketId = String(id)
            feedback.screen = "success"
            feedback.validation = ""
        }
        function onFeedbackAppended() {
            feedback.followupAccepted()
        }
    }

    Heading {
        objectName: "feedbackHeading"
        text: feedback.screen === "history" ? qsTranslate("ZolteUI", "我的反馈")
            : feedback.screen === "detail" ? qsTranslate("ZolteUI", "反馈详情")
            : feedback.screen === "success" ? qsTranslate("ZolteUI", "提交成功")
            : feedback.categoryLabel(feedback.category)
        font.pixelSize: 20
        Layout.fillWidth: true
    }

    FeedbackSteps {
        visible: feedback.screen === "compose" || feedback.screen === "confirm"
        confirming: feedback.screen === "confirm"
        Layout.fillWidth: true
    }

    FeedbackCompose {
        id: compose
        panel: feedback
        visible: feedback.screen === "compose"
        Layout.fillWidth: true
        Layout.fillHeight: true
    }

    FeedbackConfirm {
        panel: feedback
        visible: feedback.screen === "confirm"
        Layout.fillWidth: true
        Layout.fillHeight: true
    }

    FeedbackSuccess {
        panel: feedback
        visible: feedback.screen === "success"
        Layout.fillWidth: true
        Layout.fillHeight: true
    }

    FeedbackHistory {
        panel: feedback
        visible: feedback.screen === "history"
        Layout.fillWidth: true
        Layout.fillHeight: true
    }

    FeedbackDetail {
        id: detailScreen
        panel: feedback
        visible: feedback.screen === "detail"
        Layout.fillWidth: true
        Layout.fillHeight: true
    }

    Text {
        objectName: "feedbackMessage"
        text: feedback.validation !== "" ? feedback.validation
                                         : (feedback.s.feedbackError ? String(feedback.s.feedbackError) : "")
        visible: text !== ""
        textFormat: Text.PlainText
        color: Tokens.warning
        font.family: Tokens.fontFamily
        font.pixelSize: 12
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        Layout.fillWidth: true
    }
}
