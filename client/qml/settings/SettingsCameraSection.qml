import QtQuick
import QtQuick.Layouts
import "../controls"
import "../live"

// Camera settings: the local camera, the preview, mirroring and rotation, each sent to the controller
// as the action "camera" and shown once the controller publishes it. Locked while an AI session holds
// the devices.
ColumnLayout {
    id: section

    property Item page
    readonly property var s: page.s
    readonly property bool controlsEnabled: !!s.previewControlsEnabled
    readonly property int rowHeight: page.compact ? 44 : 56

    spacing: page.compact ? 8 : 14

    SettingRow {
        heading.text: qsTranslate("ZolteUI", "选择本地摄像头")
        detail.text: qsTranslate("ZolteUI", "选择连接到电脑的摄像头")
        Layout.preferredHeight: section.rowHeight

        Choice {
            id: cameraChoice

            // The text form of an option's id; "" for none.
            function idOf(option) {
                return option && option.id !== undefined && option.id !== null ? String(option.id) : ""
            }

            objectName: "settingsCamera"
            controlled: true
            labelKey: "name"
            options: section.s.cameras || []
            currentIndex: {
                for (let i = 0; i < options.length; ++i) {
                    if (options[i] && options[i].id === section.s.cameraId)
                        return i
                }
                return -1
            }
            enabled: section.controlsEnabled
            Layout.preferredWidth: 240

            // An unchanged pick is sent again; a pick whose camera has left the list sends nothing.
            onValueChosen: function(value) {
                const id = idOf(value)
                for (let i = 0; id !== "" && i < options.length; ++i) {
                    if (idOf(options[i]) === id) {
                        backend.action("camera", {id: id})
                        return
                    }
                }
            }
        }
    }

    SettingRow {
        heading.text: qsTranslate("ZolteUI", "实时预览")
        detail.text: section.s.cameraPreparing ? qsTranslate("ZolteUI", "正在打开摄像头…")
                   : section.s.cameraOn ? qsTranslate("ZolteUI", "摄像头预览已开启")
                   : qsTranslate("ZolteUI", "开启后可在工作台检查画面")
        Layout.preferredHeight: section.rowHeight

        SettingsButton {
            objectName: "settingsPreviewToggle"
            selected: !!section.s.cameraOn
            enabled: section.controlsEnabled
            text: section.s.cameraPreparing ? qsTranslate("ZolteUI", "取消打开")
                : section.s.cameraOn ? qsTranslate("ZolteUI", "关闭预览")
                : section.s.cameraPreviewFailed ? qsTranslate("ZolteUI", "重试预览")
                : qsTranslate("ZolteUI", "开启预览")
            onClicked: backend.action("camera", {enabled: !section.s.cameraOn})
        }
    }

    CameraNotice {
        objectName: "settingsCameraNotice"
        state: section.s
        Layout.fillWidth: true
    }

    SettingRow {
        heading.text: qsTranslate("ZolteUI", "镜像画面")
        detail.text: qsTranslate("ZolteUI", "按拍摄习惯调整左右方向")
        Layout.preferredHeight: section.rowHeight

        SettingsButton {
            selected: !!section.s.mirror
            enabled: section.controlsEnabled
            text: section.s.mirror ? qsTranslate("ZolteUI", "镜像已开启") : qsTranslate("ZolteUI", "镜像已关闭")
            onClicked: backend.action("camera", {mirror: !section.s.mirror})
        }
    }

    SettingRow {
        heading.text: qsTranslate("ZolteUI", "画面方向")
        detail.text: qsTranslate("ZolteUI", "与摄像头实际摆放方向一致")
        Layout.preferredHeight: section.rowHeight

        Choice {
            readonly property int sourceW: Number(section.s.media ? section.s.media.sourceWidth : 0) || 0
            readonly property int sourceH: Number(section.s.media ? section.s.media.sourceHeight : 0) || 0

            objectName: "settingsRotationChoice"
            controlled: true
            options: backend.rotationLabels(sourceW, sourceH)
            currentIndex: Math.floor((Number(section.s.rotation) || 0) / 90)
            enabled: section.controlsEnabled
            Layout.preferredWidth: 240
            onChosen: function(index) { backend.action("camera", {rotation: index * 90}) }
        }
    }
}
