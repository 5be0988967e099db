import QtQuick
import QtTest
import Zolte

// The support, announcement and document contents of the dialog hub: the support panel follows the hub's
// category and the main window's form or history request; the notification centre pages its list four at
// a time beside a reader, marks entries read through the controller and shows service texts as plain
// text; the document reader notes the Simplified Chinese original in other languages.
Item {
    id: root

    QtObject {
        id: englishLanguage
        readonly property string activeCode: "en"
    }

    DialogTestCase {
        id: testCase
        name: "NoticesAndDocuments"

        function announcements(count) {
            const list = []
            for (let i = 1; i <= count; ++i)
                list.push({id: "n-" + i, title: "通知 " + i, body: "正文 " + i, is_read: i % 2 === 0,
                           updated_at: "2026-03-0" + (i % 9 + 1) + " 10:00", created_at: "2026-02-01"})
            return list
        }

        function entries() {
            const shown = []
            for (let i = 0; i < 4; ++i) {
                const entry = findChild(hub.contentItem, "noticeEntry" + i)
                if (entry && entry.visible)
                    shown.push(entry)
            }
            return shown
        }

        function test_pages_of_four_data() {
            return [
                {tag: "9 make three pages", count: 9, pages: [4, 4, 1]},
                {tag: "8 make two pages", count: 8, pages: [4, 4]},
                {tag: "4 make one page", count: 4, pages: [4]},
                {tag: "1", count: 1, pages: [1]}
            ]
        }

        function test_pages_of_four(data) {
            show("announcements", {announcements: announcements(data.count)})
            const previous = item("noticePreviousPage")
            const next = item("noticeNextPage")
            compare(previous.enabled, false)
            for (let page = 0; page < data.pages.length; ++page) {
                settle(window)
                compare(entries().length, data.pages[page], "page " + page)
                compare(entries()[0].text, "• 通知 " + (page * 4 + 1), "odd entries are unread")
                compare(next.enabled, page < data.pages.length - 1, "next on page " + page)
                compare(previous.enabled, page > 0)
                if (next.enabled)
                    mouseClick(next)
            }
            compare(previous.width, 80)
            compare(next.width, 80)
            compare(hub.noticeIndex, 0, "turning pages keeps the selection")
        }

        function test_list_column_width_data() {
            return [
                {tag: "wide dialog: 220", w: 1280, width: 220},
                {tag: "narrow dialog: 0.29 of it", w: 700, width: 0.29 * 652}
            ]
        }

        function test_list_column_width(data) {
            show("announcements", {announcements: announcements(2)}, data.w, 800)
            fuzzyCompare(item("noticeEntry0").width, data.width, 0.5)
            compare(item("noticeEntry0").height, 64)
            compare(item("noticeRefresh").width, item("noticeEntry0").width)
        }

        function test_no_announcements() {
            show("announcements")
            compare(entries().length, 0)
            compare(item("noticePreviousPage").enabled, false)
            compare(item("noticeNextPage").enabled, false)
            compare(item("noticeTitle").text, "暂无公告")
            compare(item("noticeDate").text, "")
            compare(item("noticeBody").text, "平台发布通知后会在这里展示。")
        }

        function test_unread_entry_is_marked_and_read_on_click() {
            show("announcements", {announcements: [{id: 7, title: "维护通知", body: "今晚维护", is_read: false},
                                                   {id: 8, title: "新功能", body: "上线了"}]})
            compare(item("noticeEntry0").text, "• 维护通知")
            compare(item("noticeEntry1").text, "• 新功能", "missing is_read counts as unread")
            mouseClick(item("noticeEntry1"))
            compare(hub.noticeIndex, 1)
            compare(backend.actionNames(), ["readNotice"])
            compare(backend.lastArgs("readNotice"), {id: "8"})
            verify(item("noticeEntry1").selected)
            compare(item("noticeTitle").text, "新功能")
            backend.set("announcements", [{id: 7, title: "维护通知", body: "今晚维护", is_read: false},
                                          {id: 8, title: "新功能", body: "上线了", is_read: true}])
            compare(item("noticeEntry1").text, "新功能")
            mouseClick(item("noticeEntry1"))
            compare(backend.actionCount("readNotice"), 2, "a read entry is sent again")
        }

        function test_selection_stays_while_turning_pages() {
            show("announcements", {announcements: announcements(9)})
            mouseClick(item("noticeNextPage"))
            settle(window)
            mouseClick(item("noticeEntry1"))
            compare(hub.noticeIndex, 5)
            compare(backend.lastArgs("readNotice"), {id: "n-6"})
            mouseClick(item("noticePreviousPage"))
            settle(window)
            compare(item("noticeTitle").text, "通知 6")
            compare(entries().filter(entry => entry.selected).length, 0, "no entry of the first page selected")
        }

        function test_reader_lines_data() {
            return [
                {tag: "updated", notice: {id: 1, title: "A", body: "B", updated_at: "2026-03-02", created_at: "2026-03-01"},
                 date: "2026-03-02"},
                {tag: "created only", notice: {id: 1, title: "A", body: "B", updated_at: "", created_at: "2026-03-01"},
                 date: "2026-03-01"},
                {tag: "no dates", notice: {id: 1, title: "A", body: "B"}, date: ""},
                {tag: "no title and no body", notice: {id: 1}, date: "", title: "暂无公告",
                 body: "平台发布通知后会在这里展示。"}
            ]
        }

        function test_reader_lines(data) {
            show("announcements", {announcements: [data.notice]})
            compare(item("noticeTitle").text, data.title || "A")
            compare(item("noticeTitle").font.pixelSize, 18)
            compare(item("noticeDate").text, data.date)
            compare(item("noticeBody").text, data.body || "B")
        }

        function test_new_selection_does_not_move_an_open_centre() {
            show("announcements", {announcements: announcements(9), selectedNoticeId: "n-2"})
            compare(hub.noticeIndex, 1)
            backend.set("selectedNoticeId", "n-9")
            compare(hub.noticeIndex, 1)
            compare(hub.noticePage, 0)
        }

        function test_shorter_list_leaves_no_announcement() {
            show("announcements", {announcements: announcements(9), selectedNoticeId: "n-7"})
            backend.set("announcements", announcements(3))
            compare(hub.noticeIndex, 6)
            compare(item("noticeTitle").text, "暂无公告")
        }

        function test_refresh_sends_notices() {
            show("announcements", {announcements: announcements(2)})
            verify(item("noticeRefresh").quiet)
            mouseClick(item("noticeRefresh"))
            compare(backend.actionNames(), ["notices"])
            compare(backend.lastArgs("notices"), {})
        }

        function test_service_texts_are_plain_data() {
            return [
                {tag: "bold", text: "<b>重要</b> 通知"},
                {tag: "image", text: "<img src=\"https://example.com/x.png\">看图"},
                {tag: "link", text: "<a href=\"https://example.com\">点此</a>领取"}
            ]
        }

        function test_service_texts_are_plain(data) {
            show("announcements", {announcements: [{id: 1, title: data.text, body: data.text, is_read: true,
                                                    updated_at: data.text}]})
            for (const name of ["noticeTitle", "noticeDate"]) {
                const text = item(name)
                compare(text.text, data.text)
                fuzzyCompare(text.contentWidth, Math.min(plainWidth(text), text.width), 1)
            }
            compare(item("noticeEntry0").contentItem.textFormat, Text.PlainText)
            compare(item("noticeBody").text, data.text)
        }

        function test_support_panel_follows_the_category() {
            show("support")
            const panel = item("supportPanel")
            compare(panel.category, "customer")
            const feedback = findChild(panel, "feedbackPanel")
            hub.showSupportForm("complaint")
            compare(hub.supportCategory, "complaint")
            compare(panel.category, "complaint")
            compare(feedback.screen, "compose")
            compare(feedback.category, "complaint")
            verify(item("supportContent").visible)
            compare(panel.width, hub.frame.width)
        }

        function test_support_history_request() {
            show("support")
            hub.showSupportHistory()
            compare(findChild(item("supportPanel"), "feedbackPanel").screen, "history")
            compare(backend.actionNames(), ["feedbackList"])
            compare(backend.lastArgs("feedbackList"), {page: 1, status: ""})
        }

        function test_support_form_asked_before_the_dialog_opens() {
            show("devices")
            backend.set("modal", "")
            hub.showSupportForm("business")
            backend.set("modal", "support")
            tryCompare(hub, "opened", true)
            compare(item("supportPanel").category, "business")
        }

        function test_document_reader() {
            show("document", {documentTitle: "用户协议", documentText: "第一条\n第二条"})
            compare(item("dialogTitle").text, "用户协议")
            compare(item("documentPages").text, "第一条\n第二条")
            compare(item("documentOriginalNote").visible, false, "not in Simplified Chinese")
            verify(item("documentPages").height > 300, "the text fills the dialog")
        }

        Component {
            id: englishWindowComponent
            DialogWindow {}
        }

        function test_document_note_in_another_language() {
            window = rig.createInContext(englishWindowComponent, {interfaceLanguage: englishLanguage})
            verify(window)
            backend.set("documentText", "Text")
            backend.set("modal", "document")
            tryCompare(hub, "opened", true)
            settle(window)
            const note = item("documentOriginalNote")
            verify(note.visible)
            compare(note.text, "以下为简体中文原文。")
            compare(note.wrapMode, Text.WordWrap)
            compare(note.elide, Text.ElideNone)
            verify(note.y + note.height <= item("documentPages").y)
            window.destroy()
            window = null
        }
    }
}
