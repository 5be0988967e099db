import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"

// Updates (check, download, cancel, exit and install), the colour theme and the interface language.
// The update work is the controller's; the theme flips at once and is not stored; a language choice
// applies at the next start.
ColumnLayout {
    id: section

    property Item page
    readonly property var s: page.s
    readonly property real progress: Number(s.updateProgress) || 0

    spacing: 12

    SettingRow {
        heading.text: qsTranslate("ZolteUI", "版本更新")
        heading.font.pixelSize: 15
        detail.text: section.s.updateStatus ? String(section.s.updateStatus) : qsTranslate("ZolteUI", "尚未检查更新")
        detail.textFormat: Text.PlainText

        SettingsButton {
            labelRule: true
            text: qsTranslate("ZolteUI", "检查更新")
            Layout.preferredHeight: 36
            onClicked: backend.action("checkUpdate")
        }
    }

    ProgressBar {
        id: progressBar

        from: 0
        to: 100
        value: section.progress
        visible: section.progress > 0
        Layout.fillWidth: true

        background: Rectangle {
            implicitHeight: 6
            radius: 3
            color: Tokens.raised
        }

        contentItem: Item {
            implicitHeight: 6

            Rectangle {
                width: progressBar.visualPosition * parent.width
                height: parent.height
                radius: 3
                color: Tokens.brand
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true

        SettingsButton {
            primary: true
            visible: !!section.s.updateAvailable && !section.s.updateReady
            text: qsTranslate("ZolteUI", "下载更新")
            onClicked: backend.action("downloadUpdate")
        }

        SettingsButton {
            primary: true
            visible: !!section.s.updateReady
            text: qsTranslate("ZolteUI", "退出并安装")
            onClicked: backend.action("installUpdate")
        }

        SettingsButton {
            visible: section.progress > 0 && !section.s.updateReady
            text: qsTranslate("ZolteUI", "取消下载")
            onClicked: backend.action("cancelUpdate")
        }

        Item {
            Layout.fillWidth: true
        }
    }

    SettingRow {
        heading.text: qsTranslate("ZolteUI", "界面外观")
        detail.text: qsTranslate("ZolteUI", "浅色与深色随时切换")

        SettingsButton {
            labelRule: true
            text: Tokens.dark ? qsTranslate("ZolteUI", "切换为浅色") : qsTranslate("ZolteUI", "切换为深色")
            onClicked: Tokens.dark = !Tokens.dark
        }
    }

    SettingRow {
        heading.text: qsTranslate("ZolteUI", "界面语言")
        detail.text: section.page.languageSaveFailed ? qsTranslate("ZolteUI", "未能保存语言设置，请重试。")
                   : interfaceLanguage.pendingRestart ? qsTranslate("ZolteUI", "语言已保存，下次打开 Zolte 时生效。")
                   : qsTranslate("ZolteUI", "当前语言") + " · " + interfaceLanguage.activeName
        detail.wrapMode: Text.Wrap
        detail.elide: Text.ElideNone

        Choice {
            objectName: "settingsLanguage"
            options: interfaceLanguage.options
            labelKey: "label"
            currentIndex: interfaceLanguage.selectedIndex
            controlled: true
            ignoreUnchanged: true
            pageSize: 8
            anchorToChoice: true
            Accessible.name: qsTranslate("ZolteUI", "界面语言") + " · " + text
            Layout.preferredWidth: 216
            onChosen: function(index) { section.page.languageSaveFailed = !interfaceLanguage.choose(index) }
        }
    }
}
