import QtQuick
import QtQuick.Layouts
import "../controls"
import "../controls/wholeLines.js" as WholeLines

// Why the camera cannot be used or is too small for AI, with a shortcut to the system's camera privacy
// settings when the controller offers it. Takes no space while there is nothing to say. `state` shadows
// Item.state on purpose: the embedding pages pass the controller's view under that name.
ColumnLayout {
    id: notice

    property var state: backend.view
    readonly property string errorText: textOf(state ? state.cameraError : undefined)
    readonly property string qualityText: textOf(state ? state.cameraQualityNotice : undefined)
    readonly property bool showsError: errorText !== ""

    function textOf(value) {
        return value === undefined || value === null ? "" : String(value)
    }

    visible: errorText !== "" || qualityText !== ""
    spacing: 5
    Layout.fillWidth: true

    Text {
        objectName: "missingCameraHint"
        text: WholeLines.unbroken(notice.showsError ? notice.errorText : notice.qualityText)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Tokens.fontFamily
        font.pixelSize: 13
        color: notice.showsError ? Tokens.danger : Tokens.warning
        Accessible.role: notice.showsError ? Accessible.AlertMessage : Accessible.StaticText
        Accessible.name: notice.showsError ? notice.errorText : notice.qualityText
        Layout.fillWidth: true
        Layout.minimumWidth: 0
    }

    FittedButton {
        objectName: "cameraPrivacyButton"
        visible: notice.showsError && !!notice.state && notice.state.cameraPrivacyHelp === true
        text: qsTranslate("ZolteUI", "系统权限设置")
        minimumWidth: 112
        implicitHeight: 32
        padding: 6
        Accessible.description: qsTranslate("ZolteUI", "打开 Windows 的摄像头权限页面")
        onClicked: backend.action("openCameraPrivacy")
    }
}
