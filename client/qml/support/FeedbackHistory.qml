import QtQuick
import QtQuick.Layouts
import "../controls"

// The history screen of the feedback panel: the user's tickets, five a page as the service returns them,
// with a status filter. The list and its paging are the controller's; this screen only asks for pages.
ColumnLayout {
    id: list

    required property Item panel
    readonly property var s: panel.s
    readonly property var items: s.feedbackItems ? s.feedbackItems : []
    readonly property int page: s.feedbackPage ? s.feedbackPage : 0
    readonly property int total: s.feedbackTotal ? s.feedbackTotal : 0
    readonly property string filter: s.feedbackFilter ? String(s.feedbackFilter) : ""

    function request(page, status) {
        backend.action("feedbackList", {page: page, status: status})
    }

    spacing: 6

    Choice {
        id: statusChoice
        objectName: "feedbackStatusChoice"
        labelKey: "name"
        implicitHeight: 32
        options: [
            {id: "", name: qsTranslate("ZolteUI", "全部状态")},
            {id: "open", name: qsTranslate("ZolteUI", "待处理")},
            {id: "processing", name: qsTranslate("ZolteUI", "处理中")},
            {id: "replied", name: qsTranslate("ZolteUI", "已回复")},
            {id: "closed", name: qsTranslate("ZolteUI", "已关闭")}
        ]
        Layout.fillWidth: true
        onChosen: function(index) { list.request(1, options[index].id) }
    }

    Repeater {
        model: list.items

        ActionButton {
            id: row

            required property var modelData
            required property int index

            objectName: "feedbackTicket" + index
            text: modelData.title !== undefined && modelData.title !== null ? String(modelData.title) : ""
            implicitHeight: 54
            enabled: !list.panel.busy
            Layout.fillWidth: true
            onClicked: list.panel.open(modelData.id, 1)

            contentItem: RowLayout {
                spacing: 10

                ColumnLayout {
                    spacing: 3
                    Layout.fillWidth: true

                    Text {
                        text: row.text
                        textFormat: Text.PlainText
                        font.family: Tokens.fontFamily
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: Tokens.text
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }

                    Caption {
                        objectName: "feedbackTicketCaption"
                        text: list.panel.categoryLabel(String(row.modelData.category)) + " · "
                              + list.panel.displayDate(row.modelData.updated_at, "")
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        Layout.fillWidth: true
                    }
                }

                FeedbackBadge {
                    status: row.modelData.status !== undefined ? String(row.modelData.status) : ""
                }

                Text {
                    text: "›"
                    font.pixelSize: 20
                    color: Tokens.secondary
                }
            }
        }
    }

    Caption {
        objectName: "feedbackListEmpty"
        visible: list.items.length === 0
        text: list.panel.busy ? qsTranslate("ZolteUI", "正在读取…") : qsTranslate("ZolteUI", "暂无反馈记录")
    }

    Item {
        Layout.fillHeight: true
    }

    RowLayout {
        Layout.fillWidth: true

        ActionButton {
            objectName: "feedbackPreviousPage"
            text: qsTranslate("ZolteUI", "上一页")
            enabled: !list.panel.busy && list.page > 1
            onClicked: list.request(list.page - 1, list.filter)
        }

        Caption {
            objectName: "feedbackPageCaption"
            text: qsTranslate("ZolteUI", "%n 页", "", list.page > 0 ? list.page : 1) + " · "
                  + qsTranslate("ZolteUI", "共 %n 条", "", list.total)
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }

        ActionButton {
            objectName: "feedbackNextPage"
            text: qsTranslate("ZolteUI", "下一页")
            enabled: !list.panel.busy && list.page * 5 < list.total
            onClicked: list.request(list.page + 1, list.filter)
        }
    }
}
