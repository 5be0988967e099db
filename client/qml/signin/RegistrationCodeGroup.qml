import QtQuick
import QtQuick.Layouts
import "../controls"

// The e-mail code of a registration: the code field, the button that requests a code and then counts
// down until the controller takes another request, and the controller's feedback on the request.
ColumnLayout {
    id: group

    property Item page
    // The e-mail field's text as typed; the controller trims and lower-cases it.
    property string identifier
    readonly property var s: page.s
    readonly property alias codeField: emailCode

    objectName: "registrationCodeGroup"
    spacing: 6

    Caption {
        text: qsTranslate("ZolteUI", "邮箱验证码")
        color: Tokens.text
        font.weight: Font.Medium
    }

    RowLayout {
        spacing: 8
        Layout.fillWidth: true

        Field {
            id: emailCode

            objectName: "registrationEmailCode"
            placeholderText: qsTranslate("ZolteUI", "六位数字")
            maximumLength: 6
            validator: RegularExpressionValidator { regularExpression: /[0-9]{0,6}/ }
            inputMethodHints: Qt.ImhDigitsOnly
            Accessible.name: qsTranslate("ZolteUI", "邮箱验证码，六位数字")
            enabled: !group.s.busy
            implicitHeight: group.page.compact ? 40 : 44
            Layout.fillWidth: true
        }

        ActionButton {
            objectName: "sendRegistrationCode"
            text: group.s.registrationCodeSending ? qsTranslate("ZolteUI", "发送中…")
                : group.page.codeRetrySeconds > 0
                  ? qsTranslate("ZolteUI", "重新发送（%n 秒）", "", group.page.codeRetrySeconds)
                  : qsTranslate("ZolteUI", "发送验证码")
            enabled: !group.s.apiRouteChecking && !group.s.busy && !group.s.registrationCodeSending
                     && group.page.codeRetrySeconds === 0
            // Label plus 20: the padding is 10 a side, so the label is not cut while it fits 176.
            leftPadding: 10
            rightPadding: 10
            implicitWidth: Math.min(176, Math.max(132, implicitContentWidth + 20))
            Layout.preferredHeight: emailCode.implicitHeight
            onClicked: {
                emailCode.text = ""
                backend.action("sendRegistrationCode", {identifier: group.identifier})
            }
        }
    }

    Caption {
        readonly property string error: group.page.textOf(group.s.registrationCodeError)
        readonly property string info: group.page.textOf(group.s.registrationCodeInfo)

        objectName: "registrationCodeFeedback"
        text: error !== "" ? error : info !== "" ? info : qsTranslate("ZolteUI", "验证码5分钟内有效，请勿向他人透露。")
        // The controller's and the service's messages are shown as they are, never as markup.
        textFormat: Text.PlainText
        color: error !== "" ? Tokens.danger : Tokens.secondary
        font.pixelSize: 12
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        Layout.fillWidth: true
    }
}
