import QtQuick
import QtQuick.Layouts
import "../controls"
import "clock.js" as Clock

// The month calendar that fills a date field of the history filters: six weeks from the Monday on or
// before the 1st, any month, any day.
HistoryPopup {
    id: dateCalendar

    // The date field the calendar writes into.
    property Item targetField: null
    property int shownYear: Clock.today().getFullYear()
    // 0 = January.
    property int shownMonth: Clock.today().getMonth()
    // The filters are open: a field that opened the calendar gets the focus back when it closes.
    property bool returnFocus: false
    readonly property var calendarLocale: Qt.locale(interfaceLanguage.localeName)

    // A day was written into the target field.
    signal picked()

    function chooseFor(field) {
        Tokens.closeChoiceMenus()
        targetField = field
        const typed = new Date(field.text + "T00:00:00")
        const shown = isNaN(typed.getTime()) ? Clock.today() : typed
        shownYear = shown.getFullYear()
        shownMonth = shown.getMonth()
        open()
    }

    function shiftMonth(offset) {
        const first = new Date(shownYear, shownMonth + offset, 1)
        shownYear = first.getFullYear()
        shownMonth = first.getMonth()
    }

    function dateAt(index) {
        const lead = (new Date(shownYear, shownMonth, 1).getDay() + 6) % 7
        return new Date(shownYear, shownMonth, 1 - lead + index)
    }

    function selectDate(value) {
        if (targetField) {
            targetField.text = history.dateString(value)
            picked()
        }
        close()
    }

    // Below the field when it fits, else above it; left edges aligned; 8 pixels inside the window.
    function place() {
        if (!parent || !targetField)
            return
        const p = targetField.mapToItem(parent, 0, 0)
        const q = targetField.mapToItem(parent, 0, targetField.height)
        x = Math.max(8, Math.min(p.x, parent.width - width - 8))
        const preferred = q.y + height + 4 <= parent.height - 8 ? q.y + 4 : p.y - height - 4
        y = Math.max(8, Math.min(preferred, parent.height - height - 8))
    }

    objectName: "historyCalendar"
    width: 308
    height: 354
    padding: 12
    margins: 8
    modal: false

    onAboutToShow: {
        place()
        claimOverlay()
    }
    onAboutToHide: releaseOverlay()
    onClosed: {
        releaseOverlay()
        if (returnFocus && targetField)
            targetField.forceActiveFocus()
    }

    // A choice list opening anywhere closes the calendar.
    Connections {
        target: Tokens
        function onActiveChoicePopupChanged() {
            if (Tokens.activeChoicePopup !== null)
                dateCalendar.close()
        }
    }

    background: Card {
        radius: 14
    }

    contentItem: ColumnLayout {
        spacing: 6

        RowLayout {
            Layout.fillWidth: true

            ActionButton {
                objectName: "calendarPreviousMonth"
                text: "‹"
                Accessible.name: qsTranslate("ZolteUI", "上个月")
                padding: 0
                implicitWidth: 32
                implicitHeight: 32
                onClicked: dateCalendar.shiftMonth(-1)
            }

            Heading {
                objectName: "calendarTitle"
                text: new Date(dateCalendar.shownYear, dateCalendar.shownMonth, 1)
                      .toLocaleDateString(dateCalendar.calendarLocale, qsTranslate("ZolteUI", "yyyy年M月"))
                textFormat: Text.PlainText
                font.pixelSize: Tokens.sectionSize
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                Layout.minimumWidth: 0
            }

            ActionButton {
                objectName: "calendarNextMonth"
                text: "›"
                Accessible.name: qsTranslate("ZolteUI", "下个月")
                padding: 0
                implicitWidth: 32
                implicitHeight: 32
                onClicked: dateCalendar.shiftMonth(1)
            }
        }

        RowLayout {
            spacing: 2
            Layout.fillWidth: true

            Repeater {
                model: 7

                Caption {
                    required property int index
                    text: dateCalendar.calendarLocale.standaloneDayName((index + 1) % 7, Locale.ShortFormat)
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    Layout.preferredWidth: 1
                }
            }
        }

        GridLayout {
            columns: 7
            rowSpacing: 2
            columnSpacing: 2
            Layout.fillWidth: true

            Repeater {
                model: 42

                ActionButton {
                    required property int index
                    readonly property var day: dateCalendar.dateAt(index)
                    readonly property string dayText: dateCalendar.history.dateString(day)

                    objectName: "calendarDay" + index
                    quiet: true
                    padding: 0
                    implicitWidth: 30
                    text: day.getDate()
                    selected: dateCalendar.targetField !== null && dayText === dateCalendar.targetField.text
                    opacity: day.getMonth() === dateCalendar.shownMonth ? 1 : 0.45
                    Accessible.name: dayText
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    Layout.preferredHeight: 30
                    onClicked: dateCalendar.selectDate(day)
                }
            }
        }

        Item {
            Layout.fillHeight: true
        }

        RowLayout {
            Layout.fillWidth: true

            ActionButton {
                objectName: "calendarClear"
                quiet: true
                text: qsTranslate("ZolteUI", "清除")
                Layout.preferredHeight: 30
                onClicked: {
                    if (dateCalendar.targetField)
                        dateCalendar.targetField.clear()
                    dateCalendar.close()
                }
            }

            Item {
                Layout.fillWidth: true
            }

            ActionButton {
                objectName: "calendarToday"
                text: qsTranslate("ZolteUI", "今天")
                Layout.preferredHeight: 30
                onClicked: dateCalendar.selectDate(Clock.today())
            }

            ActionButton {
                objectName: "calendarDone"
                primary: true
                text: qsTranslate("ZolteUI", "完成")
                Layout.preferredHeight: 30
                onClicked: dateCalendar.close()
            }
        }
    }
}
