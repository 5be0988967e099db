import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"

// The main window's own title bar: mark and version, the notice ticker, the route choice, the support,
// notification, update, language, theme and account buttons and the window buttons. A drag from an empty
// place moves the window; a double click maximizes or restores it.
Rectangle {
    id: bar

    required property var window
    readonly property var s: window.s
    property alias accountButton: accountButton
    property alias languageChoice: languageChoice

    signal supportClicked()
    signal accountClicked()
    signal updateClicked()
    signal languageChosen(int index)

    readonly property bool maximized: window.visibility === Window.Maximized
    readonly property var tickerItems: s.ticker ? s.ticker : []
    readonly property string updateVersion: s.updateVersion ? String(s.updateVersion) : ""
    readonly property string updateStatus: s.updateStatus ? String(s.updateStatus) : ""

    implicitHeight: window.compact ? 48 : 56

    gradient: Gradient {
        GradientStop { position: 0; color: Tokens.dark ? "#1A273D" : "#E6EDFF" }
        GradientStop { position: 1; color: Tokens.dark ? "#172134" : "#F4F7FC" }
    }

    // Nothing moves on the press itself: a move loop begun by a press whose release came first leaves the
    // window following the pointer, and it eats the second click of a double click. Once the pressed
    // pointer has moved past the drag distance, the drag goes to the window system's move loop, normal
    // size or maximized: it keeps the system's snapping, and it restores a maximized window (under X11 a
    // loop begun on its press keeps the maximized size as the window's normal one).
    MouseArea {
        objectName: "titleBarDragArea"
        anchors.fill: parent

        property point pressedAt
        property bool moving: false

        onPressed: function(mouse) {
            pressedAt = Qt.point(mouse.x, mouse.y)
            moving = false
        }
        onPositionChanged: function(mouse) {
            if (!pressed || moving)
                return
            const reach = Qt.styleHints.startDragDistance
            if (Math.abs(mouse.x - pressedAt.x) < reach && Math.abs(mouse.y - pressedAt.y) < reach)
                return
            moving = true
            bar.window.startSystemMove()
        }
        onDoubleClicked: {
            if (bar.maximized)
                bar.window.showNormal()
            else
                bar.window.showMaximized()
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 12
        spacing: 10

        Image {
            objectName: "brandLogo"
            source: "qrc:/assets/zolte-ui.png"
            fillMode: Image.PreserveAspectFit
            mipmap: true
            Layout.minimumWidth: 28
            Layout.preferredWidth: 28
            Layout.maximumWidth: 28
            Layout.minimumHeight: 28
            Layout.preferredHeight: 28
            Layout.maximumHeight: 28
        }

        RowLayout {
            spacing: 8
            Layout.alignment: Qt.AlignVCenter

            Heading {
                objectName: "brandWordmark"
                text: "Zolte"
                font.pixelSize: 19
                Layout.alignment: Qt.AlignBaseline
            }

            Rectangle {
                id: versionBadge
                objectName: "versionBadge"
                implicitHeight: 22
                implicitWidth: Math.min(bar.window.compact ? 150 : 210, versionLabel.implicitWidth + 16)
                radius: 11
                color: Tokens.soft
                border.color: Tokens.border
                baselineOffset: versionLabel.y + versionLabel.baselineOffset
                Layout.alignment: Qt.AlignBaseline

                Caption {
                    id: versionLabel
                    objectName: "versionLabel"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: Qt.application.version
                    font.pixelSize: Tokens.microSize
                    color: Tokens.secondary
                }

                HoverHandler {
                    id: badgeHover
                }
                ToolTip.visible: badgeHover.hovered && versionLabel.truncated
                ToolTip.text: Qt.application.version
            }
        }

        NoticeTicker {
            objectName: "noticeTicker"
            visible: bar.window.signedIn && !bar.window.compact && !bar.s.noticeDismissed && bar.tickerItems.length > 0
            items: bar.tickerItems
            Layout.preferredWidth: Math.min(420, 0.27 * bar.window.width)
            Layout.minimumWidth: 180
            Layout.maximumWidth: 420
            Layout.preferredHeight: 30
            onOpened: function(noticeId) { backend.action("openNotice", {id: noticeId}) }
            onClosed: backend.action("dismissNotice")
        }

        Item {
            Layout.fillWidth: true
        }

        ApiRouteChoice {
            objectName: "headerApiRouteChoice"
            stateView: bar.s
            compact: bar.window.compact
            Layout.alignment: Qt.AlignVCenter
        }

        ActionButton {
            objectName: "supportButton"
            visible: bar.window.signedIn
            quiet: true
            implicitWidth: 36
            implicitHeight: 36
            padding: 7
            Accessible.name: qsTranslate("ZolteUI", "客服与联系")
            ToolTip.visible: hovered
            ToolTip.text: Accessible.name
            contentItem: Image {
                source: "qrc:/assets/headset.svg"
                sourceSize: Qt.size(22, 22)
                fillMode: Image.PreserveAspectFit
            }
            onClicked: bar.supportClicked()
        }

        ActionButton {
            objectName: "noticeButton"
            visible: bar.window.signedIn
            quiet: true
            implicitWidth: 36
            implicitHeight: 36
            padding: 7
            Accessible.name: qsTranslate("ZolteUI", "通知中心")
            ToolTip.visible: hovered
            ToolTip.text: Accessible.name
            contentItem: Image {
                source: "qrc:/assets/bell.svg"
                sourceSize: Qt.size(22, 22)
                fillMode: Image.PreserveAspectFit
            }
            onClicked: backend.action("notices")

            Rectangle {
                objectName: "noticeBadge"
                readonly property real count: Number(bar.s.noticeCount)
                visible: count > 0
                anchors.top: parent.top
                anchors.right: parent.right
                width: 16
                height: 16
                radius: 8
                color: "#EF5466"

                Text {
                    objectName: "noticeBadgeText"
                    anchors.centerIn: parent
                    text: parent.count > 9 ? "9+" : String(parent.count)
                    color: "#FFFFFF"
                    font.pixelSize: 9
                }
            }
        }

        FittedButton {
            objectName: "headerUpdateButton"
            visible: !!bar.s.updateAvailable
            implicitHeight: 36
            padding: 8
            text: bar.s.updateReady ? qsTranslate("ZolteUI", "待安装")
                : bar.s.updateDownloading ? qsTranslate("ZolteUI", "下载中")
                : qsTranslate("ZolteUI", "有新版")
            Accessible.name: text + (bar.updateVersion !== "" ? " · " + bar.updateVersion : "")
            ToolTip.visible: hovered
            ToolTip.text: Accessible.name + (bar.updateStatus !== "" ? " · " + bar.updateStatus : "")
            onClicked: bar.updateClicked()
        }

        Choice {
            id: languageChoice
            objectName: "loginLanguage"
            visible: !bar.window.signedIn
            implicitWidth: Math.max(146, Math.min(284, implicitContentWidth + 24))
            implicitHeight: 36
            padding: 10
            controlled: true
            ignoreUnchanged: true
            pageSize: 8
            anchorToChoice: true
            labelKey: "label"
            showGlobe: true
            showGlobeText: true
            menuTitle: qsTranslate("ZolteUI", "语言 / Language")
            options: interfaceLanguage.options
            currentIndex: interfaceLanguage.selectedIndex
            menuStatus: qsTranslate("ZolteUI", "当前界面：%1").arg(interfaceLanguage.activeName)
            menuHint: (interfaceLanguage.pendingRestart
                       ? qsTranslate("ZolteUI", "下次启动：%1").arg(label(options[currentIndex])) + "\n" : "")
                      + qsTranslate("ZolteUI", "更改后，下次打开 Zolte 生效")
            text: interfaceLanguage.pendingRestart ? qsTranslate("ZolteUI", "%1 · 待生效").arg(interfaceLanguage.activeName)
                : interfaceLanguage.selectedIndex === 0 ? qsTranslate("ZolteUI", "%1 · 自动").arg(interfaceLanguage.activeName)
                : interfaceLanguage.activeName
            Accessible.name: qsTranslate("ZolteUI", "界面语言") + " · " + text
            Accessible.description: menuHint
            ToolTip.visible: hovered && !menuOpen
            ToolTip.text: Accessible.name
            onChosen: function(index) { bar.languageChosen(index) }
        }

        ActionButton {
            objectName: "themeButton"
            quiet: true
            text: Tokens.dark ? qsTranslate("ZolteUI", "☀ 浅色") : qsTranslate("ZolteUI", "☾ 深色")
            onClicked: Tokens.dark = !Tokens.dark
        }

        ActionButton {
            id: accountButton
            objectName: "accountButton"
            visible: bar.window.signedIn
            Layout.maximumWidth: bar.window.compact ? 108 : 170
            text: (bar.s.name ? String(bar.s.name) : qsTranslate("ZolteUI", "我的账户")) + "  ⌄"
            onClicked: bar.accountClicked()
        }

        Row {
            spacing: 0
            Layout.alignment: Qt.AlignVCenter

            WindowButton {
                objectName: "windowMinimize"
                kind: "minimize"
                onClicked: bar.window.showMinimized()
            }
            WindowButton {
                objectName: "windowMaximize"
                kind: "maximize"
                maximized: bar.maximized
                onClicked: {
                    if (maximized)
                        bar.window.showNormal()
                    else
                        bar.window.showMaximized()
                }
            }
            WindowButton {
                objectName: "windowClose"
                kind: "close"
                onClicked: bar.window.close()
            }
        }
    }
}
