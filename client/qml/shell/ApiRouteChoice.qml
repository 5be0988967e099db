import QtQuick
import QtQuick.Controls
import "../controls"

// The title bar's selector of the API route. It only asks the controller to switch ("apiRoute"); the
// shown route always follows the controller's `apiRoute`.
Item {
    id: root

    required property var stateView
    property bool compact: false
    readonly property bool liveLocked: !!stateView.loggedIn && stateView.liveState !== "idle"
    readonly property bool operationLocked: !!stateView.busy || !!stateView.googlePending
                                            || !!stateView.googleNeedsTerms || !!stateView.registrationCodeSending
    readonly property string label: qsTranslate("ZolteUI", "线路选择")
    readonly property string hint: stateView.apiRouteChecking ? choice.text
                                 : liveLocked ? qsTranslate("ZolteUI", "请先停止 AI 并完成核账后再切换。")
                                 : operationLocked ? qsTranslate("ZolteUI", "当前操作完成后可切换线路。")
                                 : label
    // The hint shows as a tooltip while the pointer is over the control, also while it is locked, unless
    // a choice list is open.
    readonly property bool hintShown: hover.hovered && Tokens.activeChoicePopup === null

    implicitWidth: compact ? 104 : 116
    implicitHeight: 36

    Choice {
        id: choice
        objectName: root.objectName + "Control"
        anchors.fill: parent
        padding: 8
        controlled: true
        ignoreUnchanged: true
        pageSize: 2
        showGlobeText: true
        rightAlignedMenu: true
        minimumMenuWidth: 144
        options: [qsTranslate("ZolteUI", "线路一"), qsTranslate("ZolteUI", "海外线路")]
        currentIndex: Number(root.stateView.apiRoute) === 2 ? 1 : 0
        text: root.stateView.apiRouteChecking ? qsTranslate("ZolteUI", "检查中…") : options[currentIndex]
        enabled: !root.liveLocked && !root.operationLocked && !root.stateView.apiRouteChecking
        Accessible.name: root.label + " · " + options[currentIndex]
        Accessible.description: root.hint
        onChosen: function(index) { backend.action("apiRoute", {route: index + 1}) }
    }

    HoverHandler {
        id: hover
    }

    ToolTip.visible: hintShown
    ToolTip.text: hint
}
