import QtQuick
import QtQuick.Layouts
import "../controls"
import "billing.js" as Billing
import "clock.js" as Clock
import "../controls/numbers.js" as Numbers

// The signed-in user's payment orders or credit entries, one screenful at a time, with the query toolbar
// and the order actions. The controller reads, filters and sorts the whole history and publishes it as
// `orders` or `bills`; this list pages through what it is given and asks for queries and order actions.
Card {
    id: historyList

    property string kind: "orders"
    property bool compact: false
    property var s: backend.view
    readonly property var rows: s[kind] && s[kind].length > 0 ? s[kind] : []
    property int page: 0
    readonly property int recordHeight: compact ? 72 : 76
    readonly property int capacity: Math.max(1, Math.floor(recordsArea.height / recordHeight))
    // The clock the close deadlines are compared with, moved every second while the orders show.
    property real clockNow: Clock.now()
    property var cancelCandidate: ({})
    property Item cancelAnchor: null
    readonly property var ownerWindow: Window.window

    readonly property var orderStatusOptions: [
        {id: "all", label: qsTranslate("ZolteUI", "全部状态")}, {id: "pending", label: qsTranslate("ZolteUI", "待支付")},
        {id: "paid", label: qsTranslate("ZolteUI", "已支付")}, {id: "credited", label: qsTranslate("ZolteUI", "已到账")},
        {id: "manual_review", label: qsTranslate("ZolteUI", "到账待核对")}, {id: "closed", label: qsTranslate("ZolteUI", "已关闭")},
        {id: "expired", label: qsTranslate("ZolteUI", "已过期")}, {id: "refunded", label: qsTranslate("ZolteUI", "已退款")}]
    readonly property var billStatusOptions: [
        {id: "all", label: qsTranslate("ZolteUI", "全部类型")}, {id: "credit", label: qsTranslate("ZolteUI", "充值")},
        {id: "consume", label: qsTranslate("ZolteUI", "消耗")}, {id: "reserve", label: qsTranslate("ZolteUI", "预留")},
        {id: "release", label: qsTranslate("ZolteUI", "释放")}, {id: "expire", label: qsTranslate("ZolteUI", "到期")},
        {id: "refund", label: qsTranslate("ZolteUI", "退款")}]
    // The options of the status choice by kind: order states or kinds of credit entries.
    readonly property var statusOptions: kind === "orders" ? orderStatusOptions : billStatusOptions
    readonly property var channelOptions: [
        {id: "all", label: qsTranslate("ZolteUI", "全部渠道")}, {id: "alipay", label: qsTranslate("ZolteUI", "支付宝")},
        {id: "wechat", label: qsTranslate("ZolteUI", "微信")}, {id: "usdt", label: "USDT"}]
    readonly property var currencyOptions: [
        {id: "all", label: qsTranslate("ZolteUI", "全部币种")}, {id: "CNY", label: qsTranslate("ZolteUI", "人民币 CNY")},
        {id: "USD", label: qsTranslate("ZolteUI", "美元 USD")}]
    // Conditions set besides the keyword and the range choice.
    readonly property int activeFilterCount: (filters.from.text !== "" || filters.to.text !== "" ? 1 : 0)
                                             + (filters.status.currentIndex !== 0 ? 1 : 0)
                                             + (kind === "orders" && filters.channel.currentIndex !== 0 ? 1 : 0)
                                             + (kind === "orders" && filters.orderCurrency.currentIndex !== 0 ? 1 : 0)

    function orderMoney(row) {
        return (Billing.text(row.currency) === "USD" ? "US$" : "¥") + backend.money(Billing.number(row.amount_minor))
    }

    function channelName(value) {
        return value === "alipay" ? qsTranslate("ZolteUI", "支付宝")
             : value === "wechat" ? qsTranslate("ZolteUI", "微信支付")
             : value === "usdt" ? "USDT"
             : qsTranslate("ZolteUI", "其他渠道")
    }

    function channelUsable(value) {
        return value === "alipay" ? !!s.alipay : value === "wechat" ? !!s.wechat : value === "usdt" ? !!s.usdt : false
    }

    function packageName(row) {
        const named = Billing.text(row.package_name)
        if (named !== "")
            return named
        const code = Billing.text(row.package_code)
        const catalogue = s.packages ? s.packages : []
        for (let i = 0; code !== "" && i < catalogue.length; ++i) {
            if (Billing.text(catalogue[i].code) === code && Billing.text(catalogue[i].name) !== "")
                return String(catalogue[i].name)
        }
        return code !== "" ? code : qsTranslate("ZolteUI", "积分套餐")
    }

    // Grouped whole points, or "—" until the wallet has been read.
    function points(value) {
        return s.walletReady === true ? Numbers.groupedInteger(value, Qt.locale()) : "—"
    }

    // The credits an order bought: known from the order itself, so never "—".
    function credits(value) {
        return Numbers.groupedInteger(value, Qt.locale())
    }

    function twoDigits(value) {
        return value < 10 ? "0" + value : String(value)
    }

    function dateString(d) {
        return d.getFullYear() + "-" + twoDigits(d.getMonth() + 1) + "-" + twoDigits(d.getDate())
    }

    // A date-time as local "yyyy-MM-dd HH:mm"; a value that is no date shows as it came.
    function stamp(value) {
        const text = Billing.text(value)
        const moment = new Date(text)
        if (text === "" || isNaN(moment.getTime()))
            return text
        return dateString(moment) + " " + twoDigits(moment.getHours()) + ":" + twoDigits(moment.getMinutes())
    }

    function closure(row) {
        const closing = s.closingOrders
        const entry = closing ? closing[Billing.text(row.id)] : undefined
        return Billing.text(entry)
    }

    function canClose(row) {
        const outcome = closure(row)
        return Billing.text(row.state) === "pending" && Number(row.cancel_until_ms) > clockNow
                && (outcome === "" || outcome === "retry") && !s.preview
    }

    function requestClose(row, anchor) {
        if (!canClose(row))
            return
        cancelCandidate = row
        cancelAnchor = anchor
        cancelPopup.open()
    }

    function openFilters() {
        filters.open()
    }

    function lastPage() {
        page = Math.max(0, Math.ceil(rows.length / capacity) - 1)
    }

    function clampPage() {
        page = Math.min(page, Math.max(0, Math.ceil(rows.length / capacity) - 1))
    }

    function query() {
        page = 0
        backend.action("history", {
            "kind": kind,
            "filters": {
                "from": filters.from.text.trim(),
                "to": filters.to.text.trim(),
                "state": statusOptions[filters.status.currentIndex].id,
                "channel": channelOptions[filters.channel.currentIndex].id,
                "currency": kind === "orders" ? currencyOptions[filters.orderCurrency.currentIndex].id : "",
                "keyword": keyword.text.trim()
            }
        })
    }

    function resetControls() {
        filters.from.clear()
        filters.to.clear()
        keyword.clear()
        filters.status.currentIndex = 0
        filters.channel.currentIndex = 0
        filters.orderCurrency.currentIndex = 0
        range.currentIndex = 0
    }

    function reset() {
        resetControls()
        query()
    }

    function markCustomRange() {
        range.currentIndex = 5
    }

    // Fills the date fields for a range choice; "自定义日期" opens the filters instead. Never queries.
    function chooseRange(index) {
        if (index === 5) {
            openFilters()
            return
        }
        const start = Clock.today()
        const end = Clock.today()
        if (index === 0) {
            filters.from.clear()
            filters.to.clear()
            return
        }
        if (index === 2)
            start.setDate(start.getDate() - 6)
        else if (index === 3)
            start.setDate(start.getDate() - 29)
        else if (index === 4)
            start.setDate(1)
        filters.from.text = dateString(start)
        filters.to.text = dateString(end)
    }

    function closePopups() {
        cancelPopup.close()
        filters.close()
        dateCalendar.close()
    }

    objectName: "historyPage"

    onKindChanged: {
        closePopups()
        page = 0
        resetControls()
    }
    onVisibleChanged: {
        if (!visible)
            closePopups()
    }
    onRowsChanged: clampPage()
    onCapacityChanged: clampPage()

    Connections {
        target: historyList.ownerWindow
        function onWidthChanged() { historyList.closePopups() }
        function onHeightChanged() { historyList.closePopups() }
    }

    Timer {
        objectName: "historyClock"
        interval: 1000
        repeat: true
        running: historyList.visible && historyList.kind === "orders"
        onTriggered: historyList.clockNow = Clock.now()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: historyList.compact ? 12 : 18
        spacing: 8

        RowLayout {
            spacing: 8
            Layout.fillWidth: true

            Choice {
                id: range
                objectName: "historyRange"
                options: [qsTranslate("ZolteUI", "全部时间"), qsTranslate("ZolteUI", "今天"), qsTranslate("ZolteUI", "近 7 天"),
                          qsTranslate("ZolteUI", "近 30 天"), qsTranslate("ZolteUI", "本月"),
                          qsTranslate("ZolteUI", "自定义日期")]
                // Wider where the chosen range's name needs it.
                Layout.preferredWidth: Math.max(130, implicitWidth)
                Layout.preferredHeight: 36
                onChosen: function(index) { historyList.chooseRange(index) }
            }

            Field {
                id: keyword
                objectName: "historyKeyword"
                placeholderText: historyList.kind === "orders" ? qsTranslate("ZolteUI", "搜索订单号 / 套餐")
                                                        : qsTranslate("ZolteUI", "搜索明细号 / 说明")
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.preferredHeight: 36
                onAccepted: historyList.query()
            }

            ActionButton {
                objectName: "historyFiltersButton"
                text: qsTranslate("ZolteUI", "筛选") + (historyList.activeFilterCount > 0 ? " · " + historyList.activeFilterCount : "")
                Layout.preferredHeight: 36
                onClicked: historyList.openFilters()
            }

            ActionButton {
                objectName: "historyQueryButton"
                primary: true
                text: historyList.s.queryBusy ? qsTranslate("ZolteUI", "查询中…") : qsTranslate("ZolteUI", "查询")
                enabled: !historyList.s.queryBusy
                Layout.preferredHeight: 36
                onClicked: historyList.query()
            }

            ActionButton {
                objectName: "historyResetButton"
                quiet: true
                text: historyList.s.queryBusy ? qsTranslate("ZolteUI", "取消") : qsTranslate("ZolteUI", "重置")
                Layout.preferredHeight: 36
                onClicked: {
                    if (historyList.s.queryBusy)
                        backend.action("cancelQuery")
                    else
                        historyList.reset()
                }
            }
        }

        Text {
            objectName: "orderCloseFeedback"
            visible: historyList.kind === "orders" && Billing.text(historyList.s.orderCloseFeedback) !== ""
            text: Billing.text(historyList.s.orderCloseFeedback)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Tokens.fontFamily
            font.pixelSize: 13
            color: Tokens.secondary
            Layout.fillWidth: true
        }

        Item {
            id: recordsArea
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Hides the rows past the area's bottom; beside the rows it leaves room for a button's focus ring.
            Item {
                objectName: "historyRecords"
                x: -Tokens.focusReach
                width: parent.width + 2 * Tokens.focusReach
                height: parent.height
                clip: true

                Column {
                    x: Tokens.focusReach
                    width: recordsArea.width
                    spacing: 0

                    Repeater {
                        model: historyList.kind === "orders" ? historyList.rows.slice(historyList.page * historyList.capacity,
                                                                        (historyList.page + 1) * historyList.capacity) : []

                        HistoryOrderRow {
                            required property var modelData
                            history: historyList
                            row: modelData
                            width: recordsArea.width
                            height: historyList.recordHeight
                        }
                    }

                    Repeater {
                        model: historyList.kind !== "orders" ? historyList.rows.slice(historyList.page * historyList.capacity,
                                                                        (historyList.page + 1) * historyList.capacity) : []

                        HistoryBillRow {
                            required property var modelData
                            history: historyList
                            row: modelData
                            width: recordsArea.width
                            height: historyList.recordHeight
                        }
                    }
                }
            }

            ColumnLayout {
                objectName: "historyEmptyState"
                visible: historyList.rows.length === 0
                anchors.centerIn: parent
                width: Math.min(parent.width, implicitWidth)
                spacing: 12

                Heading {
                    text: qsTranslate("ZolteUI", "没有符合条件的记录")
                    font.pixelSize: 17
                    horizontalAlignment: Text.AlignHCenter
                    Layout.alignment: Qt.AlignHCenter
                }

                Caption {
                    text: qsTranslate("ZolteUI", "调整日期和筛选条件后再试")
                    horizontalAlignment: Text.AlignHCenter
                    Layout.alignment: Qt.AlignHCenter
                }

                ActionButton {
                    objectName: "historyClearFilters"
                    text: qsTranslate("ZolteUI", "清除筛选")
                    Layout.alignment: Qt.AlignHCenter
                    onClicked: historyList.reset()
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true

            Caption {
                objectName: "historyFooterCaption"
                text: historyList.s.queryBusy
                      ? (Billing.text(historyList.s.queryProgress) !== "" ? String(historyList.s.queryProgress)
                                                                   : qsTranslate("ZolteUI", "读取中…"))
                      : qsTranslate("ZolteUI", "共 %n 条", "", historyList.rows.length) + " · "
                        + qsTranslate("ZolteUI", "每页 %n 条", "", historyList.capacity)
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.minimumWidth: 0
            }

            ActionButton {
                objectName: "historyPreviousPage"
                text: qsTranslate("ZolteUI", "上一页")
                enabled: historyList.page > 0
                Layout.preferredHeight: 32
                onClicked: historyList.page -= 1
            }

            Caption {
                objectName: "historyPageLabel"
                text: (historyList.page + 1) + " / " + Math.max(1, Math.ceil(historyList.rows.length / historyList.capacity))
            }

            ActionButton {
                objectName: "historyNextPage"
                text: qsTranslate("ZolteUI", "下一页")
                enabled: (historyList.page + 1) * historyList.capacity < historyList.rows.length
                Layout.preferredHeight: 32
                onClicked: historyList.page += 1
            }
        }
    }

    HistoryCloseConfirmation {
        id: cancelPopup
        history: historyList
    }

    HistoryFilters {
        id: filters
        history: historyList
        calendar: dateCalendar
    }

    HistoryCalendar {
        id: dateCalendar
        history: historyList
        returnFocus: filters.visible
        onPicked: range.currentIndex = 5
    }
}
