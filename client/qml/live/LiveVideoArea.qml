import QtQuick
import Zolte.Native 1.0 as Native

// The video area: the native viewport whose two windows the RTC engine draws into, placed by window
// containers at the rectangles the viewport computes, with a placeholder while the camera is off and a
// line of camera and output parameters while it is on. It sends no actions.
Rectangle {
    id: area

    required property var page
    readonly property var s: page.s
    readonly property bool remote: s.remote === true
    readonly property bool cameraOn: s.cameraOn === true
    readonly property bool placeholderShown: !cameraOn && !remote

    // "Camera input: W×H · rate    output part", numbers as the view delivers them.
    function parameterText() {
        const media = s.media
        if (!media || !(Number(media.sourceWidth) > 0))
            return qsTranslate("ZolteUI", "等待设备数据")
        const rate = Number(media.captureFps) > 0 ? media.captureFps + " FPS" : qsTranslate("ZolteUI", "帧率待检测")
        let output = qsTranslate("ZolteUI", "AI回流待连接")
        if (s.virtualEnabled === true && Number(media.outputWidth) > 0 && Number(media.outputHeight) > 0)
            output = qsTranslate("ZolteUI", "虚拟输出 ") + media.outputWidth + "×" + media.outputHeight
        else if (Number(media.remoteWidth) > 0 && Number(media.remoteHeight) > 0)
            output = qsTranslate("ZolteUI", "AI回流 ") + media.remoteWidth + "×" + media.remoteHeight
        return qsTranslate("ZolteUI", "当前摄像头参数 ") + media.sourceWidth + "×" + media.sourceHeight + " · " + rate
               + "    " + output
    }

    objectName: "liveVideoArea"
    radius: 18
    clip: true
    color: remote ? "#000000" : "#11141D"

    Rectangle {
        objectName: "videoPlaceholderDisc"
        visible: area.placeholderShown
        anchors.centerIn: parent
        width: 0.75 * Math.min(area.width, area.height)
        height: width
        radius: width / 2
        opacity: 0.7
        gradient: Gradient {
            GradientStop { position: 0; color: "#193C68" }
            GradientStop { position: 1; color: "#15314A" }
        }
    }

    Column {
        objectName: "videoPlaceholder"
        visible: area.placeholderShown
        anchors.centerIn: parent
        spacing: 14

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "◉"
            font.pixelSize: 52
            color: "#8BAFF4"
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTranslate("ZolteUI", "画面，从这里开始")
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            font.pixelSize: 22
            font.weight: Font.Medium
            color: "#EAF1FF"
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTranslate("ZolteUI", "开启摄像头，预览你的实时画面")
            font.pixelSize: 13
            color: "#9DB2CE"
        }
    }

    Native.NativeViewport {
        id: video
        objectName: "liveViewport"
        anchors.fill: parent
        anchors.margins: 2
        // Room for the parameter line, also where it takes a second line.
        anchors.topMargin: area.cameraOn ? 30 + Math.ceil(parameterLine.height - parameterLine.height
                                                          / Math.max(1, parameterLine.lineCount)) : 2
        remote: area.remote
        pictureInPicture: area.page.pipEnabled && area.remote && area.page.sessionActive
        remotePending: area.page.sessionActive
        active: area.s.mediaReady === true && area.cameraOn && !area.page.modalOpen && !area.page.tourOpen
                && area.s.nativeDialogOpen !== true

        Component.onCompleted: backend.attach(video)

        Native.WindowContainer {
            objectName: "remoteWindowContainer"
            window: video.remoteWindow
            x: video.remoteRect.x
            y: video.remoteRect.y
            width: video.remoteRect.width
            height: video.remoteRect.height
            visible: video.remoteShown
        }

        Native.WindowContainer {
            objectName: "localWindowContainer"
            window: video.localWindow
            x: video.localRect.x
            y: video.localRect.y
            width: video.localRect.width
            height: video.localRect.height
            visible: video.localShown
        }
    }

    Text {
        id: parameterLine
        objectName: "cameraParameters"
        visible: area.cameraOn
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        text: area.parameterText()
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        font.pixelSize: 11
        color: "#C8D4E9"
        // A second line rather than a cut where the area is narrow.
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }

    Rectangle {
        objectName: "liveVideoBadge"
        visible: area.placeholderShown
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 16
        width: 100
        height: 26
        radius: 13
        color: "#282B36"

        Text {
            anchors.centerIn: parent
            text: qsTranslate("ZolteUI", "实时画面")
            font.pixelSize: 11
            color: "#C8C3D8"
        }
    }
}
