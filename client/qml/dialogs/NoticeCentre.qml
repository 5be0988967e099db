import QtQuick
import "../controls"
import "../support"

// The notification centre of the dialog hub: the announcements four to a page beside a reader for the
// selected one. The selection and the page live in the hub, so they start afresh each time it opens.
Item {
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

    Item {
        id: list
        width: Math.min(220, 0.29 * centre.hub.width)
        height: parent.height

        Column {
            width: parent.width
            spacing: 8

            Repeater {
                model: centre.pageEntries

                ActionButton {
                    required property var modelData
                    required property int index
                    readonly property int listIndex: centre.pageStart + index

                    objectName: "noticeEntry" + index
                    width: parent.width
                    height: 64
                    text: centre.entryText(modelData)
                    selected: listIndex === centre.hub.noticeIndex
                    onClicked: centre.chooseEntry(listIndex)
                }
            }
        }

        Column {
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 8

            Flow {
                width: parent.width
                spacing: 8

                ActionButton {
                    objectName: "noticePreviousPage"
                    width: Math.max(80, implicitWidth)
                    text: qsTranslate("ZolteUI", "上一页")
                    enabled: centre.hub.noticePage > 0
                    onClicked: centre.hub.noticePage = centre.hub.noticePage - 1
                }

                ActionButton {
                    objectName: "noticeNextPage"
                    width: Math.max(80, implicitWidth)
                    text: qsTranslate("ZolteUI", "下一页")
                    enabled: (centre.hub.noticePage + 1) * 4 < centre.hub.notices.length
                    onClicked: centre.hub.noticePage = centre.hub.noticePage + 1
                }
            }

            ActionButton {
                objectName: "noticeRefresh"
                width: parent.width
                text: qsTranslate("ZolteUI", "刷新通知")
                quiet: true
                onClicked: backend.action("notices", {})
            }
        }
    }

    Rectangle {
        id: divider
        x: list.width + 18
        width: 1
        height: parent.height
        color: Tokens.border
    }

    Item {
        x: divider.x + divider.width + 18
        width: parent.width - x
        height: parent.height

        Column {
            id: readerHead
            width: parent.width
            spacing: 8

            // Announcements come from the service: plain text, never markup.
            Heading {
                objectName: "noticeTitle"
                width: parent.width
                text: centre.hub.notice.title ? String(centre.hub.notice.title) : qsTranslate("ZolteUI", "暂无公告")
                textFormat: Text.PlainText
                font.pixelSize: 18
            }

            Caption {
                objectName: "noticeDate"
                width: parent.width
                text: centre.dateOf(centre.hub.notice)
                textFormat: Text.PlainText
            }
        }

        PagedDocument {
            objectName: "noticeBody"
            anchors.top: readerHead.bottom
            anchors.topMargin: 8
            anchors.bottom: parent.bottom
            width: parent.width
            text: centre.hub.notice.body ? String(centre.hub.notice.body)
                                         : qsTranslate("ZolteUI", "平台发布通知后会在这里展示。")
        }
    }
}
