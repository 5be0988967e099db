import QtQuick
import "../controls"
import "../support"

// The document reader of the dialog hub: one long text a page at a time. In any language but Simplified
// Chinese a line above it says that the original follows in Simplified Chinese.
Item {
    id: reader

    property alias text: document.text

    Caption {
        id: note
        objectName: "documentOriginalNote"
        width: parent.width
        visible: interfaceLanguage.activeCode !== "zh-Hans"
        text: qsTranslate("ZolteUI", "以下为简体中文原文。")
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
    }

    PagedDocument {
        id: document
        objectName: "documentPages"
        anchors.top: note.visible ? note.bottom : parent.top
        anchors.topMargin: note.visible ? 14 : 0
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
