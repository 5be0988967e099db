import QtQuick
import QtQuick.Layouts

// The document reader of the dialog hub: one long text a page at a time. In any language but Simplified
// Chinese a line above it says that the original follows in Simplified Chinese.
ColumnLayout {
    id: reader

    property alias text: document.text

    spacing: 14

    Caption {
        objectName: "documentOriginalNote"
        visible: interfaceLanguage.activeCode !== "zh-Hans"
        text: qsTranslate("ZolteUI", "以下为简体中文原文。")
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        Layout.fillWidth: true
    }

    PagedDocument {
        id: document
        objectName: "documentPages"
        Layout.fillWidth: true
        Layout.fillHeight: true
    }
}
