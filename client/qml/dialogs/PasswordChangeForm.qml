import QtQuick
import "../controls"

// The password change of the dialog hub. The save button follows the controller's own password rule;
// the texts go out exactly as typed. A successful change signs the user out.
Item {
    id: form

    property var s: backend.view
    readonly property int minimumLength: Math.max(8, Number(s.authPolicy ? s.authPolicy.minimumPasswordLength : 0) || 0)
    // The policy is read too, so a new minimum judges the typed password again.
    readonly property bool newPasswordAllowed: s.authPolicy !== undefined && backend.passwordAllowed(newPassword.text)
    readonly property bool canSave: !s.busy && newPasswordAllowed && newPassword.text === confirmPassword.text
                                    && currentPassword.text !== ""

    function clear() {
        currentPassword.clear()
        newPassword.clear()
        confirmPassword.clear()
    }

    Column {
        width: parent.width
        spacing: 12

        Caption {
            width: parent.width
            text: qsTranslate("ZolteUI", "修改密码后需要重新登录。")
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }

        Field {
            id: currentPassword
            objectName: "dialogCurrentPassword"
            width: parent.width
            placeholderText: qsTranslate("ZolteUI", "当前密码")
            echoMode: TextInput.Password
        }

        Text {
            objectName: "passwordRequirement"
            width: parent.width
            text: qsTranslate("ZolteUI", "至少 %n 位，包含大写字母、小写字母和数字", "", form.minimumLength)
            color: Tokens.secondary
            font.family: Tokens.fontFamily
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }

        PasswordField {
            id: newPassword
            objectName: "dialogNewPassword"
            width: parent.width
            placeholderText: qsTranslate("ZolteUI", "新密码")
        }

        Field {
            id: confirmPassword
            objectName: "dialogConfirmPassword"
            width: parent.width
            placeholderText: qsTranslate("ZolteUI", "确认新密码")
            echoMode: TextInput.Password
        }
    }

    ActionButton {
        objectName: "savePasswordButton"
        anchors.bottom: parent.bottom
        width: parent.width
        text: qsTranslate("ZolteUI", "保存新密码")
        primary: true
        enabled: form.canSave
        onClicked: backend.action("changePassword", {current_password: currentPassword.text,
                                                      new_password: newPassword.text})
    }
}
