import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"
import "../controls/buttonKeys.js" as ButtonKeys

// The e-mail form of the sign-in page: sign-in, registration with its code, and the two steps of password
// recovery, by the page's mode. One action per submission; every rule about accounts and passwords is
// the controller's, except that the two passwords of a registration must be equal.
ColumnLayout {
    id: form

    property Item page
    readonly property var s: page.s
    readonly property var policy: s.authPolicy || ({})
    readonly property bool recoveryEnabled: !!policy.recoveryEnabled
    readonly property int fieldHeight: page.compact ? 40 : 44
    readonly property alias identifierField: identifier
    readonly property alias passwordField: password
    readonly property alias rememberAccountBox: rememberAccount
    readonly property alias rememberPasswordBox: rememberPassword

    // Empties every secret field; the e-mail address stays.
    function clearSecrets() {
        password.text = ""
        confirm.text = ""
        codeGroup.codeField.text = ""
        resetGroup.clearSecrets()
    }

    function maskAll() {
        password.revealed = false
        confirm.revealed = false
        resetGroup.mask()
    }

    function clearForGoogle() {
        password.text = ""
        confirm.text = ""
        codeGroup.codeField.text = ""
        password.revealed = false
        confirm.revealed = false
    }

    function submit() {
        page.clearError()
        password.revealed = false
        confirm.revealed = false
        if (page.mode === 1 && password.text !== confirm.text) {
            page.localError = qsTranslate("ZolteUI", "两次密码不一致")
            return
        }
        const signIn = page.mode === 0
        backend.action(["login", "register", "recover"][page.mode], {
            identifier: identifier.text.trim(),
            password: password.text,
            email_code: codeGroup.codeField.text,
            challenge_id: page.textOf(s.registrationChallenge),
            termsAccepted: terms.checked,
            keepSignedIn: false,
            rememberAccount: signIn && rememberAccount.checked,
            rememberPassword: signIn && rememberPassword.checked
        })
    }

    spacing: page.compact || page.mode !== 0 ? 7 : 12

    ColumnLayout {
        spacing: 6
        Layout.fillWidth: true

        Caption {
            text: qsTranslate("ZolteUI", "账号")
            color: Tokens.text
            font.weight: Font.Medium
        }

        Field {
            id: identifier

            // Qt reports a typed change as edited just before it reports the change itself.
            property bool typed: false

            objectName: "loginIdentifier"
            placeholderText: qsTranslate("ZolteUI", "邮箱")
            Accessible.name: qsTranslate("ZolteUI", "账号")
            maximumLength: 256
            enabled: !form.s.busy
            implicitHeight: form.fieldHeight
            Layout.fillWidth: true

            onTextEdited: typed = true
            // Every change is announced; a typed one also ends what belonged to the old address: the code,
            // and a restored password, which never goes out with another address than its own.
            onTextChanged: {
                backend.action("registrationEmailChanged", {identifier: text})
                if (!typed)
                    return
                typed = false
                codeGroup.codeField.text = ""
                backend.action("registrationEmailChanged", {identifier: text})
                if (form.page.autofilledPassword) {
                    password.text = ""
                    form.page.autofilledPassword = false
                }
                form.page.clearError()
            }
        }
    }

    RegistrationCodeGroup {
        id: codeGroup
        page: form.page
        identifier: identifier.text
        visible: form.page.mode === 1 && !!form.policy.verificationRequired
        Layout.fillWidth: true
    }

    ColumnLayout {
        visible: form.page.mode === 0 || form.page.mode === 1
        spacing: 6
        Layout.topMargin: form.page.mode === 0 ? 3 : 0
        Layout.fillWidth: true

        RowLayout {
            Layout.fillWidth: true

            Caption {
                text: qsTranslate("ZolteUI", "密码")
                color: Tokens.text
                font.weight: Font.Medium
            }

            Caption {
                objectName: "registrationPasswordRequirement"
                visible: form.page.mode === 1
                text: form.page.passwordRequirement
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.Wrap
                Accessible.name: text
                Layout.fillWidth: true
            }
        }

        PasswordField {
            id: password

            objectName: "loginPassword"
            placeholderText: qsTranslate("ZolteUI", "请输入密码")
            Accessible.name: qsTranslate("ZolteUI", "密码")
            Accessible.description: form.page.mode === 1 ? form.page.passwordRequirement : ""
            enabled: !form.s.busy
            implicitHeight: form.fieldHeight
            Layout.fillWidth: true

            onTextEdited: {
                form.page.autofilledPassword = false
                form.page.clearError()
            }
            onAccepted: {
                if (form.page.mode === 0 && submitButton.enabled)
                    form.submit()
            }
        }
    }

    ColumnLayout {
        visible: form.page.mode === 1
        spacing: 6
        Layout.fillWidth: true

        Caption {
            text: qsTranslate("ZolteUI", "确认密码")
            color: Tokens.text
            font.weight: Font.Medium
        }

        PasswordField {
            id: confirm

            objectName: "confirmPassword"
            placeholderText: qsTranslate("ZolteUI", "再次输入密码")
            Accessible.name: qsTranslate("ZolteUI", "确认密码")
            enabled: !form.s.busy
            implicitHeight: form.fieldHeight
            Layout.fillWidth: true

            onTextEdited: form.page.clearError()
        }
    }

    RowLayout {
        visible: form.page.mode === 1
        // A focus ring apart from the text or link beside it.
        spacing: Tokens.focusReach + 1
        Layout.fillWidth: true

        CheckBox {
            id: terms

            objectName: "termsConsent"
            text: qsTranslate("ZolteUI", "同意")
            enabled: !form.s.busy
            implicitHeight: 32
            spacing: 6
            padding: 0
            Accessible.name: text
            Keys.onPressed: function(event) { ButtonKeys.pressed(terms, event) }
            Keys.onReleased: function(event) { ButtonKeys.released(terms, event) }

            indicator: OptionIndicator {
                control: terms
                markColor: Tokens.dark ? "#191326" : "white"
            }

            contentItem: Text {
                text: terms.text
                leftPadding: 26
                color: Tokens.text
                font.pixelSize: 13
                verticalAlignment: Text.AlignVCenter
            }

            FocusRing {
                innerRadius: 4
                coveredWidth: Math.min(terms.width, Math.ceil(terms.contentItem.implicitWidth))
            }
        }

        LegalLinkButton {
            objectName: "termsLink"
            text: qsTranslate("ZolteUI", "用户协议")
            documentKey: "terms"
        }

        Caption {
            text: qsTranslate("ZolteUI", "与")
        }

        LegalLinkButton {
            objectName: "privacyLink"
            text: qsTranslate("ZolteUI", "隐私政策")
            documentKey: "privacy"
        }

        Item {
            Layout.fillWidth: true
        }
    }

    // One row while the two boxes and the recovery link fit; otherwise the link goes below the boxes, and
    // below each other when even the two boxes do not fit side by side.
    GridLayout {
        id: rememberRow

        readonly property real boxesWidth: rememberAccount.implicitWidth + columnSpacing + rememberPassword.implicitWidth

        visible: form.page.mode === 0
        columns: boxesWidth + 2 * columnSpacing + forgotPassword.implicitWidth <= width ? 4
               : boxesWidth <= width ? 2 : 1
        columnSpacing: form.page.compact ? 10 : 16
        rowSpacing: 0
        // The whole width of the form, whatever the columns: the number of columns follows it.
        Layout.fillWidth: true
        Layout.maximumWidth: Number.POSITIVE_INFINITY

        LoginOption {
            id: rememberAccount

            objectName: "rememberAccount"
            text: qsTranslate("ZolteUI", "记住账号")
            enabled: !form.s.busy
            // A remembered password needs a remembered account.
            onToggled: {
                if (!checked)
                    rememberPassword.checked = false
                form.page.saveChoices()
            }
        }

        LoginOption {
            id: rememberPassword

            objectName: "rememberPassword"
            text: qsTranslate("ZolteUI", "记住密码")
            enabled: !form.s.busy
            onToggled: {
                if (checked)
                    rememberAccount.checked = true
                form.page.saveChoices()
            }
        }

        Item {
            visible: rememberRow.columns === 4
            Layout.fillWidth: true
        }

        ActionButton {
            id: forgotPassword
            objectName: "forgotPassword"
            quiet: true
            padding: 0
            text: form.recoveryEnabled ? qsTranslate("ZolteUI", "忘记密码") : qsTranslate("ZolteUI", "找回暂未开放")
            enabled: !form.s.busy && form.recoveryEnabled
            implicitWidth: Math.max(60, implicitContentWidth + 4)
            Layout.preferredHeight: 32
            onClicked: form.page.mode = 2
        }
    }

    Caption {
        visible: form.page.mode === 2 && !form.page.resetting
        text: form.recoveryEnabled ? qsTranslate("ZolteUI", "如果该账号可用，我们会发送验证信息。")
                                   : qsTranslate("ZolteUI", "密码找回暂未开放，请通过客服与联系获取帮助。")
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        Layout.fillWidth: true
    }

    ActionButton {
        id: submitButton

        objectName: "authSubmit"
        visible: !form.page.resetting
        primary: true
        text: form.s.busy ? qsTranslate("ZolteUI", "正在处理…")
            : form.page.mode === 0 ? qsTranslate("ZolteUI", "登录")
            : form.page.mode === 1 ? qsTranslate("ZolteUI", "注册账号")
            : form.recoveryEnabled ? qsTranslate("ZolteUI", "发送验证信息")
            : qsTranslate("ZolteUI", "密码找回暂未开放")
        enabled: !form.s.apiRouteChecking && !form.s.busy
                 && !(form.page.mode === 1 && form.s.registrationCodeSending)
                 && (form.page.mode !== 2 || form.recoveryEnabled)
        Layout.fillWidth: true
        Layout.preferredHeight: 44
        onClicked: form.submit()
    }

    PasswordResetGroup {
        id: resetGroup
        page: form.page
        identifier: identifier.text
        visible: form.page.resetting
        Layout.fillWidth: true
    }
}
