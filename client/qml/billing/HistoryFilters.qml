import QtQuick
import QtQuick.Layouts
import "../controls"

// The filters of the history list: the date range, the status or entry kind, and for orders the payment
// channel and currency. "应用筛选" queries with them; "清除条件" queries with none and stays open.
HistoryPopup {
    id: filters

    // The date calendar that the date fields open; it closes with this popup.
    property HistoryPopup calendar: null
    readonly property bool orders: history.kind === "orders"
    property alias from: fromField
    property alias to: toField
    property alias status: statusChoice
    property alias channel: channelChoice
    property alias orderCurrency: currencyChoice

    objectName: "historyFilters"
    modal: true
    padding: 20
    width: parent ? Math.min(440, parent.width - 32) : 440
    height: Math.min(orders ? 444 : 370, parent ? parent.height - 32 : Number.POSITIVE_INFINITY)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    onAboutToShow: {
        Tokens.closeChoiceMenus()
        claimOverlay()
    }
    onAboutToHide: {
        if (calendar)
            calendar.close()
        Tokens.closeChoiceMenus()
        releaseOverlay()
    }
    onClosed: releaseOverlay()

    // A date field with its calendar button inside, at the right; typed text never runs under the button.
    component DateField: Field {
        id: field

        property string calendarName
        property string calendarLabel

        implicitHeight: 40
        rightPadding: calendarButton.width + 4
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        Layout.preferredWidth: 1
        Layout.preferredHeight: 40

        onTextEdited: filters.history.markCustomRange()
        onAccepted: filters.history.query()

        ActionButton {
            id: calendarButton
            objectName: field.calendarName
            Accessible.name: field.calendarLabel
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            quiet: true
            text: qsTranslate("ZolteUI", "日历")
            padding: 0
            height: 32
            width: Math.max(44, contentItem.implicitWidth + 8)
            onClicked: {
                if (filters.calendar)
                    filters.calendar.chooseFor(field)
            }
        }
    }

    background: Card {
        radius: 18
    }

    contentItem: ColumnLayout {
        spacing: 12

        RowLayout {
            Layout.fillWidth: true

            Heading {
                text: qsTranslate("ZolteUI", "筛选记录")
                font.pixelSize: 20
                Layout.fillWidth: true
                Layout.minimumWidth: 0
            }

            ActionButton {
                objectName: "historyFiltersClose"
                quiet: true
                text: "×"
                implicitWidth: 32
                padding: 4
                onClicked: filters.close()
            }
        }

        Caption {
            text: qsTranslate("ZolteUI", "日期范围（YYYY-MM-DD）")
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: 10
            Layout.fillWidth: true

            DateField {
                id: fromField
                objectName: "historyFromDate"
                placeholderText: qsTranslate("ZolteUI", "开始日期")
                Accessible.name: qsTranslate("ZolteUI", "开始日期")
                calendarName: "historyFromCalendar"
                calendarLabel: qsTranslate("ZolteUI", "选择开始日期")
            }

            DateField {
                id: toField
                objectName: "historyToDate"
                placeholderText: qsTranslate("ZolteUI", "结束日期")
                Accessible.name: qsTranslate("ZolteUI", "结束日期")
                calendarName: "historyToCalendar"
                calendarLabel: qsTranslate("ZolteUI", "选择结束日期")
            }
        }

        Caption {
            text: filters.orders ? qsTranslate("ZolteUI", "订单状态与支付渠道") : qsTranslate("ZolteUI", "积分变动类型")
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: 10
            Layout.fillWidth: true

            Choice {
                id: statusChoice
                objectName: "historyStatus"
                options: filters.history.statusOptions
                labelKey: "label"
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.preferredWidth: 1
            }

            Choice {
                id: channelChoice
                objectName: "historyChannel"
                visible: filters.orders
                options: filters.history.channelOptions
                labelKey: "label"
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.preferredWidth: 1
            }
        }

        Caption {
            visible: filters.orders
            text: qsTranslate("ZolteUI", "付款币种")
            Layout.fillWidth: true
        }

        Choice {
            id: currencyChoice
            objectName: "historyCurrency"
            visible: filters.orders
            options: filters.history.currencyOptions
            labelKey: "label"
            Layout.fillWidth: true
        }

        Caption {
            text: qsTranslate("ZolteUI", "查询失败会保留上次结果，可调整条件后重试。")
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            Layout.fillWidth: true
        }

        Item {
            Layout.fillHeight: true
        }

        RowLayout {
            Layout.fillWidth: true

            ActionButton {
                objectName: "historyClearConditions"
                text: qsTranslate("ZolteUI", "清除条件")
                onClicked: filters.history.reset()
            }

            Item {
                Layout.fillWidth: true
            }

            ActionButton {
                objectName: "historyApplyFilters"
                primary: true
                text: qsTranslate("ZolteUI", "应用筛选")
                onClicked: {
                    filters.history.query()
                    filters.close()
                }
            }
        }
    }
}
