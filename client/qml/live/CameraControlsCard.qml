import QtQuick
import QtQuick.Layouts
import "../controls"

// The camera controls: the camera notice, the camera choice, the preview and virtual output switches,
// mirroring, rotation and the output picture. Every control shows a view key and sends `camera` or
// `output`; the choices are controlled, so a pick shows only once the controller publishes it. When the
// two rows no longer fit, the card turns `narrow`: labels go, the output switch's text shortens.
Card {
    id: card

    required property var page
    readonly property var s: page.s
    readonly property bool compact: page.compact
    readonly property bool controlsEnabled: s.previewControlsEnabled === true
    readonly property bool virtualEnabled: s.virtualEnabled === true
    readonly property var media: s.media ? s.media : ({})
    readonly property int rotation: Math.floor(Number(s.rotation) || 0)
    readonly property int contentMargin: compact ? 10 : 14
    readonly property real primaryRowWidth: cameraLabel.implicitWidth + (compact ? 180 : 220)
                                            + localPreviewButton.implicitWidth
                                            + Math.max(88, virtualNormalMetrics.advanceWidth + 18) + 18
    readonly property real rotationRowWidth: mirrorButton.implicitWidth + (compact ? 0 : rotationLabel.implicitWidth)
                                             + rotationChoice.implicitWidth + rotateClockwiseButton.implicitWidth
                                             + resetRotationButton.implicitWidth + localOutputButton.implicitWidth
                                             + aiOutputButton.implicitWidth + (compact ? 36 : 42)
    readonly property bool narrow: Math.max(primaryRowWidth, rotationRowWidth) > width - 2 * contentMargin
    // The card's least width that shows the camera's name whole: its row as the narrow card has it.
    readonly property real nameWholeWidth: 2 * contentMargin + cameraChoice.implicitWidth + localPreviewButton.implicitWidth
                                           + Math.max(88, virtualNormalMetrics.advanceWidth + 18) + 12
    // The first four controls of the narrow grid, side by side; where even they do not fit (long rotation
    // names), the grid takes two columns.
    readonly property real narrowRotationWidth: mirrorButton.implicitWidth + rotationChoice.implicitWidth
                                                + rotateClockwiseButton.implicitWidth + resetRotationButton.implicitWidth
                                                + 3 * 6
    readonly property bool narrowest: narrow && narrowRotationWidth > width - 2 * contentMargin

    function sendCamera(args) {
        backend.action("camera", args)
    }

    // The picked camera's id, sent only when it names one of the cameras on offer.
    function pickCamera(option) {
        const id = option && option.id !== undefined && option.id !== null ? String(option.id) : ""
        if (id === "")
            return
        const offered = (s.cameras || []).some(function(camera) {
            return camera && camera.id !== undefined && camera.id !== null && String(camera.id) === id
        })
        if (offered)
            sendCamera({id: id})
    }

    objectName: "cameraControlsCard"
    implicitHeight: Math.max(narrow ? 146 : compact ? 98 : 116, body.implicitHeight + 2 * contentMargin)

    TextMetrics {
        id: virtualNormalMetrics
        font: virtualOutputButton.font
        text: card.compact ? (card.virtualEnabled ? qsTranslate("ZolteUI", "关闭输出") : qsTranslate("ZolteUI", "虚拟输出"))
                           : (card.virtualEnabled ? qsTranslate("ZolteUI", "关闭虚拟摄像头")
                                                  : qsTranslate("ZolteUI", "虚拟摄像头"))
    }

    TextMetrics {
        id: rotationMetrics
        font: rotationChoice.font
        text: rotationChoice.text
    }

    ColumnLayout {
        id: body
        objectName: "cameraControlsBody"
        anchors.fill: parent
        anchors.margins: card.contentMargin
        spacing: 6

        CameraNotice {
            objectName: "workbenchCameraNotice"
            state: card.s
        }

        RowLayout {
            spacing: 6
            Layout.fillWidth: true

            Caption {
                id: cameraLabel
                text: qsTranslate("ZolteUI", "选择本地摄像头")
                visible: !card.narrow
            }

            Choice {
                id: cameraChoice
                objectName: "liveCamera"
                controlled: true
                ignoreUnchanged: true
                activeFocusOnTab: true
                labelKey: "name"
                options: card.s.cameras ? card.s.cameras : []
                currentIndex: {
                    const cameras = options
                    for (let i = 0; i < cameras.length; ++i) {
                        const camera = cameras[i]
                        if (camera && camera.id !== undefined && camera.id !== null
                                && String(camera.id) === String(card.s.cameraId))
                            return i
                    }
                    return -1
                }
                enabled: card.controlsEnabled
                Accessible.name: qsTranslate("ZolteUI", "选择本地摄像头")
                Layout.minimumWidth: card.narrow ? 120 : card.compact ? 180 : 220
                Layout.fillWidth: true
                onValueChosen: function(value) { card.pickCamera(value) }
            }

            FittedButton {
                id: localPreviewButton
                objectName: "localPreviewToggle"
                padding: 6
                implicitHeight: 36
                minimumWidth: 112
                text: card.s.cameraPreparing === true ? qsTranslate("ZolteUI", "取消打开")
                    : card.s.cameraOn === true ? qsTranslate("ZolteUI", "关闭本地预览")
                    : card.s.cameraPreviewFailed === true ? qsTranslate("ZolteUI", "重试预览")
                    : qsTranslate("ZolteUI", "开启本地预览")
                selected: card.s.cameraOn === true
                highlighted: !!card.s.cameraError && String(card.s.cameraError) !== "" && card.s.cameraOn !== true
                enabled: card.controlsEnabled
                Layout.minimumWidth: implicitWidth
                onClicked: card.sendCamera({enabled: card.s.cameraOn !== true})
            }

            FittedButton {
                id: virtualOutputButton
                objectName: "virtualCameraToggle"
                padding: 6
                implicitHeight: 36
                minimumWidth: card.narrow ? 88 : 76
                text: card.compact || card.narrow
                      ? (card.virtualEnabled ? qsTranslate("ZolteUI", "关闭输出") : qsTranslate("ZolteUI", "虚拟输出"))
                      : (card.virtualEnabled ? qsTranslate("ZolteUI", "关闭虚拟摄像头") : qsTranslate("ZolteUI", "虚拟摄像头"))
                selected: card.virtualEnabled
                Layout.minimumWidth: implicitWidth
                onClicked: backend.action("output", {enabled: !card.virtualEnabled})
            }
        }

        GridLayout {
            columns: card.narrowest ? 2 : card.narrow ? 4 : 8
            columnSpacing: 6
            rowSpacing: 6
            Layout.fillWidth: true

            FittedButton {
                id: mirrorButton
                objectName: "mirrorButton"
                text: qsTranslate("ZolteUI", "镜像")
                padding: 6
                implicitHeight: 32
                minimumWidth: card.compact ? 60 : 76
                selected: card.s.mirror === true
                enabled: card.controlsEnabled
                Layout.minimumWidth: implicitWidth
                onClicked: card.sendCamera({mirror: card.s.mirror !== true})
            }

            Caption {
                id: rotationLabel
                text: qsTranslate("ZolteUI", "画面旋转")
                visible: !card.compact && !card.narrow
            }

            Choice {
                id: rotationChoice
                objectName: "cameraRotation"
                controlled: true
                ignoreUnchanged: true
                padding: 6
                implicitHeight: 32
                implicitWidth: Math.max(card.compact ? 112 : 144, Math.ceil(rotationMetrics.advanceWidth) + 40)
                options: backend.rotationLabels(Number(card.media.sourceWidth) || 0, Number(card.media.sourceHeight) || 0)
                currentIndex: Math.floor(card.rotation / 90)
                enabled: card.controlsEnabled
                Accessible.name: qsTranslate("ZolteUI", "摄像头旋转") + " " + text
                Layout.minimumWidth: implicitWidth
                onChosen: function(index) { card.sendCamera({rotation: index * 90}) }
            }

            ActionButton {
                id: rotateClockwiseButton
                objectName: "rotateClockwise"
                text: "↻"
                font.pixelSize: 18
                padding: 0
                implicitWidth: 34
                implicitHeight: 32
                enabled: card.controlsEnabled
                Accessible.name: qsTranslate("ZolteUI", "顺时针旋转90°")
                onClicked: card.sendCamera({rotation: (card.rotation + 90) % 360})
            }

            FittedButton {
                id: resetRotationButton
                objectName: "resetRotation"
                text: qsTranslate("ZolteUI", "恢复默认")
                padding: 6
                implicitHeight: 32
                minimumWidth: 76
                enabled: card.controlsEnabled
                Accessible.name: qsTranslate("ZolteUI", "恢复摄像头原方向")
                Layout.minimumWidth: implicitWidth
                onClicked: card.sendCamera({rotation: 0})
            }

            Item {
                visible: !card.narrow
                Layout.fillWidth: true
            }

            FittedButton {
                id: localOutputButton
                objectName: "localOutputButton"
                text: qsTranslate("ZolteUI", "本地")
                padding: 6
                implicitHeight: 32
                minimumWidth: 64
                selected: card.s.remote !== true
                Layout.minimumWidth: implicitWidth
                onClicked: backend.action("output", {remote: false})
            }

            FittedButton {
                id: aiOutputButton
                objectName: "aiOutputButton"
                text: qsTranslate("ZolteUI", "AI 输出")
                padding: 6
                implicitHeight: 32
                minimumWidth: 76
                selected: card.s.remote === true
                Layout.minimumWidth: implicitWidth
                onClicked: backend.action("output", {remote: true})
            }
        }
    }
}
