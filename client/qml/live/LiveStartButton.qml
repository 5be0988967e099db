import QtQuick
import QtQuick.Layouts
import "../controls"

// The one button that starts the AI live session and, while it connects or runs, stops it. Its text
// and accessible description say why a start is refused; it changes no state itself. The first click of
// a double click changes what it does under the pointer (start becomes cancel, stop becomes start), so
// the second is no command of its own.
ActionButton {
    id: button

    required property var page
    readonly property var s: page.s
    readonly property string liveState: page.liveState
    readonly property bool cameraBlocked: liveState === "idle" && s.cameraQualityBlocked === true
    readonly property bool stops: liveState === "running" || page.connecting
    // What the button allows without the guide; the guide holds it disabled, drawn as it is without.
    readonly property bool usable: stops || (s.busy !== true && s.apiRouteChecking !== true && liveState === "idle"
                                             && !cameraBlocked && s.liveStartAllowed !== false)

    objectName: "startLiveButton"
    primary: true
    text: liveState === "running" ? qsTranslate("ZolteUI", "停止 AI 创作")
        : page.connecting ? qsTranslate("ZolteUI", "取消连接")
        : liveState === "settling" ? qsTranslate("ZolteUI", "等待核账")
        : liveState === "stopping" ? qsTranslate("ZolteUI", "正在停止…")
        : cameraBlocked ? qsTranslate("ZolteUI", "摄像头分辨率过低")
        : qsTranslate("ZolteUI", "开始 AI 创作")
    enabled: !page.tourOpen && usable
    looksEnabled: usable
    Accessible.description: {
        if (cameraBlocked)
            return s.cameraQualityNotice ? String(s.cameraQualityNotice) : ""
        if (liveState === "idle" && s.liveStartAllowed === false)
            return s.liveBalanceNotice ? String(s.liveBalanceNotice)
                                       : qsTranslate("ZolteUI", "当前无法开始 AI 创作，请先确认账户积分。")
        return ""
    }
    Layout.preferredHeight: page.tight ? 36 : 42

    onClicked: backend.action(stops ? "stopLive" : "startLive")
    // Handled, the double click takes the place of the second click.
    onDoubleClicked: {}
}
