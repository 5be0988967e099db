import QtQuick
import QtQuick.Layouts
import "../controls"

// The live page's header: the title, the local picture-in-picture toggle with its hint, and the status
// pill. It sends nothing to the controller; the toggle only changes the page's wish.
RowLayout {
    id: header

    required property var page
    readonly property alias pipHint: pipHint

    spacing: 12

    Heading {
        text: qsTranslate("ZolteUI", "创作工作台")
        font.pixelSize: header.page.compact ? 20 : 24
        Layout.fillWidth: true
    }

    FittedButton {
        id: localPipToggle
        objectName: "localPipToggle"
        text: qsTranslate("ZolteUI", "本地小窗")
        minimumWidth: 88
        implicitHeight: 28
        selected: header.page.pipEnabled
        visible: header.page.s.remote === true && header.page.sessionActive
        Accessible.name: qsTranslate("ZolteUI", "本地小窗")
        Accessible.description: qsTranslate("ZolteUI", "查看自己的本地摄像头画面，仅自己可见；不会进入 AI 画面或虚拟摄像头输出")
        onClicked: header.page.pipEnabled = !header.page.pipEnabled
    }

    // The video area's native windows lie above the scene: the hint is a window of its own.
    FloatingHint {
        id: pipHint
        objectName: "localPipRoundedHint"
        anchorItem: localPipToggle
        text: localPipToggle.Accessible.description
        verticalPadding: 10
        wanted: header.page.visible && localPipToggle.visible && !header.page.modalOpen
                && !header.page.tourOpen && header.page.s.nativeDialogOpen !== true
                && (localPipToggle.hovered || localPipToggle.activeFocus)
    }

    Rectangle {
        implicitWidth: statusLabel.implicitWidth + 24
        implicitHeight: 28
        radius: 14
        color: Tokens.soft

        Caption {
            id: statusLabel
            objectName: "statusLabel"
            anchors.centerIn: parent
            text: header.page.statusText
            color: header.page.startBlocked ? Tokens.warning : Tokens.brand
        }
    }
}
