import QtQuick
import QtQuick.Layouts
import "../controls"

// The one button that starts the AI live session and, while it connects or runs, stops it. Its text
// and accessible description say why a start is refused; it changes no state itself. The first press of
// a quick burst changes what it does under the pointer (start becomes cancel, stop becomes start), so the
// presses after it are no command of their own.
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

    // A click is a command unless the pointer's press that made it belongs to a burst; a key's click always
    // is. The double click's second press, always in a burst, brings no click at all.
    property bool clickInBurst: false
    onPressed: {
        clickInBurst = pointer.pressInBurst
        pointer.pressInBurst = false
    }
    onClicked: {
        if (!clickInBurst)
            backend.action(stops ? "stopLive" : "startLive")
        clickInBurst = false
    }
    onDoubleClicked: clickInBurst = false
    onCanceled: clickInBurst = false

    // A burst of presses that begins on the button is one command: each press within the double-click
    // interval of the burst's previous one (by the events' own times) belongs to it, however many. The
    // handler only watches: it sees each press of the pointer just before the button does.
    TapHandler {
        id: pointer

        property real burstPressedAt: -Infinity
        property bool pressInBurst: false

        onGrabChanged: (transition, point) => {
            if (transition !== PointerDevice.GrabPassive)
                return
            const gap = point.pressTimestamp - burstPressedAt
            pressInBurst = gap >= 0 && gap < Qt.styleHints.mouseDoubleClickInterval
            burstPressedAt = point.pressTimestamp
        }
    }
}
