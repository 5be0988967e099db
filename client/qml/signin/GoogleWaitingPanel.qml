import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"

// While the user authorises in the system browser.
ColumnLayout {
    id: panel

    objectName: "googleWaitingPanel"
    spacing: 14

    RowLayout {
        spacing: 12
        Layout.fillWidth: true

        BusyIndicator {
            running: panel.visible
            Accessible.name: qsTranslate("ZolteUI", "等待 Google 授权")
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
        }

        Text {
            text: qsTranslate("ZolteUI", "请在系统浏览器中选择 Google 账号并完成授权。")
            wrapMode: Text.Wrap
            color: Tokens.text
            font.family: Tokens.fontFamily
            font.pixelSize: 14
            Layout.fillWidth: true
        }
    }

    ActionButton {
        objectName: "googleReopenButton"
        text: qsTranslate("ZolteUI", "重新打开浏览器")
        Layout.fillWidth: true
        Layout.preferredHeight: 40
        onClicked: backend.action("googleReopen", {})
    }

    ActionButton {
        objectName: "googleCancelButton"
        quiet: true
        text: qsTranslate("ZolteUI", "取消并返回")
        Layout.fillWidth: true
        Layout.preferredHeight: 36
        onClicked: backend.action("googleCancel", {})
    }
}
