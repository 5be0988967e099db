import QtQuick
import QtQuick.Layouts
import "../controls"

// The second step of password recovery: the mailed reset code and the new password.
ColumnLayout {
    id: group

    property Item page
    // The e-mail field's text as typed.
    property string identifier
    readonly property var s: page.s

    function clearSecrets() {
        token.text = ""
        newPassword.text = ""
    }

    function mask() {
        newPassword.revealed = false
    }

    spacing: 7

    Caption {
        text: qsTranslate("ZolteUI", "邮箱验证码")
        color: Tokens.text
    }

    Field {
        id: token

        objectName: "recoveryEmailCode"
        placeholderText: qsTranslate("ZolteUI", "六位邮箱验证码")
        Accessible.name: qsTranslate("ZolteUI", "找回密码邮箱验证码，六位数字")
        maximumLength: 6
        validator: RegularExpressionValidator { regularExpression: /[0-9]{0,6}/ }
        Layout.fillWidth: true
    }

    RowLayout {
        Layout.fillWidth: true

        Caption {
            text: qsTranslate("ZolteUI", "新密码")
            color: Tokens.text
        }

        Caption {
            objectName: "resetPasswordRequirement"
            text: group.page.passwordRequirement
            font.pixelSize: 12
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            Accessible.name: text
            Layout.fillWidth: true
        }
    }

    PasswordField {
        id: newPassword

        objectName: "newPassword"
        placeholderText: qsTranslate("ZolteUI", "新密码")
        Accessible.name: qsTranslate("ZolteUI", "新密码")
        Accessible.description: group.page.passwordRequirement
        Layout.fillWidth: true

        onTextEdited: group.page.clearError()
    }

    ActionButton {
        primary: true
        text: qsTranslate("ZolteUI", "重置密码")
        enabled: !group.s.apiRouteChecking && !group.s.busy
        Layout.fillWidth: true
        Layout.preferredHeight: 44
        onClicked: backend.action("resetPassword", {
            identifier: group.identifier.trim(),
            email_code: token.text.trim(),
            challenge_id: group.page.textOf(group.s.recoveryChallenge),
            new_password: newPassword.text
        })
    }
}
