import QtQuick
import QtQuick.Layouts
import "../controls"
import "../controls/wholeLines.js" as WholeLines

// Settings of a signed-in user in four categories: camera, virtual camera, account, and about and
// updates. Everything shown is the controller's view; the page keeps only the category, whether the
// password help is open and whether the last language choice failed to save. The main window creates the
// page once, so the category survives leaving the page and coming back.
ColumnLayout {
    id: page

    property bool compact: false
    // 0 camera, 1 virtual camera, 2 account and security, 3 about and updates.
    property int category: 0
    readonly property var s: backend.view
    property bool passwordHelpVisible: false
    readonly property string passwordHelp: {
        const policy = s.authPolicy || {}
        return policy.recoveryEnabled === true
            ? qsTranslate("ZolteUI", "此账号使用 Google 登录；如需邮箱密码，请退出后选择“忘记密码”完成验证。")
            : qsTranslate("ZolteUI", "此账号使用 Google 登录；邮箱找回服务尚未开放，请继续使用 Google 登录。")
    }
    property bool languageSaveFailed: false

    readonly property var categoryTitles: [
        [qsTranslate("ZolteUI", "画面与输入"), qsTranslate("ZolteUI", "设备设置立即作用于当前预览")],
        [qsTranslate("ZolteUI", "输出到其他应用"), qsTranslate("ZolteUI", "在其他应用中选择对应的 Zolte 摄像头")],
        [qsTranslate("ZolteUI", "账户与安全"), qsTranslate("ZolteUI", "管理登录密码与登录会话")],
        [qsTranslate("ZolteUI", "关于 Zolte"), qsTranslate("ZolteUI", "版本 ") + Qt.application.version]
    ]
    readonly property string footerHint: {
        if (category === 0) {
            if (!s.previewControlsEnabled)
                return qsTranslate("ZolteUI", "请先停止 AI，设备停止完成后可调整")
            if (s.liveState === "settling")
                return qsTranslate("ZolteUI", "本地预览与设备可调整，AI 仍需等待核账")
            return qsTranslate("ZolteUI", "设备无画面时，请检查连接与其他应用占用")
        }
        if (category === 1)
            return qsTranslate("ZolteUI", "未找到 Zolte 摄像头时，请先确认虚拟输出已开启，再检查安装组件。")
        return qsTranslate("ZolteUI", "账户操作结果以平台确认为准")
    }

    signal goLive()

    objectName: "settingsPage"
    spacing: compact ? 10 : 16

    RowLayout {
        Layout.fillWidth: true

        Heading {
            text: qsTranslate("ZolteUI", "设置")
            font.pixelSize: 24
            Layout.fillWidth: true
        }

        Caption {
            visible: !page.compact
            text: qsTranslate("ZolteUI", "让设备与账户，保持你的习惯")
        }
    }

    RowLayout {
        spacing: 6
        Layout.fillWidth: true

        Repeater {
            model: [qsTranslate("ZolteUI", "摄像头"), qsTranslate("ZolteUI", "虚拟摄像头"),
                    qsTranslate("ZolteUI", "账户与安全"), qsTranslate("ZolteUI", "关于与更新")]

            SettingsButton {
                required property string modelData
                required property int index

                labelRule: true
                quiet: true
                selected: page.category === index
                text: modelData
                Layout.preferredHeight: 36
                onClicked: page.category = index
            }
        }

        Item {
            Layout.fillWidth: true
        }
    }

    Card {
        Layout.fillWidth: true
        Layout.fillHeight: true

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: page.compact ? 14 : 24
            spacing: page.compact ? 8 : 18

            RowLayout {
                Layout.fillWidth: true

                ColumnLayout {
                    spacing: 5
                    Layout.fillWidth: true

                    Heading {
                        text: page.categoryTitles[page.category][0]
                        font.pixelSize: 19
                        Layout.fillWidth: true
                    }

                    Caption {
                        visible: !page.compact
                        text: page.categoryTitles[page.category][1]
                        Layout.fillWidth: true
                    }
                }

                Caption {
                    visible: page.category === 3
                    text: Qt.application.version
                    color: Tokens.brand
                }

                SettingsButton {
                    visible: page.category < 2
                    text: qsTranslate("ZolteUI", "前往直播")
                    Layout.preferredHeight: 34
                    onClicked: page.goLive()
                }
            }

            Rectangle {
                color: Tokens.border
                Layout.fillWidth: true
                Layout.preferredHeight: 1
            }

            // Where a language needs more height than the window gives, the section scrolls between the
            // title and the footer, each line it shows whole.
            WholeLinesView {
                id: sectionView
                body: sections
                // The sections' height follows their width: with the gutter always kept free they are laid
                // out alike however the window came to its size.
                stableGutter: true
                Layout.fillWidth: true
                Layout.fillHeight: true

                ColumnLayout {
                    id: sections

                    SettingsCameraSection {
                        page: page
                        visible: page.category === 0
                        Layout.fillWidth: true
                    }

                    SettingsVirtualCameraSection {
                        page: page
                        visible: page.category === 1
                        Layout.fillWidth: true
                    }

                    SettingsAccountSection {
                        page: page
                        visible: page.category === 2
                        Layout.fillWidth: true
                    }

                    SettingsAboutSection {
                        page: page
                        visible: page.category === 3
                        Layout.fillWidth: true
                    }
                }
            }

            Rectangle {
                color: Tokens.border
                Layout.fillWidth: true
                Layout.preferredHeight: 1
            }

            RowLayout {
                Layout.fillWidth: true

                Caption {
                    visible: page.category !== 3
                    text: WholeLines.unbroken(page.footerHint)
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                    Layout.fillWidth: true
                }

                SettingsButton {
                    labelRule: true
                    quiet: true
                    text: qsTranslate("ZolteUI", "导出诊断")
                    Layout.preferredHeight: 30
                    onClicked: backend.action("diagnostics")
                }

                Repeater {
                    model: [{key: "terms", text: qsTranslate("ZolteUI", "用户协议")},
                            {key: "privacy", text: qsTranslate("ZolteUI", "隐私政策")},
                            {key: "billing", text: qsTranslate("ZolteUI", "计费与退款")}]

                    SettingsButton {
                        required property var modelData

                        visible: page.category === 3
                        labelRule: true
                        quiet: true
                        text: modelData.text
                        Layout.preferredHeight: 30
                        onClicked: backend.action("legal", {key: modelData.key})
                    }
                }

                Item {
                    visible: page.category === 3
                    Layout.fillWidth: true
                }
            }
        }
    }
}
