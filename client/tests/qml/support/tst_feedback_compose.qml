import QtQuick
import QtTest
import Zolte
import ZolteTest

// Writing a ticket: a draft per category with one request key, the checks of the next button, the
// untrimmed submission, the lock and the retry with the same key, success, a new feedback, closed forms
// and sign-out.
Item {
    id: root
    width: 640
    height: 620

    Component {
        id: panelComponent
        FeedbackPanel {
            x: 10
            y: 10
            width: 600
            height: 600
        }
    }

    RigTestCase {
        name: "FeedbackCompose"

        property var panel: null
        readonly property var uuid: /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/

        function setUp() {
            backend.set("loggedIn", true)
            backend.set("formsEnabled", true)
            panel = createTemporaryObject(panelComponent, root)
            verify(panel)
            settle(panel)
        }

        function item(name) {
            const found = findChild(panel, name)
            verify(found, name)
            return found
        }

        function bodyEditor() {
            return findChild(item("feedbackPagedBody"), "feedbackBodyEditor")
        }

        function message() {
            const line = item("feedbackMessage")
            return line.visible ? line.text : ""
        }

        // Types into a field or the body the way a user does.
        function typeInto(target, text) {
            target.forceActiveFocus()
            target.cursorPosition = target.text.length
            for (let i = 0; i < text.length; ++i)
                keyClick(text.charAt(i))
        }

        function write(title, contact, body) {
            panel.subject.text = title
            panel.contact.text = contact
            panel.body.text = body
        }

        function click(name) {
            settle(panel)
            const button = item(name)
            verify(button.visible && button.enabled, name + " can be clicked")
            mouseClick(button)
        }

        function submitted() {
            return backend.lastArgs("submitFeedback")
        }

        function test_first_draft() {
            compare(panel.screen, "compose")
            verify(uuid.test(panel.draft.key), "a request key from the controller: " + panel.draft.key)
            compare(panel.draft.locked, false)
            compare(item("feedbackHeading").text, "客服咨询")
            compare(item("feedbackTitle").placeholderText, "标题（2–80字）")
            compare(item("feedbackTitle").maximumLength, 80)
            compare(item("feedbackContact").maximumLength, 100)
            compare(item("feedbackContact").placeholderText, "联系方式（选填，方便进一步沟通）")
            compare(item("feedbackNextButton").text, "下一步：确认内容")
            compare(backend.actions.length, 0, "nothing sent")
        }

        function test_typed_texts_are_kept_per_category() {
            typeInto(item("feedbackTitle"), "Slow")
            typeInto(item("feedbackContact"), "mia")
            typeInto(bodyEditor(), "It lags")
            compare(panel.draft.title, "Slow")
            compare(panel.draft.contact, "mia")
            compare(panel.draft.body, "It lags")
            const customerKey = panel.draft.key
            panel.category = "complaint"
            compare(panel.subject.text, "")
            compare(panel.body.text, "")
            compare(item("feedbackHeading").text, "投诉建议")
            typeInto(item("feedbackTitle"), "Rude")
            const complaintKey = panel.draft.key
            verify(uuid.test(complaintKey))
            verify(complaintKey !== customerKey, "each category has its own key")
            panel.category = "customer"
            compare(panel.subject.text, "Slow")
            compare(panel.contact.text, "mia")
            compare(panel.body.text, "It lags")
            compare(bodyEditor().text, "It lags")
            compare(panel.draft.key, customerKey, "the key stays with its draft")
            panel.category = "complaint"
            compare(panel.subject.text, "Rude")
        }

        function test_next_button_checks_data() {
            return [
                {tag: "one character and spaces", title: " a  ", body: "abcde", ok: false},
                {tag: "four characters padded with line breaks", title: "ab", body: "\n\nabcd\n\n", ok: false},
                {tag: "exactly 2 and 5 after trimming", title: "  ab ", body: " abcde\n", ok: true},
                {tag: "an astral character counts two", title: "😀", body: "abcde", ok: true},
                {tag: "empty", title: "", body: "", ok: false}
            ]
        }

        function test_next_button_checks(data) {
            write(data.title, "", data.body)
            click("feedbackNextButton")
            if (data.ok) {
                compare(panel.screen, "confirm")
                compare(message(), "")
            } else {
                compare(panel.screen, "compose")
                compare(message(), "请填写至少2字的标题和5字的具体说明")
            }
            compare(backend.actionCount("submitFeedback"), 0)
        }

        function test_confirm_summary_data() {
            return [
                {tag: "with contact", contact: "mia@example.com", shown: "mia@example.com"},
                {tag: "without contact", contact: "", shown: "未填写"}
            ]
        }

        function test_confirm_summary(data) {
            write("  Camera <b>black</b> ", data.contact, "Steps:\n1. start\n")
            click("feedbackNextButton")
            compare(item("feedbackSummary").text,
                    "标题：  Camera <b>black</b> \n联系方式：" + data.shown + "\n\nSteps:\n1. start\n")
            compare(item("feedbackStepOne").label, "✓")
            click("submitFeedbackButton")
            compare(submitted().contact, data.contact, "sent as typed, empty when empty")
        }

        function test_submission_is_untrimmed() {
            const key = panel.draft.key
            write("  Title with spaces  ", " me@example.com ", "  Body text, five+  \n")
            click("feedbackNextButton")
            click("submitFeedbackButton")
            compare(backend.actionNames(), ["submitFeedback"])
            const args = submitted()
            compare(Object.keys(args).sort(), ["body", "category", "contact", "request_key", "title"])
            compare(args.request_key, key)
            compare(args.category, "customer")
            compare(args.title, "  Title with spaces  ")
            compare(args.contact, " me@example.com ")
            compare(args.body, "  Body text, five+  \n")
            compare(panel.draft.locked, true)
        }

        function test_failed_submission_retries_with_the_same_key() {
            write("Camera black", "", "The AI picture stays black")
            click("feedbackNextButton")
            click("submitFeedbackButton")
            const first = submitted()
            backend.set("feedbackBusy", true)
            compare(item("submitFeedbackButton").text, "正在提交…")
            compare(item("submitFeedbackButton").enabled, false)
            backend.set("feedbackBusy", false)
            backend.set("feedbackError", "网络异常，请稍后重试")
            compare(panel.screen, "confirm", "the confirm screen stays")
            compare(message(), "网络异常，请稍后重试")
            compare(item("feedbackBackButton").enabled, false, "返回修改 is disabled")
            compare(item("feedbackRetryNote").text, "若提交未确认，请重试同一请求，或到我的反馈核对。")
            compare(item("submitFeedbackButton").text, "确认提交")
            click("submitFeedbackButton")
            compare(backend.actionCount("submitFeedback"), 2)
            compare(submitted(), first, "the same key and the same texts")
        }

        function test_locked_draft_reopens_read_only() {
            write("Camera black", "", "The AI picture stays black")
            click("feedbackNextButton")
            click("submitFeedbackButton")
            panel.category = "business"
            panel.category = "customer"
            compare(panel.screen, "compose")
            compare(panel.subject.text, "Camera black")
            compare(item("feedbackTitle").enabled, false)
            compare(item("feedbackContact").enabled, false)
            compare(panel.body.locked, true)
            compare(item("feedbackNextButton").text, "重试确认提交")
            click("feedbackNextButton")
            compare(panel.screen, "confirm")
            click("submitFeedbackButton")
            compare(backend.actionCount("submitFeedback"), 2)
        }

        function test_back_to_edit_while_open() {
            write("Camera black", "", "The AI picture stays black")
            click("feedbackNextButton")
            compare(item("feedbackRetryNote").text, "")
            click("feedbackBackButton")
            compare(panel.screen, "compose")
            compare(panel.subject.text, "Camera black")
            verify(item("feedbackTitle").enabled)
        }

        function test_success_and_a_new_feedback() {
            write("Camera black", "me", "The AI picture stays black")
            const key = panel.draft.key
            click("feedbackNextButton")
            click("submitFeedbackButton")
            backend.feedbackSubmitted("T-1001")
            compare(panel.screen, "success")
            compare(panel.ticketId, "T-1001")
            compare(item("feedbackHeading").text, "提交成功")
            compare(item("feedbackTicketId").text, "反馈编号：T-1001")
            compare(item("feedbackSuccessIcon").kind, "check")
            compare(String(item("feedbackSuccessIcon").ink), String(Tokens.success))
            click("feedbackNewButton")
            compare(panel.screen, "compose")
            compare(panel.subject.text, "")
            compare(panel.contact.text, "")
            compare(panel.body.text, "")
            compare(panel.draft.locked, false)
            verify(uuid.test(panel.draft.key))
            verify(panel.draft.key !== key, "a new key")
        }

        function test_returning_after_success_keeps_the_lock() {
            write("Camera black", "", "The AI picture stays black")
            click("feedbackNextButton")
            click("submitFeedbackButton")
            backend.feedbackSubmitted(42)
            compare(panel.ticketId, "42")
            panel.loadDraft()
            compare(panel.subject.text, "Camera black")
            compare(item("feedbackNextButton").text, "重试确认提交")
        }

        function test_view_this_feedback() {
            backend.feedbackSubmitted("T-7")
            click("feedbackViewTicket")
            compare(panel.screen, "detail")
            compare(backend.lastArgs("feedbackDetail"), {id: "T-7", page: 1})
        }

        function test_closed_forms() {
            backend.set("formsEnabled", false)
            compare(item("feedbackHint").text, "当前暂不接收新反馈，仍可查看历史或联系方式")
            compare(item("feedbackNextButton").enabled, false)
            typeInto(item("feedbackTitle"), "Still typed")
            compare(panel.draft.title, "Still typed", "texts are still stored")
            panel.screen = "confirm"
            compare(item("submitFeedbackButton").enabled, false)
        }

        function test_heading_and_hint_by_category_data() {
            return [
                {tag: "customer", category: "customer", heading: "客服咨询", hint: "请说明遇到的问题，客服会在此回复"},
                {tag: "business", category: "business", heading: "商务合作", hint: "请说明合作方向与具体需求"},
                {tag: "complaint", category: "complaint", heading: "投诉建议", hint: "请说明发生经过和希望的处理方式"},
                {tag: "feedback", category: "feedback", heading: "产品反馈", hint: "请说明操作步骤、实际结果和期望结果"},
                {tag: "community", category: "community", heading: "在线反馈", hint: ""}
            ]
        }

        function test_heading_and_hint_by_category(data) {
            panel.category = data.category
            compare(item("feedbackHeading").text, data.heading)
            compare(item("feedbackHint").text, data.hint)
            compare(item("feedbackHint").visible, data.hint !== "")
        }

        function test_community_submission() {
            panel.category = "community"
            write("Join group", "", "How do I join the group?")
            click("feedbackNextButton")
            click("submitFeedbackButton")
            compare(submitted().category, "community")
        }

        function test_busy_disables_the_inputs() {
            backend.set("feedbackBusy", true)
            compare(item("feedbackTitle").enabled, false)
            compare(item("feedbackContact").enabled, false)
            compare(panel.body.locked, true)
            compare(item("feedbackNextButton").enabled, false)
        }

        function test_sign_out_drops_every_draft() {
            write("Camera black", "me", "The AI picture stays black")
            const key = panel.draft.key
            panel.category = "complaint"
            write("Rude", "", "Support was rude to me")
            panel.screen = "confirm"
            backend.set("loggedIn", false)
            compare(panel.drafts, {})
            compare(panel.followupDrafts, {})
            compare(panel.subject.text, "")
            compare(panel.body.text, "")
            compare(panel.screen, "compose")
            backend.set("loggedIn", true)
            compare(panel.subject.text, "")
            verify(uuid.test(panel.draft.key))
            compare(Object.keys(panel.drafts), ["complaint"], "a fresh draft for the current category only")
            panel.category = "customer"
            compare(panel.subject.text, "")
            verify(panel.draft.key !== key, "a new key after signing in again")
        }

        function test_steps() {
            compare(item("feedbackStepOne").label, "1")
            compare(String(item("feedbackStepTwo").color), String(Tokens.raised))
            write("ab", "", "abcde")
            click("feedbackNextButton")
            compare(item("feedbackStepOne").label, "✓")
            compare(String(item("feedbackStepTwo").color), String(Tokens.brand))
            panel.screen = "history"
            compare(item("feedbackStepOne").parent.visible, false, "no steps on the history screen")
        }

        function test_validation_cleared_by_success() {
            click("feedbackNextButton")
            compare(message(), "请填写至少2字的标题和5字的具体说明")
            backend.feedbackSubmitted("T-2")
            compare(message(), "")
        }
    }
}
