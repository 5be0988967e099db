import QtQuick
import QtTest
import Zolte
import ZolteTest
import "qrc:/qt/qml/Zolte/qml/billing/clock.js" as Clock

// The history list: records a page by the area's height, paging and its clamping, the order and credit
// rows with their fallbacks, the order status and buttons through a close, the close confirmation with
// its placement, and the popups' share of Tokens.overlayCount.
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
        name: "HistoryList"

        property var window: null
        property var history: null
        readonly property real now: new Date(2026, 2, 2, 18, 0, 0).getTime()

        function order(id, extra) {
            const entry = {id: id, state: "pending", display_state: "pending", channel: "alipay", currency: "CNY",
                           amount_minor: 10000, paid_points: 3000, package_name: "入门包",
                           created_at: "2026-03-02T10:00:00Z", cancel_until_ms: now + 600000}
            for (const key in extra)
                entry[key] = extra[key]
            return entry
        }

        function orders(count) {
            const list = []
            for (let i = 1; i <= count; ++i)
                list.push(order("o-" + i))
            return list
        }

        function setUp() {
            Clock.setNow(now)
            backend.set("loggedIn", true)
            backend.set("walletReady", true)
            backend.set("purchaseEnabled", true)
            backend.set("alipay", true)
            backend.set("wechat", true)
        }

        function tearDown() {
            Clock.setNow(0)
        }

        function show(kind, compact) {
            window = createTemporaryObject(hostComponent, root)
            tryCompare(window, "visible", true)
            history = window.history
            history.kind = kind || "orders"
            history.compact = !!compact
            settle(window)
            return history
        }

        // Makes the records area `height` pixels high.
        function setRecordsHeight(height) {
            const area = findChild(history, "historyRecords")
            history.height += height - area.height
            settle(window)
            compare(area.height, height, "records area")
        }

        function rowsShown() {
            const list = []
            const column = findChild(history, "historyRecords").children[0]
            for (let i = 0; i < column.children.length; ++i) {
                const child = column.children[i]
                if (child.objectName === "historyRow")
                    list.push(child)
            }
            return list
        }

        function row(index) {
            return rowsShown()[index]
        }

        function inRow(line, name) {
            const found = findChild(line, name)
            verify(found, name)
            return found
        }

        function test_capacity_data() {
            return [
                {tag: "300 compact holds 4", compact: true, height: 300, capacity: 4},
                {tag: "300 holds 3", compact: false, height: 300, capacity: 3},
                {tag: "less than one record holds 1", compact: false, height: 50, capacity: 1},
                {tag: "exactly five records", compact: false, height: 380, capacity: 5}
            ]
        }

        function test_capacity(data) {
            backend.set("orders", orders(13))
            show("orders", data.compact)
            setRecordsHeight(data.height)
            compare(history.recordHeight, data.compact ? 72 : 76, "record height")
            compare(history.capacity, data.capacity, "capacity")
            compare(rowsShown().length, data.capacity, "rows shown")
            compare(row(0).height, history.recordHeight, "row height")
            compare(findChild(history, "historyFooterCaption").text, "共 13 条 · 每页 " + data.capacity + " 条", "footer")
        }

        function test_paging() {
            backend.set("orders", orders(13))
            show()
            setRecordsHeight(380)
            const next = findChild(history, "historyNextPage")
            const previous = findChild(history, "historyPreviousPage")
            const label = findChild(history, "historyPageLabel")
            compare(rowsShown().length, 5, "page 1")
            compare(label.text, "1 / 3", "label 1")
            verify(!previous.enabled, "no previous")
            mouseClick(next)
            compare(rowsShown().length, 5, "page 2")
            compare(row(0).row.id, "o-6", "second page starts at the sixth")
            mouseClick(next)
            compare(rowsShown().length, 3, "page 3")
            compare(label.text, "3 / 3", "label 3")
            verify(!next.enabled, "no next on the last page")
            backend.set("orders", orders(4))
            settle(window)
            compare(history.page, 0, "clamped when the rows change")
            compare(label.text, "1 / 1", "one page")
            backend.set("orders", orders(13))
            history.lastPage()
            compare(history.page, 2, "lastPage")
            setRecordsHeight(76 * 7)
            compare(history.page, 1, "clamped when the capacity changes")
        }

        function test_emptyList_data() {
            return [
                {tag: "orders missing", kind: "orders", set: undefined},
                {tag: "bills empty", kind: "bills", set: []}
            ]
        }

        function test_emptyList(data) {
            backend.set(data.kind, data.set)
            show(data.kind)
            const empty = findChild(history, "historyEmptyState")
            verify(empty.visible, "empty state")
            compare(findChild(history, "historyFooterCaption").text, "共 0 条 · 每页 " + history.capacity + " 条", "footer")
            compare(findChild(history, "historyPageLabel").text, "1 / 1", "page label")
            mouseClick(findChild(history, "historyClearFilters"))
            compare(backend.actionCount("history"), 1, "clearing the filters queries")
        }

        function test_queryProgress_data() {
            return [
                {tag: "progress text", progress: "已读取 20 / 45 条", shown: "已读取 20 / 45 条"},
                {tag: "no progress yet", progress: "", shown: "读取中…"}
            ]
        }

        function test_queryProgress(data) {
            backend.set("queryBusy", true)
            backend.set("queryProgress", data.progress)
            show()
            compare(findChild(history, "historyFooterCaption").text, data.shown)
        }

        function test_orderTexts_data() {
            return [
                {tag: "USD", extra: {currency: "USD", amount_minor: 1999, paid_points: 1234567},
                 title: "入门包 · US$19.99 · 1,234,567 积分"},
                {tag: "no currency", extra: {currency: undefined, amount_minor: 5000},
                 title: "入门包 · ¥50.00 · 3,000 积分"},
                {tag: "name from the catalogue", extra: {package_name: "", package_code: "p-200", paid_points: undefined},
                 title: "进阶包 · ¥100.00 · 0 积分"},
                {tag: "code when not listed", extra: {package_name: "", package_code: "p-old"},
                 title: "p-old · ¥100.00 · 3,000 积分"},
                {tag: "nothing known", extra: {package_name: "", amount_minor: "x"}, title: "积分套餐 · ¥0.00 · 3,000 积分"}
            ]
        }

        function test_orderTexts(data) {
            backend.set("packages", [{code: "p-200", name: "进阶包"}])
            const entry = order("o-1", data.extra)
            if ("currency" in data.extra && data.extra.currency === undefined)
                delete entry.currency
            backend.set("orders", [entry])
            show()
            const title = inRow(row(0), "historyRowTitle")
            compare(title.text, data.title, "title")
            compare(title.textFormat, Text.PlainText, "service names as written")
        }

        // An order's credits are its own: known whether or not the wallet could be read.
        function test_orderPointsNeverWaitForTheWallet_data() {
            return [
                {tag: "wallet unread", ready: false},
                {tag: "wallet read", ready: true}
            ]
        }

        function test_orderPointsNeverWaitForTheWallet(data) {
            backend.set("walletReady", data.ready)
            backend.set("orders", [order("o-1")])
            show()
            compare(inRow(row(0), "historyRowTitle").text, "入门包 · ¥100.00 · 3,000 积分")
        }

        function test_metaLine_data() {
            return [
                {tag: "Alipay", channel: "alipay", id: "o-1", created: "2026-03-02T10:05:00Z"},
                {tag: "other channel, no id", channel: "paypal", id: undefined, created: "2026-03-02T10:05:00Z"},
                {tag: "unparsable date", channel: "wechat", id: 42, created: "yesterday"}
            ]
        }

        function test_metaLine(data) {
            const entry = order(data.id, {channel: data.channel, created_at: data.created})
            if (data.id === undefined)
                delete entry.id
            backend.set("orders", [entry])
            show()
            const moment = new Date(data.created)
            const stamp = isNaN(moment.getTime()) ? data.created
                        : Qt.formatDateTime(moment, "yyyy-MM-dd HH:mm")
            const channel = {alipay: "支付宝", wechat: "微信支付"}[data.channel] || "其他渠道"
            compare(inRow(row(0), "historyRowMeta").text,
                    channel + " · " + stamp + "   订单号 " + (data.id === undefined ? "—" : String(data.id)))
            compare(history.stamp(undefined), "", "missing date")
        }

        function test_orderStatus_data() {
            return [
                {tag: "closing first", closure: "closing", display: "paid", state: "pending", status: "关闭中"},
                {tag: "retry", closure: "retry", display: "pending", state: "pending", status: "关闭待重试"},
                {tag: "unknown close", closure: "unknown", display: "pending", state: "pending", status: "关闭结果待确认"},
                {tag: "pending", closure: "", display: "pending", state: "pending", status: "待支付"},
                {tag: "paid", closure: "", display: "paid", state: "paid", status: "支付已确认"},
                {tag: "credited", closure: "", display: "credited", state: "paid", status: "积分已到账"},
                {tag: "closed", closure: "", display: "closed", state: "cancelled", status: "已关闭"},
                {tag: "expired", closure: "", display: "expired", state: "expired", status: "已过期"},
                {tag: "refunded", closure: "", display: "refunded", state: "refunded", status: "已退款"},
                {tag: "manual review", closure: "", display: "manual_review", state: "manual_review", status: "到账待核对"},
                {tag: "another state as sent", closure: "", display: "on_hold", state: "on_hold", status: "on_hold"}
            ]
        }

        function test_orderStatus(data) {
            backend.set("orders", [order("o-1", {state: data.state, display_state: data.display})])
            backend.set("closingOrders", data.closure !== "" ? {"o-1": data.closure} : {})
            show()
            const status = inRow(row(0), "historyRowStatus")
            compare(status.text, data.status, "status")
            compare(status.color, Tokens.brand, "always in the brand colour")
        }

        // What each button shows in each situation of an order, and whether it can be pressed.
        function test_orderButtons_data() {
            return [
                {tag: "pending", extra: {}, closing: {}, busyId: "", check: [true, true], resume: [true, true],
                 close: [true, true, "关闭订单"]},
                {tag: "close in flight", extra: {}, closing: {"o-1": "closing"}, busyId: "o-1", check: [true, false],
                 resume: [false], close: [false]},
                {tag: "still closing", extra: {}, closing: {"o-1": "closing"}, busyId: "", check: [true, true],
                 resume: [false], close: [false]},
                {tag: "outcome unknown", extra: {}, closing: {"o-1": "unknown"}, busyId: "", check: [true, true],
                 resume: [false], close: [false]},
                {tag: "found pending again", extra: {}, closing: {"o-1": "retry"}, busyId: "", check: [true, true],
                 resume: [false], close: [true, true, "重试关闭"]},
                {tag: "deadline 0", extra: {cancel_until_ms: 0}, closing: {}, busyId: "", check: [true, true],
                 resume: [true, true], close: [true, false, "关闭订单"]},
                {tag: "deadline past", extra: {cancel_until_ms: now - 1}, closing: {}, busyId: "", check: [true, true],
                 resume: [true, true], close: [true, false, "关闭订单"]},
                {tag: "paid and credited", extra: {state: "paid", display_state: "credited",
                                                   credit_posted_at: "2026-03-02T10:01:00Z"}, closing: {}, busyId: "",
                 check: [false], resume: [false], close: [false]},
                {tag: "manual review", extra: {state: "manual_review", display_state: "manual_review"}, closing: {},
                 busyId: "", check: [true, true], resume: [false], close: [false]},
                {tag: "WeChat not offered", extra: {channel: "wechat"}, closing: {}, busyId: "", wechat: false,
                 check: [true, true], resume: [true, false], close: [true, true, "关闭订单"]},
                {tag: "no channel", extra: {channel: ""}, closing: {}, busyId: "", check: [true, true],
                 resume: [true, false], close: [true, true, "关闭订单"]},
                {tag: "preview", extra: {}, closing: {}, busyId: "", preview: true, check: [true, true],
                 resume: [true, false], close: [true, false, "关闭订单"]}
            ]
        }

        function test_orderButtons(data) {
            backend.set("orders", [order("o-1", data.extra)])
            backend.set("closingOrders", data.closing)
            backend.set("orderCloseBusyId", data.busyId)
            if (data.wechat === false)
                backend.set("wechat", false)
            if (data.preview)
                backend.set("preview", true)
            show()
            const line = row(0)
            const check = inRow(line, "queryOrderButton")
            const resume = inRow(line, "continueOrderButton")
            const close = inRow(line, "closeOrderButton")
            compare(check.visible, data.check[0], "check shown")
            if (data.check[0])
                compare(check.enabled, data.check[1], "check enabled")
            compare(resume.visible, data.resume[0], "resume shown")
            if (data.resume[0])
                compare(resume.enabled, data.resume[1], "resume enabled")
            compare(close.visible, data.close[0], "close shown")
            if (data.close[0]) {
                compare(close.enabled, data.close[1], "close enabled")
                compare(close.text, data.close[2], "close text")
            }
            for (const button of [check, resume, close]) {
                if (!button.visible)
                    continue
                compare(button.height, 28, button.objectName + " height")
                verify(button.width >= button.implicitWidth, button.objectName + " keeps its width")
            }
            for (const [button, least] of [[check, 64], [resume, 80], [close, 76]])
                compare(button.implicitWidth,
                        Math.max(least, button.implicitContentWidth + button.leftPadding + button.rightPadding + 2),
                        button.objectName + " implicit width")
            compare(check.padding, 4, "check padding")
            compare(close.padding, 4, "close padding")
            verify(close.quiet, "close drawn quiet")
        }

        function test_twoPendingOrdersDuringOneClose() {
            backend.set("orders", [order("o-1"), order("o-2")])
            backend.set("closingOrders", {"o-1": "closing"})
            backend.set("orderCloseBusyId", "o-1")
            show()
            const first = row(0)
            const second = row(1)
            compare(inRow(first, "historyRowStatus").text, "关闭中", "first closing")
            verify(!inRow(first, "closeOrderButton").visible, "first close hidden")
            verify(!inRow(first, "queryOrderButton").enabled, "first check disabled")
            verify(inRow(second, "closeOrderButton").visible, "second close shown")
            verify(!inRow(second, "closeOrderButton").enabled, "second close disabled while one is in flight")
            verify(inRow(second, "queryOrderButton").enabled, "second check enabled")
            compare(inRow(first, "closeOrderButton").text, "正在关闭…", "the busy order's close text")
        }

        function test_closeDeadlineFollowsTheClock() {
            backend.set("orders", [order("o-1", {cancel_until_ms: now + 1500})])
            show()
            const close = inRow(row(0), "closeOrderButton")
            verify(close.enabled, "before the deadline")
            const clock = findChild(history, "historyClock")
            verify(clock.running, "ticking for orders")
            compare(clock.interval, 1000, "every second")
            Clock.setNow(now + 2000)
            clock.triggered()
            verify(!close.enabled, "after the deadline")
            history.kind = "bills"
            verify(!clock.running, "not for bills")
        }

        function test_orderActions() {
            const entry = order("o-1")
            backend.set("orders", [entry])
            show()
            mouseClick(inRow(row(0), "queryOrderButton"))
            compare(backend.lastArgs("queryOrder"), {id: "o-1"}, "check state")
            mouseClick(inRow(row(0), "continueOrderButton"))
            compare(backend.lastArgs("continueOrder"), {order: entry}, "resume the whole order")
        }

        function test_closeConfirmation() {
            const entry = order("o-1", {payment_mode: "gate_wallet", channel: "usdt", currency: "USD"})
            backend.set("orders", [entry])
            backend.set("usdt", true)
            show()
            const popup = findChild(window, "orderCloseConfirmation")
            mouseClick(inRow(row(0), "closeOrderButton"))
            tryCompare(popup, "opened", true)
            compare(Tokens.overlayCount, 1, "counted once")
            compare(history.cancelCandidate, entry, "candidate")
            compare(findChild(popup.contentItem, "orderCloseSubject").text, "入门包 · US$100.00 · USDT", "order line")
            compare(findChild(popup.contentItem, "orderCloseWarning").text,
                    "结束付款单后请勿继续转账。链上地址仍可收款，晚到账需要核对；若已付款，请先查询。", "wallet warning")
            tryVerify(function() { return findChild(popup.contentItem, "keepOrderButton").activeFocus }, 30000,
                      "keep has the focus")
            compare(popup.height, 226, "height")
            compare(popup.width, 340, "width")
            mouseClick(findChild(popup.contentItem, "confirmCloseOrder"))
            tryCompare(popup, "visible", false)
            compare(backend.lastArgs("cancelOrder"), {order: entry}, "close asked")
            compare(Tokens.overlayCount, 0, "given back")
        }

        function test_closeConfirmationDismissed_data() {
            return [
                {tag: "keep", how: "keep"},
                {tag: "escape", how: "escape"},
                {tag: "window resized", how: "resize"},
                {tag: "list hidden", how: "hide"},
                {tag: "kind changed", how: "kind"}
            ]
        }

        function test_closeConfirmationDismissed(data) {
            backend.set("orders", [order("o-1")])
            show()
            const popup = findChild(window, "orderCloseConfirmation")
            mouseClick(inRow(row(0), "closeOrderButton"))
            tryCompare(popup, "opened", true)
            compare(findChild(popup.contentItem, "orderCloseWarning").text,
                    "关闭后此订单将不能继续付款；若已付款，请先查询支付结果。", "warning")
            if (data.how === "keep")
                mouseClick(findChild(popup.contentItem, "keepOrderButton"))
            else if (data.how === "escape")
                keyClick(Qt.Key_Escape)
            else if (data.how === "resize")
                window.width = 990
            else if (data.how === "hide")
                history.visible = false
            else
                history.kind = "bills"
            tryCompare(popup, "visible", false)
            compare(Tokens.overlayCount, 0, "given back")
            compare(backend.actionCount("cancelOrder"), 0, "nothing closed")
        }

        function test_closeConfirmationDestroyed() {
            backend.set("orders", [order("o-1")])
            show()
            mouseClick(inRow(row(0), "closeOrderButton"))
            tryCompare(findChild(window, "orderCloseConfirmation"), "opened", true)
            compare(Tokens.overlayCount, 1, "counted")
            history.destroy()
            tryCompare(Tokens, "overlayCount", 0)
        }

        function test_overlayCountNeverBelowZero() {
            backend.set("orders", [order("o-1")])
            show()
            const popup = findChild(window, "orderCloseConfirmation")
            popup.releaseOverlay()
            compare(Tokens.overlayCount, 0, "nothing to give back")
            Tokens.overlayCount = 0
            mouseClick(inRow(row(0), "closeOrderButton"))
            tryCompare(popup, "opened", true)
            Tokens.overlayCount = 0
            popup.close()
            tryCompare(popup, "visible", false)
            compare(Tokens.overlayCount, 0, "never below 0")
        }

        function test_closeNeedsCanClose() {
            backend.set("orders", [order("o-1", {cancel_until_ms: 0})])
            show()
            history.requestClose(row(0).row, inRow(row(0), "closeOrderButton"))
            verify(!findChild(window, "orderCloseConfirmation").visible, "not opened")
            compare(Tokens.overlayCount, 0, "nothing counted")
        }

        function test_closeConfirmationPlacement_data() {
            return [
                {tag: "below the button", windowHeight: 640, rowAt: 0, above: false},
                {tag: "above when there is no room", windowHeight: 300, rowAt: 0, above: true}
            ]
        }

        function test_closeConfirmationPlacement(data) {
            backend.set("orders", [order("o-1")])
            show()
            window.height = data.windowHeight
            settle(window)
            const button = inRow(row(0), "closeOrderButton")
            const popup = findChild(window, "orderCloseConfirmation")
            mouseClick(button)
            tryCompare(popup, "opened", true)
            const corner = button.mapToItem(window.contentItem, 0, 0)
            fuzzyCompare(popup.x + popup.width, corner.x + button.width, 1, "right edges aligned")
            if (data.above)
                verify(popup.y + popup.height <= corner.y || popup.y === 8, "above, or kept 8 pixels inside")
            else
                fuzzyCompare(popup.y, corner.y + button.height + 4, 1, "4 pixels below")
            verify(popup.y >= 8 && popup.y + popup.height <= window.height - 8 || data.windowHeight < 226 + 16,
                   "inside the window")
            popup.close()
        }

        function test_billTexts_data() {
            return [
                {tag: "composed texts", entry: {id: "b-1", kind: "credit", display_title: "积分到账",
                                                display_reason: "积分已到账", display_points: "+3,000 积分"},
                 title: "积分到账", reason: "积分已到账", points: "+3,000 积分", meta: "b-1", colour: "secondary"},
                {tag: "consume fallbacks", entry: {id: "b-2", kind: "consume"},
                 title: "AI 实际消耗", reason: "明细说明待同步", points: "待核对", meta: "b-2", colour: "text"},
                {tag: "reserve", entry: {kind: "reserve"}, title: "会话预留（非扣费）", reason: "明细说明待同步",
                 points: "待核对", meta: "—", colour: "secondary"},
                {tag: "release", entry: {id: 7, kind: "release"}, title: "未用预留退回", reason: "明细说明待同步",
                 points: "待核对", meta: "7", colour: "secondary"},
                {tag: "expire", entry: {id: "b-5", kind: "expire"}, title: "积分到期", reason: "明细说明待同步",
                 points: "待核对", meta: "b-5", colour: "secondary"},
                {tag: "refund", entry: {id: "b-6", kind: "refund"}, title: "退款", reason: "明细说明待同步",
                 points: "待核对", meta: "b-6", colour: "secondary"},
                {tag: "credit fallback", entry: {id: "b-7", kind: "credit"}, title: "充值到账", reason: "明细说明待同步",
                 points: "待核对", meta: "b-7", colour: "secondary"},
                {tag: "another kind", entry: {id: "b-8", kind: "bonus", display_title: "<i>活动</i>"},
                 title: "<i>活动</i>", reason: "明细说明待同步", points: "待核对", meta: "b-8", colour: "secondary"},
                {tag: "unknown kind without title", entry: {id: "b-9", kind: "bonus"}, title: "积分变动",
                 reason: "明细说明待同步", points: "待核对", meta: "b-9", colour: "secondary"}
            ]
        }

        function test_billTexts(data) {
            const entry = Object.assign({created_at: "2026-03-02T10:05:00Z"}, data.entry)
            backend.set("bills", [entry])
            show("bills")
            const line = row(0)
            compare(inRow(line, "historyRowTitle").text, data.title, "title")
            compare(inRow(line, "historyRowTitle").textFormat, Text.PlainText, "title as written")
            compare(inRow(line, "historyRowReason").text, data.reason, "reason")
            compare(inRow(line, "historyRowReason").textFormat, Text.PlainText, "reason as written")
            compare(inRow(line, "historyRowMeta").text,
                    Qt.formatDateTime(new Date(entry.created_at), "yyyy-MM-dd HH:mm") + "   明细 #" + data.meta, "meta")
            const points = inRow(line, "historyRowPoints")
            compare(points.text, data.points, "points")
            compare(points.color, Tokens[data.colour], "points colour")
            verify(!findChild(line, "queryOrderButton"), "no order buttons")
        }

        function test_closeFeedbackLine() {
            backend.set("orderCloseFeedback", "订单已关闭。")
            show()
            const feedback = findChild(history, "orderCloseFeedback")
            verify(feedback.visible, "shown for orders")
            compare(feedback.text, "订单已关闭。", "text")
            history.kind = "bills"
            verify(!feedback.visible, "not for bills")
        }

        function test_kindChangeResets() {
            backend.set("orders", orders(13))
            backend.set("bills", [{id: "b-1", kind: "credit"}])
            show()
            setRecordsHeight(380)
            history.page = 2
            findChild(history, "historyKeyword").text = "o-1"
            history.kind = "bills"
            compare(history.page, 0, "first page")
            compare(findChild(history, "historyKeyword").text, "", "keyword cleared")
            compare(rowsShown().length, 1, "the bills at once")
            compare(backend.actionCount("history"), 0, "no query")
        }
    }
}
