import QtQuick
import QtQuick.Layouts
import "../controls"

// A Google account new to the service: the verified address and the consent to the terms before the
// account is created.
ColumnLayout {
    id: panel

    property var s: backend.view

    function untick() {
        googleTerms.checked = false
    }

    objectName: "googleTermsPanel"
    spacing: 12

    Caption {
        text: qsTranslate("ZolteUI", "Google 已验证邮箱")
        color: Tokens.text
        font.weight: Font.Medium
    }

    Field {
        objectName: "googleVerifiedEmail"
        text: panel.s.googleEmail === undefined || panel.s.googleEmail === null ? "" : String(panel.s.googleEmail)
        readOnly: true
        selectByMouse: true
        Accessible.name: qsTranslate("ZolteUI", "Google 已验证邮箱")
        Layout.fillWidth: true
        Layout.preferredHeight: 44
    }

    LoginOption {
        id: googleTerms

        objectName: "googleTermsConsent"
        text: qsTranslate("ZolteUI", "我已阅读并同意以下协议")
        enabled: !panel.s.googleSubmitting
        Layout.fillWidth: true
    }

    RowLayout {
        spacing: 6
        Layout.fillWidth: true

        ActionButton {
            quiet: true
            selected: true
            text: qsTranslate("ZolteUI", "用户协议")
            Layout.preferredHeight: 32
            onClicked: backend.action("legal", {key: "terms"})
        }

        Caption {
            text: qsTranslate("ZolteUI", "与")
        }

        ActionButton {
            quiet: true
            selected: true
            text: qsTranslate("ZolteUI", "隐私政策")
            Layout.preferredHeight: 32
            onClicked: backend.action("legal", {key: "privacy"})
        }

        Item {
            Layout.fillWidth: true
        }
    }

    ActionButton {
        objectName: "googleCompleteButton"
        primary: true
        text: panel.s.googleSubmitting ? qsTranslate("ZolteUI", "正在完成注册…")
                                       : qsTranslate("ZolteUI", "同意并进入工作台")
        enabled: googleTerms.checked && !panel.s.googleSubmitting
        Layout.fillWidth: true
        Layout.preferredHeight: 44
        onClicked: backend.action("googleAcceptTerms", {termsAccepted: true})
    }

    ActionButton {
        objectName: "googleTermsCancelButton"
        quiet: true
        text: qsTranslate("ZolteUI", "取消并返回")
        Layout.fillWidth: true
        Layout.preferredHeight: 32
        onClicked: backend.action("googleCancel", {})
    }
}
