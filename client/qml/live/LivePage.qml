import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"
import "liveFigures.js" as Figures

// The workbench of the AI live session: the video area and the camera controls on the left, the creation
// settings (modes, reference images, session figures, balance, start button) on the right. Everything
// shown comes from the controller's view; the page's own state is the picture-in-picture wish alone,
// which lasts for the whole run because the main window only hides the page.
RowLayout {
    id: page

    property var s: backend.view
    property bool compact: false
    property bool tourOpen: false
    property bool modalOpen: false
    property bool pipEnabled: true

    readonly property string liveState: s.liveState === undefined || s.liveState === null ? "" : String(s.liveState)
    readonly property bool startBlocked: liveState === "idle"
                                         && (s.cameraQualityBlocked === true || s.liveStartAllowed === false)
    readonly property bool referenceReady: {
        const references = s.references
        if (!references)
            return false
        const entry = references[Math.floor(Number(s.referenceIndex) || 0)]
        return typeof entry === "string" && entry !== ""
    }
    readonly property bool accountReady: s.walletReady === true && Figures.finiteOrNull(s.accountPoints) !== null
    readonly property bool compositionKnown: accountReady && s.balanceCompositionKnown === true
                                             && Figures.isSet(s.accountPaid) && Figures.isSet(s.accountGift)
    readonly property real accountTotal: accountReady ? Math.max(0, Number(s.accountPoints)) : 0
    readonly property bool billedKnown: Figures.finiteOrNull(s.sessionBilledPoints) !== null
    readonly property bool balanceDense: height < 700
    readonly property bool tight: height < 600
    readonly property bool connecting: liveState === "connecting" || s.startupPreparing === true
    readonly property bool waitingForFrame: connecting || (liveState === "running" && !Figures.isSet(s.elapsed))
    readonly property bool sessionActive: liveState === "connecting" || liveState === "running"
    readonly property string statusText: {
        if (s.cameraPreparing === true)
            return qsTranslate("ZolteUI", "正在打开摄像头…")
        if (liveState === "running")
            return qsTranslate("ZolteUI", "● AI 运行中")
        if (connecting)
            return qsTranslate("ZolteUI", "连接中")
        if (liveState === "settling")
            return qsTranslate("ZolteUI", "核账中")
        if (liveState === "stopping")
            return qsTranslate("ZolteUI", "正在停止")
        if (s.cameraQualityBlocked === true)
            return qsTranslate("ZolteUI", "摄像头分辨率过低")
        if (startBlocked)
            return qsTranslate("ZolteUI", "暂不可开始")
        if (referenceReady && s.cameraOn === true && s.cameraId && String(s.cameraId) !== "")
            return qsTranslate("ZolteUI", "● 已就绪")
        return qsTranslate("ZolteUI", "待准备")
    }

    signal rechargeRequested()
    signal guideRequested()

    // The item the guide highlights for a step; only the numbers 0, 1 and 2 pick the first three.
    function guideTargetItem(step) {
        if (step === 0)
            return cameraControlsCard
        if (step === 1)
            return modeGrid
        if (step === 2)
            return referenceGrid
        return startButton
    }

    // Whole points in the number conventions of the interface language, grouped, without decimals.
    function points(value) {
        return Number(Figures.wholePoints(value)).toLocaleString(Qt.locale(interfaceLanguage.localeName), "f", 0)
    }

    // A count of credits with its unit, in the language's plural form.
    function credits(value) {
        return qsTranslate("ZolteUI", "%1 积分", "", Figures.wholePoints(value)).arg(points(value))
    }

    function estimatedTime() {
        const parts = Figures.durationParts(accountTotal)
        if (parts.hours > 0)
            return qsTranslate("ZolteUI", "%1 小时 %2 分 %3 秒").arg(String(parts.hours)).arg(parts.minutes)
                                                                 .arg(parts.seconds)
        return qsTranslate("ZolteUI", "%1 分 %2 秒").arg(parts.minutes).arg(parts.seconds)
    }

    function elapsedTime() {
        return Figures.clock(s.elapsed)
    }

    function settlementValue() {
        if (liveState === "stopping")
            return qsTranslate("ZolteUI", "停止中")
        if (liveState === "settling")
            return qsTranslate("ZolteUI", "核账中")
        if (sessionActive)
            return qsTranslate("ZolteUI", "待核账")
        if (billedKnown)
            return credits(s.sessionBilledPoints)
        return "—"
    }

    objectName: "liveWorkspace"
    spacing: compact ? 12 : 20

    // The header, the video area and the camera controls, placed by anchors: the controls' height follows
    // their rows as a binding, also when the rows changed while the page was hidden (a layout placing them
    // would keep the height it last took).
    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        LiveHeader {
            id: liveHeader
            page: page
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: implicitHeight
        }

        LiveVideoArea {
            page: page
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: liveHeader.bottom
            anchors.topMargin: 12
            anchors.bottom: cameraControlsCard.top
            anchors.bottomMargin: 12
        }

        CameraControlsCard {
            id: cameraControlsCard
            page: page
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: implicitHeight
        }
    }

    Card {
        id: creationSettingsCard
        objectName: "creationSettingsCard"
        readonly property real margins: page.tight ? 8 : page.compact ? 14 : 20
        readonly property real usualWidth: page.compact ? 288 : 330

        // The widest the card may be with the camera's name whole beside it.
        readonly property real besideCameraName: page.width - page.spacing - cameraControlsCard.nameWholeWidth

        // Up to 80 pixels wider where the mode names of the language need it to stay on one line beside the
        // settings' scroll bar gutter, as far as the camera's name stays whole; the names wrap beyond.
        Layout.preferredWidth: Math.max(usualWidth, Math.min(usualWidth + 80, besideCameraName,
                                                             Math.ceil(modeGrid.oneLineWidth) + 2 * margins
                                                             + settingsViewport.barGutter))
        Layout.fillHeight: true

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: creationSettingsCard.margins
            spacing: settingsColumn.spacing

            // Where the texts of a language need more height than the window gives, even with the smallest
            // reference slots, the settings scroll instead of running past the card, each line they show whole.
            WholeLinesView {
                id: settingsViewport
                objectName: "creationSettingsScroll"
                // The settings' height with the reference slots at their smallest (while the slots are
                // among the settings).
                readonly property real leastHeight: referenceGrid.parent !== settingsColumn ? settingsColumn.implicitHeight
                    : settingsColumn.implicitHeight - referenceGrid.Layout.preferredHeight + referenceGrid.Layout.minimumHeight

                body: settingsColumn
                scrolls: leastHeight > height + 0.5
                stableGutter: true
                Layout.fillWidth: true
                Layout.fillHeight: true

                ColumnLayout {
                    id: settingsColumn
                    height: Math.max(settingsViewport.height, settingsViewport.leastHeight)
                    spacing: page.tight ? 2 : page.compact ? 6 : 8

                    RowLayout {
                        Layout.fillWidth: true

                        Heading {
                            text: qsTranslate("ZolteUI", "创作设置")
                            font.pixelSize: 16
                            Layout.fillWidth: true
                        }

                        FittedButton {
                            objectName: "guideHelp"
                            text: qsTranslate("ZolteUI", "使用指引")
                            minimumWidth: 96
                            implicitHeight: 32
                            padding: 8
                            onClicked: page.guideRequested()
                        }
                    }

                    RowLayout {
                        visible: !page.tight
                        Layout.fillWidth: true

                        Heading {
                            text: qsTranslate("ZolteUI", "选择创作模式")
                            font.pixelSize: 18
                            Layout.fillWidth: true
                        }
                    }

                    ModeGrid {
                        id: modeGrid
                        page: page
                        Layout.fillWidth: true
                    }

                    RowLayout {
                        Layout.fillWidth: true

                        Heading {
                            text: qsTranslate("ZolteUI", "选择参考形象")
                            font.pixelSize: 16
                            Layout.fillWidth: true
                        }

                        Caption {
                            text: qsTranslate("ZolteUI", "点击导入图片")
                            visible: !page.tight
                        }
                    }

                    ReferenceGrid {
                        id: referenceGrid
                        page: page
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                    }

                }
            }

            // The reference problem, or how to replace an image, below the settings: whole at rest, never a
            // scroll away.
            ReferenceHints {
                page: page
                Layout.fillWidth: true
            }

            // The session figures and the balance stay below the settings, never a scroll away: the
            // balance, its error and the top-up button always show whole.
            SessionBalanceOverview {
                page: page
                Layout.fillWidth: true
                onRechargeRequested: page.rechargeRequested()
            }

            LiveStartButton {
                id: startButton
                page: page
                Layout.fillWidth: true
            }
        }
    }
}
