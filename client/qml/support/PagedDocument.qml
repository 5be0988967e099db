import QtQuick
import QtQuick.Layouts
import Zolte.Native 1.0
import "../controls"

// A read-only plain text shown one page at a time, with a page counter and page buttons. The native
// document view lays the text out into pages of its own size and keeps the page number in range.
ColumnLayout {
    id: document

    property alias text: view.text
    readonly property alias view: view

    spacing: 10

    DocumentView {
        id: view
        objectName: "documentView"
        textColor: Tokens.text
        Layout.fillWidth: true
        Layout.fillHeight: true
    }

    RowLayout {
        Layout.fillWidth: true

        Caption {
            objectName: "documentPageCaption"
            text: (view.page + 1) + " / " + view.pages
            Layout.fillWidth: true
        }

        ActionButton {
            objectName: "documentPreviousPage"
            text: qsTranslate("ZolteUI", "上一页")
            enabled: view.page > 0
            onClicked: view.page = view.page - 1
        }

        ActionButton {
            objectName: "documentNextPage"
            text: qsTranslate("ZolteUI", "下一页")
            enabled: view.page + 1 < view.pages
            onClicked: view.page = view.page + 1
        }
    }
}
