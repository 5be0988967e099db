import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"
import "../controls/wholeLines.js" as WholeLines

// The first-run guide over the live page: four steps, each dimming the window except a hole around one
// part of the page (asked of `workspace.guideTargetItem`) and explaining it on a coach-mark. It starts by
// itself once per account and records "seen" through guidePreferences; it never sends an action.
Item {
    id: overlay

    required property var workspace
    required property var host
    property bool active: false
    property int step: 0
    property bool blocked: false
    readonly property var stepTitles: [qsTranslate("ZolteUI", "准备本地画面"), qsTranslate("ZolteUI", "选择创作模式"),
                                       qsTranslate("ZolteUI", "选择参考形象"), qsTranslate("ZolteUI", "开始 AI 创作")]
    readonly property var stepTexts: [
        qsTranslate("ZolteUI", "指引显示期间，本地预览暂时隐藏。关闭指引后恢复。请先准备摄像头，再调整镜像和画面旋转。"),
        qsTranslate("ZolteUI", "在高亮区域选择需要的模式。当前默认模式可直接保留，点击下一步继续了解。"),
        qsTranslate("ZolteUI", "点击高亮卡片可导入参考图，也可以先点下一步完成导览，稍后再设置。"),
        qsTranslate("ZolteUI", "完成指引后，确认摄像头预览和参考图，再点击高亮按钮开始。导览不会自动启动创作。")]
    readonly property int lastStep: stepTitles.length - 1
    readonly property real coachWidth: Math.min(Math.max(0, width - 32),
                                                Math.max(340, skipMetrics.advanceWidth
                                                              + (step > 0 ? previousMetrics.advanceWidth : 0)
                                                              + nextMetrics.advanceWidth + 80))
    readonly property real coachHeight: Math.min(Math.max(0, height - 32), Math.max(184, content.implicitHeight + 32))
    readonly property string coachSide: chooseCoachSide()
    property var previousFocus: null
    readonly property var s: backend.view
    readonly property bool signedIn: !!s.loggedIn
    readonly property string accountId: s.accountId === undefined || s.accountId === null ? "" : String(s.accountId)
    readonly property bool idle: s.liveState === "idle"
    readonly property bool eligible: signedIn && accountId !== "" && idle && !blocked && host.page === "live"
    property rect targetRect: calculateTarget()

    function begin(n) {
        previousFocus = host.activeFocusItem
        step = Math.max(0, Math.min(lastStep, Math.floor(Number(n) || 0)))
        active = true
        host.page = "live"
        overlay.forceActiveFocus()
    }

    function finish() {
        guidePreferences.finish(accountId)
        active = false
        if (previousFocus)
            previousFocus.forceActiveFocus()
    }

    function targetItem() {
        return workspace ? workspace.guideTargetItem(step) : null
    }

    // Reads the geometry of the target and of every ancestor, so the binding follows any of them.
    function calculateTarget() {
        const item = targetItem()
        if (!item)
            return Qt.rect(0, 0, 0, 0)
        for (let ancestor = item; ancestor; ancestor = ancestor.parent)
            void (ancestor.x + ancestor.y + ancestor.width + ancestor.height)
        const p = item.mapToItem(overlay, 0, 0)
        const left = Math.max(0, p.x - 5)
        const top = Math.max(0, p.y - 5)
        const right = Math.min(width, p.x + item.width + 5)
        const bottom = Math.min(height, p.y + item.height + 5)
        return Qt.rect(left, top, Math.max(0, right - left), Math.max(0, bottom - top))
    }

    function chooseCoachSide() {
        const t = targetRect
        const needX = coachWidth + 36
        const needY = coachHeight + 36
        const below = height - t.y - t.height
        if (step === 0 && t.y >= needY)
            return "above"
        if (t.x >= needX)
            return "left"
        if (width - t.x - t.width >= needX)
            return "right"
        if (t.y >= needY)
            return "above"
        if (below >= needY)
            return "below"
        return t.y > below ? "above" : "below"
    }

    function coachX() {
        const t = targetRect
        const x = coachSide === "left" ? t.x - coachWidth - 20
                : coachSide === "right" ? t.x + t.width + 20
                : t.x + (t.width - coachWidth) / 2
        return Math.max(16, Math.min(width - coachWidth - 16, x))
    }

    function coachY() {
        const t = targetRect
        const y = coachSide === "above" ? t.y - coachHeight - 20
                : coachSide === "below" ? t.y + t.height + 20
                : t.y + (t.height - coachHeight) / 2
        return Math.max(16, Math.min(height - coachHeight - 16, y))
    }

    // The tab-focusable items inside the target, depth first, skipping hidden or disabled subtrees.
    function focusItems(item, list) {
        if (!item || !item.visible || !item.enabled)
            return list
        if (item.activeFocusOnTab)
            list.push(item)
        for (let i = 0; i < item.children.length; ++i)
            focusItems(item.children[i], list)
        return list
    }

    function moveFocus(backward) {
        let cycle = [closeButton]
        if (idle && step < lastStep)
            cycle = cycle.concat(focusItems(targetItem(), []))
        cycle.push(skipButton)
        if (previousButton.visible)
            cycle.push(previousButton)
        cycle.push(nextButton)
        const position = cycle.indexOf(host.activeFocusItem)
        const next = position < 0 ? (backward ? cycle.length - 1 : 0)
                                  : (position + (backward ? cycle.length - 1 : 1)) % cycle.length
        cycle[next].forceActiveFocus(Qt.TabFocusReason)
    }

    objectName: "guideOverlay"
    visible: active && !blocked && signedIn && host.page === "live"
    focus: visible

    onVisibleChanged: if (visible) overlay.forceActiveFocus()
    onEligibleChanged: if (eligible) autoTimer.restart()
    onSignedInChanged: {
        if (!signedIn) {
            active = false
            step = 0
        }
    }
    Keys.onEscapePressed: finish()
    Component.onCompleted: autoTimer.start()

    Timer {
        id: autoTimer
        objectName: "guideAutoTimer"
        interval: 350
        onTriggered: {
            if (overlay.eligible && !overlay.s.preview && !guidePreferences.seen(overlay.accountId))
                overlay.begin(0)
        }
    }

    Shortcut {
        sequence: "Escape"
        enabled: overlay.visible
        onActivated: overlay.finish()
    }
    Shortcut {
        sequence: "Tab"
        enabled: overlay.visible
        onActivated: overlay.moveFocus(false)
    }
    Shortcut {
        sequences: ["Backtab", "Shift+Backtab", "Shift+Tab"]
        enabled: overlay.visible
        onActivated: overlay.moveFocus(true)
        // Shift+Tab as X11 sends it (Backtab with Shift) matches two of the sequences at once.
        onActivatedAmbiguously: overlay.moveFocus(true)
    }

    Repeater {
        model: [
            {name: "guideBandTop", x: 0, y: 0, w: overlay.width, h: overlay.targetRect.y},
            {name: "guideBandLeft", x: 0, y: overlay.targetRect.y, w: overlay.targetRect.x, h: overlay.targetRect.height},
            {name: "guideBandRight", x: overlay.targetRect.x + overlay.targetRect.width, y: overlay.targetRect.y,
             w: overlay.width - overlay.targetRect.x - overlay.targetRect.width, h: overlay.targetRect.height},
            {name: "guideBandBottom", x: 0, y: overlay.targetRect.y + overlay.targetRect.height, w: overlay.width,
             h: overlay.height - overlay.targetRect.y - overlay.targetRect.height}]

        Rectangle {
            required property var modelData
            objectName: modelData.name
            x: modelData.x
            y: modelData.y
            width: modelData.w
            height: modelData.h
            color: "#990B1730"

            // Takes presses and clicks on the dimmed part so nothing below reacts.
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton
            }
        }
    }

    Rectangle {
        objectName: "guideHighlight"
        x: overlay.targetRect.x
        y: overlay.targetRect.y
        width: overlay.targetRect.width
        height: overlay.targetRect.height
        radius: 14
        color: "transparent"
        border.width: 2
        border.color: Tokens.brand

        // On the last step, and while a session runs, the hole is not a way through to the page.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton
            enabled: overlay.step === overlay.lastStep || !overlay.idle
            onClicked: tip.forceActiveFocus()
        }
    }

    Rectangle {
        id: tip
        objectName: "guideCoachmark"
        x: overlay.coachX()
        y: overlay.coachY()
        width: overlay.coachWidth
        height: overlay.coachHeight
        radius: 16
        color: Tokens.surface
        border.color: Tokens.border

        Rectangle {
            objectName: "guideArrow"
            width: 14
            height: 14
            rotation: 45
            color: Tokens.surface
            x: overlay.coachSide === "left" ? tip.width - 7
             : overlay.coachSide === "right" ? -7
             : Math.max(18, Math.min(tip.width - 32, overlay.targetRect.x + overlay.targetRect.width / 2 - tip.x - 7))
            y: overlay.coachSide === "above" ? tip.height - 7
             : overlay.coachSide === "below" ? -7
             : Math.max(18, Math.min(tip.height - 32, overlay.targetRect.y + overlay.targetRect.height / 2 - tip.y - 7))
        }

        ColumnLayout {
            id: content
            anchors.fill: parent
            anchors.margins: 16
            spacing: 10

            RowLayout {
                Layout.fillWidth: true

                Heading {
                    objectName: "guideStepTitle"
                    Layout.fillWidth: true
                    font.pixelSize: 16
                    text: (overlay.step + 1) + " / " + overlay.stepTitles.length + "  " + overlay.stepTitles[overlay.step]
                }

                ActionButton {
                    id: closeButton
                    objectName: "tourClose"
                    text: "×"
                    quiet: true
                    padding: 0
                    implicitWidth: 24
                    implicitHeight: 24
                    Accessible.name: qsTranslate("ZolteUI", "跳过使用指引")
                    onClicked: overlay.finish()
                }
            }

            Text {
                objectName: "guideStepDescription"
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                wrapMode: Text.WordWrap
                color: Tokens.secondary
                font.family: Tokens.fontFamily
                font.pixelSize: 13
                text: WholeLines.unbroken(overlay.idle ? overlay.stepTexts[overlay.step]
                                                       : qsTranslate("ZolteUI", "会话处理中，指引仅供查看。请关闭指引后，按当前状态操作。"))
            }

            RowLayout {
                Layout.fillWidth: true

                ActionButton {
                    id: skipButton
                    objectName: "tourSkip"
                    text: qsTranslate("ZolteUI", "跳过")
                    quiet: true
                    padding: 4
                    implicitHeight: 30
                    implicitWidth: Math.max(44, Math.ceil(skipMetrics.advanceWidth) + 12)
                    Layout.minimumWidth: implicitWidth
                    onClicked: overlay.finish()
                    TextMetrics {
                        id: skipMetrics
                        font: skipButton.font
                        text: skipButton.text
                    }
                }

                Item {
                    Layout.fillWidth: true
                }

                ActionButton {
                    id: previousButton
                    objectName: "tourPrevious"
                    text: qsTranslate("ZolteUI", "上一步")
                    visible: overlay.step > 0
                    padding: 4
                    implicitHeight: 30
                    implicitWidth: Math.max(60, Math.ceil(previousMetrics.advanceWidth) + 12)
                    Layout.minimumWidth: implicitWidth
                    onClicked: overlay.step = Math.max(0, overlay.step - 1)
                    TextMetrics {
                        id: previousMetrics
                        font: previousButton.font
                        text: previousButton.text
                    }
                }

                ActionButton {
                    id: nextButton
                    objectName: "tourNext"
                    text: overlay.step === overlay.lastStep ? qsTranslate("ZolteUI", "完成") : qsTranslate("ZolteUI", "下一步")
                    primary: true
                    padding: 4
                    implicitHeight: 30
                    implicitWidth: Math.max(64, Math.ceil(nextMetrics.advanceWidth) + 12)
                    Layout.minimumWidth: implicitWidth
                    onClicked: {
                        if (overlay.step === overlay.lastStep)
                            overlay.finish()
                        else
                            overlay.step += 1
                    }
                    TextMetrics {
                        id: nextMetrics
                        font: nextButton.font
                        text: nextButton.text
                    }
                }
            }
        }
    }
}
