import QtQuick
import QtQuick.Layouts

// The notification centre of the dialog hub: the announcements four to a page beside a reader for the
// selected one. The selection and the page live in the hub, so they start afresh each time it opens.
RowLayout {
    id: centre

    required property var hub
    readonly property int pageStart: hub.noticePage * 4
    readonly property var pageEntries: hub.notices.slice(pageStart, pageStart + 4)

    function entryText(entry) {
        const title = entry && entry.title !== undefined && entry.title !== null ? String(entry.title) : ""
        return (entry && entry.is_read === true ? "" : "• ") + title
    }

    function chooseEntry(index) {
        hub.noticeIndex = index
        const entry = hub.notices[index]
        const id = entry && entry.id !== undefined && entry.id !== null ? String(entry.id) : ""
        backend.action("readNotice", {id: id})
    }

    function dateOf(entry) {
        if (entry.updated_at)
            return String(entry.updated_at)
        return entry.created_at ? String(entry.created_at) : ""
    }

    spacing: 18

    ColumnLayout {
        spacing: 8
        Layout.fillWidth: false
        Layout.preferredWidth: Math.min(220, 0.29 * centre.hub.width)
        Layout.fillHeight: true

        Repeater {
            model: centre.pageEntries

            ActionButton {
                required property var modelData
                required property int index
                readonly property int listIndex: centre.pageStart + index

                objectName: "noticeEntry" + index
                text: centre.entryText(modelData)
                selected: listIndex === centre.hub.noticeIndex
                Layout.fillWidth: true
                Layout.preferredHeight: 64
                onClicked: centre.chooseEntry(listIndex)
            }
        }

        Item {
            Layout.fillHeight: true
        }

        RowLayout {
            spacing: 8
            Layout.fillWidth: true

            ActionButton {
                objectName: "noticePreviousPage"
                text: qsTranslate("ZolteUI", "上一页")
                enabled: centre.hub.noticePage > 0
                implicitWidth: 80
                onClicked: centre.hub.noticePage = centre.hub.noticePage - 1
            }

            ActionButton {
                objectName: "noticeNextPage"
                text: qsTranslate("ZolteUI", "下一页")
                enabled: (centre.hub.noticePage + 1) * 4 < centre.hub.notices.length
                implicitWidth: 80
                onClicked: centre.hub.noticePage = centre.hub.noticePage + 1
            }
        }

        ActionButton {
            objectName: "noticeRefresh"
            text: qsTranslate("ZolteUI", "刷新通知")
            quiet: true
            Layout.fillWidth: true
            onClicked: backend.action("notices", {})
        }
    }

    Rectangle {
        color: Tokens.border
        Layout.preferredWidth: 1
        Layout.fillHeight: true
    }

    ColumnLayout {
        spacing: 8
        Layout.fillWidth: true
        Layout.fillHeight: true

        // Announcements come from the service: plain text, never markup.
        Heading {
            objectName: "noticeTitle"
            text: centre.hub.notice.title ? String(centre.hub.notice.title) : qsTranslate("ZolteUI", "暂无公告")
            textFormat: Text.PlainText
            font.pixelSize: 18
            Layout.fillWidth: true
        }

        Caption {
            objectName: "noticeDate"
            text: centre.dateOf(centre.hub.notice)
            textFormat: Text.PlainText
            Layout.fillWidth: true
        }

        PagedDocument {
            objectName: "noticeBody"
            text: centre.hub.notice.body ? String(centre.hub.notice.body)
                                         : qsTranslate("ZolteUI", "平台发布通知后会在这里展示。")
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
