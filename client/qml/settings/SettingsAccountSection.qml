import QtQuick
import QtQuick.Layouts
import "../controls"

// Who is signed in, the account id to copy, and the account tools, which open in the dialog through the
// controller. A Google-only account gets help on setting a password instead of the password tool.
ColumnLayout {
    id: section

    property Item page
    readonly property var s: page.s
    readonly property bool googleOnly: s.hasLocalPassword === false
    readonly property string accountIdText: s.accountId === undefined || s.accountId === null ? "" : String(s.accountId)
    readonly property var tools: [
        {
            action: "password",
            title: qsTranslate("ZolteUI", "登录密码"),
            note: googleOnly ? qsTranslate("ZolteUI", "此账号使用 Google 登录")
                             : qsTranslate("ZolteUI", "修改后重新登录，保护账户安全"),
            button: googleOnly ? qsTranslate("ZolteUI", "设置邮箱密码") : qsTranslate("ZolteUI", "修改密码")
        },
        {
            action: "devices",
            title: qsTranslate("ZolteUI", "登录会话"),
            note: qsTranslate("ZolteUI", "查看当前会话及最近活跃时间"),
            button: qsTranslate("ZolteUI", "查看会话")
        }
    ]

    spacing: page.compact ? 10 : 20

    SettingRow {
        // The name and the id come from the service: plain text.
        heading.text: section.s.name ? String(section.s.name) : qsTranslate("ZolteUI", "未登录")
        heading.font.pixelSize: 18
        detail.text: qsTranslate("ZolteUI", "账号 ID：") + (section.accountIdText !== "" ? section.accountIdText : "—")
        detail.textFormat: Text.PlainText
        heading.textFormat: Text.PlainText

        SettingsButton {
            text: qsTranslate("ZolteUI", "复制账号")
            Layout.preferredHeight: 32
            onClicked: backend.copy(section.accountIdText)
        }
    }

    Repeater {
        model: section.tools

        SettingRow {
            required property var modelData

            heading.text: modelData.title
            detail.text: modelData.note

            SettingsButton {
                objectName: "settingsTool_" + modelData.action
                text: modelData.button
                Layout.preferredHeight: 36
                onClicked: {
                    if (modelData.action === "password" && section.googleOnly)
                        section.page.passwordHelpVisible = !section.page.passwordHelpVisible
                    else
                        backend.action("accountTool", {kind: modelData.action})
                }
            }
        }
    }

    Card {
        color: Tokens.raised
        visible: section.page.passwordHelpVisible && section.googleOnly
        Layout.fillWidth: true
        Layout.preferredHeight: passwordHelpText.implicitHeight + 28

        Text {
            id: passwordHelpText

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 14
            text: section.page.passwordHelp
            font.family: Tokens.fontFamily
            font.pixelSize: 13
            color: Tokens.secondary
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
