import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"

// Confirms a saved interface language (it applies at the next start) or reports that it was not saved.
Dialog {
    id: notice

    property bool saveFailed: false
    // The display text of the stored choice.
    property string nextLanguage: ""

    objectName: "languageNotice"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(400, parent ? parent.width - 32 : 400)
    modal: true
    title: qsTranslate("ZolteUI", "界面语言")

    background: Rectangle {
        radius: 14
        color: Tokens.surface
        border.color: Tokens.border
    }

    header: Heading {
        text: notice.title
        padding: 16
        font.pixelSize: 17
    }

    footer: RowLayout {
        Item {
            Layout.fillWidth: true
        }

        ActionButton {
            objectName: "languageNoticeOk"
            primary: true
            text: qsTranslate("ZolteUI", "确定")
            Layout.rightMargin: 12
            Layout.bottomMargin: 12
            onClicked: notice.close()
        }
    }

    contentItem: Caption {
        objectName: "languageNoticeText"
        padding: 16
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        textFormat: Text.PlainText
        text: notice.saveFailed ? qsTranslate("ZolteUI", "未能保存语言设置，请重试。")
                                : qsTranslate("ZolteUI", "下次启动：%1").arg(notice.nextLanguage) + "\n"
                                  + qsTranslate("ZolteUI", "语言已保存，下次打开 Zolte 时生效。")
    }
}
