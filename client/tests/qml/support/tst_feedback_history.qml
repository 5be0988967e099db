import QtQuick
import QtTest
import Zolte
import ZolteTest

// Following tickets: the history list with its paging and status filter, the detail screen one message
// a page, follow-up drafts with their own key, lock and retry, and the status badge.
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

    Component {
        id: badgeComponent
        FeedbackBadge {}
    }

    RigTestCase {
        name: "FeedbackHistory"

        property var panel: null
        readonly property var uuid: /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/
        readonly property var tickets: [
            {id: "T-1", title: "Camera black", category: "complaint", updated_at: "2026-03-01T10:20:30+08:00",
             status: "replied"},
            {id: 2, title: "<b>Bold</b> title", category: "other", status: "new-state"},
            {id: "T-3", title: "Invoice", category: "business", updated_at: "2026-02-11T08:00:00Z",
             status: "closed"}
        ]

        function setUp() {
            backend.set("loggedIn", true)
            backend.set("formsEnabled", true)
            panel = createTemporaryObject(panelComponent, root)
            verify(panel)
            settle(panel)
            panel.history()
            backend.clearRecords()
            settle(panel)
        }

        function item(name) {
            const found = findChild(panel, name)
            verify(found, name)
            return found
        }

        function click(name) {
            settle(panel)
            const button = item(name)
            verify(button.visible && button.enabled, name + " can be clicked")
            mouseClick(button)
        }

        function showList(items, page, total, filter) {
            backend.set("feedbackItems", items)
            backend.set("feedbackPage", page)
            backend.set("feedbackTotal", total)
            backend.set("feedbackFilter", filter)
            settle(panel)
        }

        function showDetail(ticket, message, page, total) {
            backend.set("feedbackDetail", {ticket: ticket, items: message ? [message] : [], page: page, total: total})
            settle(panel)
        }

        function openTicket(id, status) {
            panel.open(id, 1)
            showDetail({title: "Camera black", status: status, updated_at: "2026-03-01T10:20:30+08:00"},
                       {author_role: "staff", created_at: "2026-03-01T10:00:00+08:00", body: "Please restart."}, 1, 3)
            backend.clearRecords()
        }

        function chooseStatus(index) {
            const choice = item("feedbackStatusChoice")
            mouseClick(choice)
            const popup = findChild(choice, "feedbackStatusChoicePopup")
            tryCompare(popup, "opened", true)
            mouseClick(findChild(popup.contentItem, "feedbackStatusChoiceOption" + index))
            tryCompare(popup, "visible", false)
        }

        function test_history_asks_for_the_first_page_of_all() {
            panel.history()
            compare(panel.screen, "history")
            compare(backend.actionNames(), ["feedbackList"])
            compare(backend.lastArgs("feedbackList"), {page: 1, status: ""})
            compare(item("feedbackHeading").text, "我的反馈")
        }

        function test_empty_list_data() {
            return [
                {tag: "idle", busy: false, text: "暂无反馈记录"},
                {tag: "reading", busy: true, text: "正在读取…"}
            ]
        }

        function test_empty_list(data) {
            backend.set("feedbackBusy", data.busy)
            showList([], 1, 0, "")
            compare(item("feedbackListEmpty").text, data.text)
            verify(item("feedbackListEmpty").visible)
            compare(item("feedbackPageCaption").text, "1 页 · 共 0 条")
            compare(item("feedbackPreviousPage").enabled, false)
            compare(item("feedbackNextPage").enabled, false)
        }

        function test_rows() {
            showList(tickets, 1, 3, "")
            compare(item("feedbackListEmpty").visible, false)
            const first = item("feedbackTicket0")
            compare(first.Accessible.name, "Camera black")
            compare(findChild(first, "feedbackTicketCaption").text, "投诉建议 · 2026-03-01 10:20")
            compare(findChild(first, "feedbackBadgeText").text, "已回复")
            const second = item("feedbackTicket1")
            compare(findChild(second, "feedbackTicketCaption").text, "在线反馈 · ", "no date, unknown category")
            compare(findChild(second, "feedbackBadgeText").text, "待处理", "an unknown status is pending")
            compare(second.text, "<b>Bold</b> title")
            compare(second.contentItem.children[0].children[0].textFormat, Text.PlainText)
            mouseClick(item("feedbackTicket2"))
            compare(panel.screen, "detail")
            compare(backend.lastArgs("feedbackDetail"), {id: "T-3", page: 1})
            compare(panel.ticketId, "T-3")
        }

        function test_next_page_data() {
            return [
                {tag: "total 5 fits one page", page: 1, total: 5, next: false},
                {tag: "total 6 needs a second", page: 1, total: 6, next: true},
                {tag: "last of 17", page: 4, total: 17, next: false},
                {tag: "middle of 17", page: 2, total: 17, next: true}
            ]
        }

        function test_next_page(data) {
            showList(tickets, data.page, data.total, "open")
            compare(item("feedbackNextPage").enabled, data.next)
            compare(item("feedbackPreviousPage").enabled, data.page > 1)
            compare(item("feedbackPageCaption").text, data.page + " 页 · 共 " + data.total + " 条")
            if (data.next) {
                click("feedbackNextPage")
                compare(backend.lastArgs("feedbackList"), {page: data.page + 1, status: "open"})
            }
        }

        function test_status_filter_is_kept_by_paging() {
            chooseStatus(3)
            compare(backend.lastArgs("feedbackList"), {page: 1, status: "replied"})
            compare(item("feedbackStatusChoice").text, "已回复")
            showList(tickets, 1, 12, "replied")
            click("feedbackNextPage")
            compare(backend.lastArgs("feedbackList"), {page: 2, status: "replied"})
            showList(tickets, 2, 12, "replied")
            click("feedbackPreviousPage")
            compare(backend.lastArgs("feedbackList"), {page: 1, status: "replied"})
            chooseStatus(3)
            compare(backend.actionCount("feedbackList"), 4, "choosing the shown entry asks again")
            mouseClick(item("feedbackTicket0"))
            click("feedbackDetailBack")
            compare(backend.lastArgs("feedbackList"), {page: 1, status: ""}, "back to the list asks for all")
            compare(item("feedbackStatusChoice").text, "已回复", "the selector keeps its entry")
        }

        function test_busy_disables_all_but_the_selector() {
            showList(tickets, 2, 17, "")
            backend.set("feedbackBusy", true)
            compare(item("feedbackTicket0").enabled, false)
            compare(item("feedbackPreviousPage").enabled, false)
            compare(item("feedbackNextPage").enabled, false)
            verify(item("feedbackStatusChoice").enabled)
            openTicket("T-1", "open")
            backend.set("feedbackBusy", true)
            compare(item("feedbackDetailBack").enabled, false)
            compare(item("feedbackDetailAction").enabled, false)
            compare(item("feedbackPreviousMessage").enabled, false)
            compare(item("feedbackNextMessage").enabled, false)
        }

        function test_one_message_per_page() {
            panel.open("T-1", 1)
            compare(backend.lastArgs("feedbackDetail"), {id: "T-1", page: 1})
            compare(item("feedbackHeading").text, "反馈详情")
            showDetail({title: "Camera black", status: "processing", updated_at: "2026-03-01T10:20:30+08:00"},
                       {author_role: "staff", created_at: "2026-03-01T10:00:00+08:00", body: "Please restart."}, 2, 5)
            compare(item("feedbackDetailTitle").text, "Camera black")
            compare(findChild(item("feedbackDetailBadge"), "feedbackBadgeText").text, "处理中")
            compare(item("feedbackDetailUpdated").text, "更新于 2026-03-01 10:20")
            compare(item("feedbackMessageAuthor").text, "客服回复 · 2026-03-01T10:00:00+08:00")
            compare(item("feedbackMessageBody").text, "Please restart.")
            compare(item("feedbackMessageCaption").text, "2 / 5 条消息")
            click("feedbackPreviousMessage")
            compare(backend.lastArgs("feedbackDetail"), {id: "T-1", page: 1})
            showDetail({title: "Camera black", status: "processing"}, {body: "Mine"}, 5, 5)
            compare(item("feedbackNextMessage").enabled, false)
            compare(item("feedbackMessageAuthor").text, "客户提交 · ", "no role: the customer")
            click("feedbackPreviousMessage")
            compare(backend.lastArgs("feedbackDetail"), {id: "T-1", page: 4})
        }

        function test_empty_detail() {
            panel.open("T-9", 0)
            compare(backend.lastArgs("feedbackDetail"), {id: "T-9", page: 1}, "page 0 asks for 1")
            backend.set("feedbackDetail", {})
            compare(item("feedbackDetailTitle").text, "正在读取…")
            compare(findChild(item("feedbackDetailBadge"), "feedbackBadgeText").text, "待处理")
            compare(item("feedbackDetailUpdated").text, "更新于 —")
            compare(item("feedbackMessageCaption").text, "1 / 0 条消息")
            compare(item("feedbackMessageBody").text, "")
        }

        function test_author_label_data() {
            return [
                {tag: "staff", role: "staff", label: "客服回复"},
                {tag: "customer", role: "customer", label: "客户提交"},
                {tag: "Staff with a capital", role: "Staff", label: "客户提交"}
            ]
        }

        function test_author_label(data) {
            panel.open("T-1", 1)
            showDetail({title: "x", status: "open"}, {author_role: data.role, created_at: "c", body: "b"}, 1, 1)
            compare(item("feedbackMessageAuthor").text, data.label + " · c")
        }

        function test_closed_ticket_takes_no_follow_up() {
            openTicket("T-3", "closed")
            compare(item("feedbackDetailAction").text, "补充说明")
            compare(item("feedbackDetailAction").enabled, false)
            verify(item("feedbackDetailBack").enabled)
        }

        function test_follow_up_draft_survives_back_to_details() {
            openTicket("T-1", "replied")
            click("feedbackDetailAction")
            verify(panel.followup)
            compare(item("feedbackFollowup").visible, true)
            compare(item("feedbackMessageBody").parent.visible, false, "the editor replaces the message")
            const key = panel.followupKey
            verify(uuid.test(key))
            settle(panel)
            const editor = findChild(item("feedbackFollowup"), "feedbackBodyEditor")
            editor.forceActiveFocus()
            keyClick(Qt.Key_O)
            keyClick(Qt.Key_K)
            compare(panel.followupDraft.body, "ok")
            compare(item("feedbackDetailBack").text, "返回详情")
            click("feedbackDetailBack")
            compare(panel.followup, false)
            compare(backend.actionCount("feedbackList"), 0, "back to details, not to the list")
            click("feedbackNextMessage")
            showDetail({title: "Camera black", status: "replied"}, {body: "second"}, 2, 3)
            click("feedbackDetailAction")
            compare(panel.extra.text, "ok")
            compare(panel.followupKey, key, "the same draft and key")
        }

        function test_short_follow_up_is_refused() {
            openTicket("T-1", "open")
            click("feedbackDetailAction")
            panel.extra.text = " a \n"
            click("feedbackDetailAction")
            compare(findChild(panel, "feedbackMessage").text, "请填写至少2字的补充说明")
            compare(backend.actionCount("appendFeedback"), 0)
        }

        function test_follow_up_submit_retry_and_acceptance() {
            openTicket("T-1", "open")
            click("feedbackDetailAction")
            const key = panel.followupKey
            panel.extra.text = "  More detail  "
            click("feedbackDetailAction")
            compare(backend.lastArgs("appendFeedback"), {id: "T-1", body: "  More detail  ", request_key: key})
            compare(panel.followupDraft.locked, true)
            compare(panel.extra.locked, true)
            backend.set("feedbackError", "服务暂时不可用")
            click("feedbackDetailAction")
            compare(backend.actionCount("appendFeedback"), 2)
            compare(backend.lastArgs("appendFeedback"), {id: "T-1", body: "  More detail  ", request_key: key})
            backend.clearRecords()
            backend.feedbackAppended()
            compare(panel.followup, false)
            compare(panel.followupKey, "")
            compare(panel.extra.text, "")
            compare(panel.followupDrafts, {})
            compare(backend.actionNames(), ["feedbackDetail"])
            compare(backend.lastArgs("feedbackDetail"), {id: "T-1", page: 1})
            showDetail({title: "Camera black", status: "open"}, {body: "More detail"}, 1, 4)
            click("feedbackDetailAction")
            verify(uuid.test(panel.followupKey))
            verify(panel.followupKey !== key, "a new follow-up gets a new key")
            compare(panel.extra.text, "")
        }

        function test_badge_data() {
            return [
                {tag: "open", status: "open", text: "待处理", tone: "warning"},
                {tag: "processing", status: "processing", text: "处理中", tone: "brand"},
                {tag: "replied", status: "replied", text: "已回复", tone: "success"},
                {tag: "closed", status: "closed", text: "已关闭", tone: "secondary"},
                {tag: "unknown", status: "waiting", text: "待处理", tone: "warning"},
                {tag: "empty", status: "", text: "待处理", tone: "warning"}
            ]
        }

        function test_badge(data) {
            const badge = createTemporaryObject(badgeComponent, root, {status: data.status})
            const label = findChild(badge, "feedbackBadgeText")
            compare(label.text, data.text)
            compare(String(badge.tone), String(Tokens[data.tone]))
            compare(String(label.color), String(Tokens[data.tone]))
            fuzzyCompare(badge.color.a, 0.11, 0.01)
            compare(badge.height, 24)
            compare(badge.radius, 12)
            compare(badge.width, label.implicitWidth + 20)
            compare(label.font.pixelSize, 11)
        }

        function test_badge_default_is_open() {
            const badge = createTemporaryObject(badgeComponent, root)
            compare(badge.status, "open")
        }
    }
}
