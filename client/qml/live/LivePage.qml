import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"
import "liveFigures.js" as Figures
import "../controls/wholeLines.js" as WholeLines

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
            return points(s.sessionBilledPoints) + qsTranslate("ZolteUI", " 积分")
        return "—"
    }

    objectName: "liveWorkspace"
    spacing: compact ? 12 : 20

    ColumnLayout {
        spacing: 12
        Layout.fillWidth: true
        Layout.fillHeight: true

        LiveHeader {
            page: page
            Layout.fillWidth: true
        }

        LiveVideoArea {
            page: page
            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        CameraControlsCard {
            id: cameraControlsCard
            page: page
            Layout.fillWidth: true
        }
    }

    Card {
        id: creationSettingsCard
        objectName: "creationSettingsCard"
        readonly property real margins: page.tight ? 8 : page.compact ? 14 : 20
        readonly property real usualWidth: page.compact ? 288 : 330

        // Up to 80 pixels wider where the mode names of the language need it to stay on one line.
        Layout.preferredWidth: Math.max(usualWidth, Math.min(usualWidth + 80,
                                                             Math.ceil(modeGrid.oneLineWidth) + 2 * margins))
        Layout.fillHeight: true

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: creationSettingsCard.margins
            spacing: settingsColumn.spacing

            // Where the texts of a language need more height than the window gives, even with the smallest
            // reference slots, the settings scroll instead of running past the card. The scrolling view
            // then ends above the first line or control its room would cut, so each line it shows is whole.
            Item {
                id: settingsViewport
                Layout.fillWidth: true
                Layout.fillHeight: true

                Flickable {
                    id: settingsScroll
                    objectName: "creationSettingsScroll"
                    // The settings' height with the reference slots at their smallest (while the slots are
                    // among the settings).
                    readonly property real leastHeight: referenceGrid.parent !== settingsColumn ? settingsColumn.implicitHeight
                        : settingsColumn.implicitHeight - referenceGrid.Layout.preferredHeight + referenceGrid.Layout.minimumHeight
                    readonly property bool scrolls: leastHeight > settingsViewport.height + 0.5

                    // Where the room ends: the top of the first line or control it would cut.
                    readonly property real wholeEdge: scrolls ? WholeLines.edgeAbove(settingsColumn, 0, contentY + settingsViewport.height)
                                                              : 0
                    property real wholeHeight: settingsViewport.height

                    width: settingsViewport.width
                    height: scrolls ? wholeHeight : settingsViewport.height
                    onWholeEdgeChanged: wholeHeight = Math.max(0, wholeEdge - contentY)
                    contentWidth: width
                    contentHeight: settingsColumn.height
                    interactive: scrolls
                    clip: scrolls
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {
                        policy: settingsScroll.scrolls ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
                    }

                    ColumnLayout {
                        id: settingsColumn
                        width: settingsScroll.width
                        height: Math.max(settingsViewport.height, settingsScroll.leastHeight)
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

                        ReferenceHints {
                            page: page
                            Layout.fillWidth: true
                        }

                        SessionBalanceOverview {
                            page: page
                            Layout.fillWidth: true
                            onRechargeRequested: page.rechargeRequested()
                        }
                    }
                }
            }

            LiveStartButton {
                id: startButton
                page: page
                Layout.fillWidth: true
            }
        }
    }
}
