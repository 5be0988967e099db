import QtQuick
import QtTest
import Zolte
import ZolteTest
import "qrc:/qt/qml/Zolte/qml/billing/clock.js" as Clock

// The history queries: the range choice against a set clock, the date fields, the filters popup and its
// count, the "history" payloads, cancelling a running query, and the date calendar (days shown, paging,
// placement, picking, and closing with the filters or a choice list).
Item {
    id: root

    Component {
        id: hostComponent
        Window {
            property alias history: history
            width: 1000
            height: 640
            visible: true
            color: Tokens.background

            HistoryPage {
                id: history
                x: 10
                y: 10
                width: parent.width - 20
                height: parent.height - 20
            }
        }
    }

    RigTestCase {
        name: "HistoryFilters"

        property var window: null
        property var history: null
        property var filters: null
        property var calendar: null

        function setUp() {
            Clock.setNow(new Date(2026, 2, 3, 15, 30).getTime())
            backend.set("loggedIn", true)
        }

        function tearDown() {
            Clock.setNow(0)
        }

        function show(kind) {
            window = createTemporaryObject(hostComponent, root)
            tryCompare(window, "visible", true)
            history = window.history
            history.kind = kind || "orders"
            settle(window)
            filters = findChild(window, "historyFilters")
            calendar = findChild(window, "historyCalendar")
            verify(filters && calendar, "popups")
            return history
        }

        function item(name) {
            const found = findChild(history, name)
            verify(found, name)
            return found
        }

        function inPopup(popup, name) {
            const found = findChild(popup.contentItem, name)
            verify(found, name)
            return found
        }

        function openFilters() {
            history.openFilters()
            tryCompare(filters, "opened", true)
            settle(window)
        }

        // Picks an option of a Choice by clicking it open and clicking the row.
        function choose(choice, index) {
            mouseClick(choice)
            const popup = findChild(window, choice.objectName + "Popup")
            tryCompare(popup, "opened", true)
            const option = findChild(popup.contentItem, choice.objectName + "Option" + index)
            verify(option, "option " + index)
            mouseClick(option)
            tryCompare(popup, "visible", false)
        }

        function lastFilters() {
            return backend.lastArgs("history").filters
        }

        function test_ranges_data() {
            return [
                {tag: "last 7 days on 2026-03-03", today: [2026, 2, 3], index: 2, from: "2026-02-25", to: "2026-03-03"},
                {tag: "last 30 days on 2026-01-10", today: [2026, 0, 10], index: 3, from: "2025-12-12", to: "2026-01-10"},
                {tag: "this month on 2026-02-17", today: [2026, 1, 17], index: 4, from: "2026-02-01", to: "2026-02-17"},
                {tag: "today", today: [2026, 1, 17], index: 1, from: "2026-02-17", to: "2026-02-17"},
                {tag: "all time clears", today: [2026, 1, 17], index: 0, from: "", to: ""}
            ]
        }

        function test_ranges(data) {
            Clock.setNow(new Date(data.today[0], data.today[1], data.today[2], 23, 59).getTime())
            show()
            filters.from.text = "2020-01-01"
            filters.to.text = "2020-01-02"
            choose(item("historyRange"), data.index)
            compare(filters.from.text, data.from, "from")
            compare(filters.to.text, data.to, "to")
            compare(backend.actionCount("history"), 0, "a range only fills the dates")
            verify(!filters.visible, "nothing opens")
        }

        function test_sameRangeAgainOnALaterDay() {
            show()
            choose(item("historyRange"), 2)
            compare(filters.from.text, "2026-02-25", "first")
            Clock.setNow(new Date(2026, 2, 5, 9, 0).getTime())
            choose(item("historyRange"), 2)
            compare(filters.from.text, "2026-02-27", "refreshed")
            compare(filters.to.text, "2026-03-05", "to today")
        }

        function test_customRangeOpensTheFilters() {
            show()
            filters.from.text = "2026-01-01"
            choose(item("historyRange"), 5)
            tryCompare(filters, "opened", true)
            compare(filters.from.text, "2026-01-01", "dates kept")
            compare(Tokens.overlayCount, 1, "the filters counted")
            filters.close()
            tryCompare(Tokens, "overlayCount", 0)
        }

        function test_typingADateMeansCustom() {
            show()
            openFilters()
            const range = item("historyRange")
            compare(range.currentIndex, 0, "all time")
            filters.from.forceActiveFocus()
            keyClick("2")
            compare(range.currentIndex, 5, "custom dates")
            compare(range.text, "自定义日期", "shown")
            compare(backend.actionCount("history"), 0, "no query")
            filters.to.text = "2026-03-01"
            compare(filters.to.text, "2026-03-01", "set from code")
            range.currentIndex = 0
            filters.to.text = "2026-03-02"
            compare(range.currentIndex, 0, "a text set by code is no user edit")
        }

        function test_enterQueries_data() {
            return [
                {tag: "keyword", field: "keyword"},
                {tag: "start date", field: "from"},
                {tag: "end date", field: "to"}
            ]
        }

        function test_enterQueries(data) {
            show()
            if (data.field !== "keyword")
                openFilters()
            const field = data.field === "keyword" ? item("historyKeyword") : filters[data.field]
            field.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(backend.actionCount("history"), 1, "queried")
        }

        function test_payloads_data() {
            return [
                {tag: "orders by default", kind: "orders", setup: {},
                 sent: {from: "", to: "", state: "all", channel: "all", currency: "all", keyword: ""}},
                {tag: "bills by default", kind: "bills", setup: {},
                 sent: {from: "", to: "", state: "all", channel: "all", currency: "", keyword: ""}},
                {tag: "orders with everything", kind: "orders",
                 setup: {from: " 2026-02-01 ", to: "2026-02-28", status: 2, channel: 2, currency: 2, keyword: "  o-7 "},
                 sent: {from: "2026-02-01", to: "2026-02-28", state: "paid", channel: "wechat", currency: "USD", keyword: "o-7"}},
                {tag: "bills by kind", kind: "bills", setup: {status: 2, keyword: "AI"},
                 sent: {from: "", to: "", state: "consume", channel: "all", currency: "", keyword: "AI"}}
            ]
        }

        function test_payloads(data) {
            show(data.kind)
            history.page = 3
            filters.from.text = data.setup.from || ""
            filters.to.text = data.setup.to || ""
            filters.status.currentIndex = data.setup.status || 0
            filters.channel.currentIndex = data.setup.channel || 0
            filters.orderCurrency.currentIndex = data.setup.currency || 0
            item("historyKeyword").text = data.setup.keyword || ""
            mouseClick(item("historyQueryButton"))
            compare(backend.actionCount("history"), 1, "sent")
            compare(backend.lastArgs("history").kind, data.kind, "kind")
            compare(lastFilters(), data.sent, "filters")
            compare(history.page, 0, "back to the first page")
        }

        function test_filterCount_data() {
            return [
                {tag: "nothing", kind: "orders", setup: {}, text: "筛选"},
                {tag: "paid and a start date", kind: "orders", setup: {status: 2, from: "2026-02-01"}, text: "筛选 · 2"},
                {tag: "both dates count once", kind: "orders", setup: {from: "2026-02-01", to: "2026-02-02"}, text: "筛选 · 1"},
                {tag: "every order condition", kind: "orders", setup: {status: 1, channel: 1, currency: 1, to: "x"},
                 text: "筛选 · 4"},
                {tag: "keyword and range not counted", kind: "orders", setup: {keyword: "x", range: 2}, text: "筛选 · 1"},
                {tag: "bills ignore channel and currency", kind: "bills", setup: {channel: 1, currency: 1}, text: "筛选"}
            ]
        }

        function test_filterCount(data) {
            show(data.kind)
            if (data.setup.range !== undefined)
                choose(item("historyRange"), data.setup.range)
            filters.from.text = data.setup.from || filters.from.text
            filters.to.text = data.setup.to || filters.to.text
            filters.status.currentIndex = data.setup.status || 0
            filters.channel.currentIndex = data.setup.channel || 0
            filters.orderCurrency.currentIndex = data.setup.currency || 0
            item("historyKeyword").text = data.setup.keyword || ""
            compare(item("historyFiltersButton").text, data.text)
        }

        function test_kindChangeRestoresDefaults() {
            show("orders")
            filters.status.currentIndex = 2
            filters.channel.currentIndex = 1
            filters.orderCurrency.currentIndex = 2
            filters.from.text = "2026-01-01"
            choose(item("historyRange"), 3)
            openFilters()
            history.kind = "bills"
            tryCompare(filters, "visible", false)
            compare(filters.from.text, "", "from")
            compare(filters.to.text, "", "to")
            compare(filters.status.currentIndex, 0, "status")
            compare(filters.channel.currentIndex, 0, "channel")
            compare(filters.orderCurrency.currentIndex, 0, "currency")
            compare(item("historyRange").currentIndex, 0, "range")
            compare(item("historyFiltersButton").text, "筛选", "nothing counted")
            compare(backend.actionCount("history"), 0, "no query")
            compare(Tokens.overlayCount, 0, "nothing counted open")
        }

        function test_filtersPopup_data() {
            return [
                {tag: "orders", kind: "orders", height: 444, statusCount: 8, channel: true},
                {tag: "bills", kind: "bills", height: 370, statusCount: 7, channel: false}
            ]
        }

        function test_filtersPopup(data) {
            show(data.kind)
            openFilters()
            compare(filters.width, 440, "width")
            compare(filters.height, data.height, "height")
            compare(filters.x, (window.width - 440) / 2, "centred across")
            compare(filters.y, (window.height - data.height) / 2, "centred down")
            verify(filters.modal, "modal")
            compare(filters.status.options.length, data.statusCount, "status options")
            compare(filters.status.options[0].id, "all", "all first")
            compare(filters.channel.visible, data.channel, "channel")
            compare(filters.orderCurrency.visible, data.channel, "currency")
            const fromButton = inPopup(filters, "historyFromCalendar")
            compare(fromButton.Accessible.name, "选择开始日期", "calendar button name")
            compare(fromButton.height, 32, "calendar button height")
            compare(filters.from.rightPadding, fromButton.width + 4, "typed text stays clear of the button")
            compare(filters.from.placeholderText, "开始日期", "start placeholder")
            compare(filters.to.placeholderText, "结束日期", "end placeholder")
            mouseClick(inPopup(filters, "historyFiltersClose"))
            tryCompare(filters, "visible", false)
            compare(Tokens.overlayCount, 0, "given back")
        }

        // The status choice lists the entry kinds when the filters first open after the kind changed.
        function test_filtersAfterAKindChange() {
            show("orders")
            history.kind = "bills"
            settle(window)
            // One turn of the event loop: what the kind change released is deleted before the filters open.
            wait(0)
            openFilters()
            verify(filters.status.visible, "the bills' status choice")
            compare(filters.status.options.length, 7, "entry kinds")
            choose(filters.status, 2)
            mouseClick(inPopup(filters, "historyApplyFilters"))
            compare(lastFilters().state, "consume", "chosen kind sent")
        }

        // The choices of a kind share their row as in filters first opened for it, also when the filters were
        // last shown for the other kind: the order-only choices were shown or hidden while the popup was closed.
        function test_choicesAfterTheOtherKind_data() {
            return [
                {tag: "orders after bills", first: "bills", then: "orders"},
                {tag: "bills after orders", first: "orders", then: "bills"}
            ]
        }

        function test_choicesAfterTheOtherKind(data) {
            show(data.first)
            openFilters()
            mouseClick(inPopup(filters, "historyFiltersClose"))
            tryCompare(filters, "visible", false)
            history.kind = data.then
            settle(window)
            openFilters()
            const row = filters.availableWidth
            if (data.then === "orders") {
                compare(filters.status.width, (row - 10) / 2, "status: half the row")
                compare(filters.channel.width, (row - 10) / 2, "channel: the other half")
                compare(filters.channel.x, filters.status.x + filters.status.width + 10, "channel apart, after status")
            } else {
                compare(filters.status.width, row, "status: the whole row")
            }
            compare(filters.orderCurrency.width, row, "currency: the whole row")
        }

        function test_filtersInASmallWindow() {
            show()
            window.height = 400
            window.width = 400
            settle(window)
            openFilters()
            compare(filters.width, 400 - 32, "narrower")
            compare(filters.height, 400 - 32, "lower")
            window.width = 420
            tryCompare(filters, "visible", false)
        }

        function test_clearAndApply() {
            show()
            openFilters()
            filters.status.currentIndex = 3
            filters.from.text = "2026-02-01"
            mouseClick(inPopup(filters, "historyClearConditions"))
            compare(lastFilters(), {from: "", to: "", state: "all", channel: "all", currency: "all", keyword: ""},
                    "cleared conditions")
            verify(filters.visible, "stays open")
            filters.status.currentIndex = 1
            mouseClick(inPopup(filters, "historyApplyFilters"))
            compare(lastFilters().state, "pending", "the conditions shown")
            tryCompare(filters, "visible", false)
            compare(backend.actionCount("history"), 2, "two queries")
        }

        function test_queryBusy() {
            backend.set("queryBusy", true)
            show()
            const query = item("historyQueryButton")
            const reset = item("historyResetButton")
            compare(query.text, "查询中…", "query text")
            verify(!query.enabled, "no second query")
            compare(reset.text, "取消", "cancel")
            mouseClick(reset)
            compare(backend.actionCount("cancelQuery"), 1, "cancel asked")
            compare(backend.actionCount("history"), 0, "no query")
            backend.set("queryBusy", false)
            compare(reset.text, "重置", "reset")
            item("historyKeyword").text = "x"
            mouseClick(reset)
            compare(item("historyKeyword").text, "", "reset clears")
            compare(backend.actionCount("history"), 1, "and queries")
        }

        function test_calendarMonth_data() {
            return [
                {tag: "March 2026 starts on a Sunday", field: "2026-03-15", year: 2026, month: 2, first: "2026-02-23",
                 last: "2026-04-05", title: "2026年3月"},
                {tag: "June 2026 starts on a Monday", field: "2026-06-01", year: 2026, month: 5, first: "2026-06-01",
                 last: "2026-07-12", title: "2026年6月"},
                {tag: "not a date opens today's month", field: "03/15/2026", year: 2026, month: 2, first: "2026-02-23",
                 last: "2026-04-05", title: "2026年3月"}
            ]
        }

        function test_calendarMonth(data) {
            show()
            openFilters()
            filters.from.text = data.field
            mouseClick(inPopup(filters, "historyFromCalendar"))
            tryCompare(calendar, "opened", true)
            compare(calendar.shownYear, data.year, "year")
            compare(calendar.shownMonth, data.month, "month")
            compare(calendar.width, 308, "width")
            compare(calendar.height, 354, "height")
            compare(inPopup(calendar, "calendarTitle").text, data.title, "title")
            const first = inPopup(calendar, "calendarDay0")
            const last = inPopup(calendar, "calendarDay41")
            compare(first.Accessible.name, data.first, "first cell")
            compare(last.Accessible.name, data.last, "last cell")
            compare(first.opacity, data.first.slice(5, 7) === String(data.month + 1).padStart(2, "0") ? 1 : 0.45,
                    "first cell opacity")
            compare(last.opacity, 0.45, "the next month dimmed")
            for (let i = 0; i < 42; ++i) {
                const day = inPopup(calendar, "calendarDay" + i)
                compare(day.selected, day.Accessible.name === data.field, "cell " + i + " selected")
            }
            compare(Tokens.overlayCount, 2, "filters and calendar counted")
        }

        function test_calendarDayNames() {
            show()
            openFilters()
            calendar.chooseFor(filters.from)
            tryCompare(calendar, "opened", true)
            const header = inPopup(calendar, "calendarTitle").parent.parent.children[1]
            const names = []
            for (let i = 0; i < header.children.length; ++i) {
                if (header.children[i].text !== undefined)
                    names.push(header.children[i].text)
            }
            compare(names, ["周一", "周二", "周三", "周四", "周五", "周六", "周日"], "the week starts on Monday")
        }

        function test_calendarPaging() {
            show()
            openFilters()
            filters.from.text = "2026-01-20"
            calendar.chooseFor(filters.from)
            tryCompare(calendar, "opened", true)
            mouseClick(inPopup(calendar, "calendarPreviousMonth"))
            compare(calendar.shownYear, 2025, "year before")
            compare(calendar.shownMonth, 11, "December")
            compare(inPopup(calendar, "calendarTitle").text, "2025年12月", "title")
            mouseClick(inPopup(calendar, "calendarNextMonth"))
            mouseClick(inPopup(calendar, "calendarNextMonth"))
            compare(calendar.shownMonth, 1, "February")
            calendar.shiftMonth(11)
            compare(calendar.shownYear, 2027, "across the year end")
            compare(calendar.shownMonth, 0, "January")
            compare(inPopup(calendar, "calendarPreviousMonth").Accessible.name, "上个月", "previous name")
            compare(inPopup(calendar, "calendarNextMonth").Accessible.name, "下个月", "next name")
        }

        function test_pickingADay() {
            show()
            openFilters()
            filters.to.text = "2026-03-15"
            mouseClick(inPopup(filters, "historyToCalendar"))
            tryCompare(calendar, "opened", true)
            mouseClick(inPopup(calendar, "calendarDay10"))
            tryCompare(calendar, "visible", false)
            compare(filters.to.text, "2026-03-05", "written into the field that asked")
            compare(filters.from.text, "", "the other field untouched")
            compare(item("historyRange").currentIndex, 5, "custom dates")
            tryVerify(function() { return filters.to.activeFocus }, 30000, "the field has the focus back")
            compare(Tokens.overlayCount, 1, "only the filters counted")
            compare(backend.actionCount("history"), 0, "no query")
        }

        function test_calendarButtons_data() {
            return [
                {tag: "today", button: "calendarToday", text: "2026-03-03", range: 5},
                {tag: "clear keeps the range", button: "calendarClear", text: "", range: 2},
                {tag: "done changes nothing", button: "calendarDone", text: "2026-02-25", range: 2}
            ]
        }

        function test_calendarButtons(data) {
            show()
            choose(item("historyRange"), 2)
            openFilters()
            calendar.chooseFor(filters.from)
            tryCompare(calendar, "opened", true)
            mouseClick(inPopup(calendar, data.button))
            tryCompare(calendar, "visible", false)
            compare(filters.from.text, data.text, "field")
            compare(item("historyRange").currentIndex, data.range, "range")
        }

        function test_calendarPlacement_data() {
            return [
                {tag: "below the field", height: 800, below: true},
                {tag: "above the field near the bottom", height: 460, below: false}
            ]
        }

        function test_calendarPlacement(data) {
            show()
            window.height = data.height
            settle(window)
            openFilters()
            calendar.chooseFor(filters.to)
            tryCompare(calendar, "opened", true)
            const top = filters.to.mapToItem(window.contentItem, 0, 0)
            const bottom = filters.to.mapToItem(window.contentItem, 0, filters.to.height)
            fuzzyCompare(calendar.x, Math.max(8, Math.min(top.x, window.width - 308 - 8)), 1, "left edges aligned")
            if (data.below)
                fuzzyCompare(calendar.y, bottom.y + 4, 1, "below")
            else
                fuzzyCompare(calendar.y, Math.max(8, top.y - 354 - 4), 1, "above, within the border")
            verify(calendar.y >= 8 && calendar.y + 354 <= window.height - 8, "8 pixels inside the window")
        }

        function test_calendarClosesWithAChoiceList() {
            show()
            openFilters()
            calendar.chooseFor(filters.from)
            tryCompare(calendar, "opened", true)
            mouseClick(filters.status)
            const statusMenu = findChild(window, "historyStatusPopup")
            tryCompare(statusMenu, "opened", true)
            tryCompare(calendar, "visible", false)
            compare(Tokens.overlayCount, 2, "filters and the list")
            statusMenu.close()
            tryCompare(Tokens, "overlayCount", 1)
        }

        function test_calendarOpeningClosesAChoiceList() {
            show()
            openFilters()
            mouseClick(filters.status)
            const statusMenu = findChild(window, "historyStatusPopup")
            tryCompare(statusMenu, "opened", true)
            calendar.chooseFor(filters.from)
            tryCompare(calendar, "opened", true)
            tryCompare(statusMenu, "visible", false)
            compare(Tokens.activeChoicePopup, null, "no list open")
            compare(Tokens.overlayCount, 2, "filters and calendar")
        }

        function test_closingFiltersClosesTheCalendar_data() {
            return [
                {tag: "escape", how: "escape"},
                {tag: "window resized", how: "resize"},
                {tag: "list hidden", how: "hide"},
                {tag: "list destroyed", how: "destroy"}
            ]
        }

        function test_closingFiltersClosesTheCalendar(data) {
            show()
            openFilters()
            calendar.chooseFor(filters.from)
            tryCompare(calendar, "opened", true)
            compare(Tokens.overlayCount, 2, "two claims")
            if (data.how === "escape") {
                filters.close()
            } else if (data.how === "resize") {
                window.height = 600
            } else if (data.how === "hide") {
                history.visible = false
            } else {
                history.destroy()
                tryCompare(Tokens, "overlayCount", 0)
                return
            }
            tryCompare(calendar, "visible", false)
            tryCompare(filters, "visible", false)
            compare(Tokens.overlayCount, 0, "both given back")
        }
    }
}
