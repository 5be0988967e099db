import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"
import "../live"
import "../billing"
import "../support"
import "../signin"
import "../settings"
import "../dialogs"

// The client's only window: frameless, with its own title bar, edges and toast; the sign-in page until an
// account is signed in, then the navigation beside the current page. Every close request goes to the
// controller's quit, which ends the program once a running session is settled.
ApplicationWindow {
    id: window

    readonly property var s: backend.view
    property string page: "live"
    property int billingSection: 0
    readonly property string currentModal: s.modal ? String(s.modal) : ""
    readonly property bool signedIn: !!s.loggedIn
    readonly property bool compact: width < 1100 || height < 720
    property bool allowClose: false
    property bool languageSaveFailed: false
    // Something is open on top of the page: the live page keeps its native views inactive and the guide
    // holds back.
    readonly property bool covered: currentModal !== "" || supportFlyout.opened || accountMenu.opened
                                    || faqPopup.visible || Tokens.overlayCount > 0

    function closeOverlays() {
        Tokens.closeChoiceMenus()
        faqPopup.close()
    }

    function openSupportFlyout() {
        Tokens.closeChoiceMenus()
        supportFlyout.open()
        backend.action("refreshExperience")
    }

    function chooseLanguage(index) {
        languageSaveFailed = !interfaceLanguage.choose(index)
        if (interfaceLanguage.pendingRestart || languageSaveFailed)
            languageNotice.open()
    }

    // Carries out the step chosen in the help centre once it has gone.
    function afterHelpCentre(step) {
        if (!signedIn || currentModal !== "" || releaseUpdatePrompt.visible)
            return
        if (step === "guide") {
            page = "live"
            tour.begin(0)
        } else if (step === "diagnostics") {
            page = "settings"
            Qt.callLater(function() {
                if (window.signedIn)
                    backend.action("diagnostics")
            })
        } else if (step === "support") {
            openSupportFlyout()
        } else {
            sidebar.faqHelp.forceActiveFocus()
        }
    }

    width: 1280
    height: 800
    minimumWidth: 900
    minimumHeight: 600
    visible: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: Tokens.background
    title: "Zolte · " + Qt.application.version

    onPageChanged: closeOverlays()
    onCurrentModalChanged: if (currentModal !== "") closeOverlays()
    onSignedInChanged: if (!signedIn) closeOverlays()
    onClosing: function(close) {
        if (allowClose)
            return
        close.accepted = false
        backend.quit()
    }

    Connections {
        target: backend
        function onNavigate(page, section) {
            window.page = page
            window.billingSection = section
        }
        function onAuthenticated() {
            window.page = "live"
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Tokens.background
        border.color: Tokens.border
        radius: 16
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleBar {
            id: titleBar
            objectName: "titleBar"
            window: window
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            onSupportClicked: window.openSupportFlyout()
            onAccountClicked: accountMenu.open()
            onUpdateClicked: releaseUpdatePrompt.open()
            onLanguageChosen: function(index) { window.chooseLanguage(index) }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            LoginPage {
                anchors.fill: parent
                visible: !window.signedIn
                compact: window.compact
            }

            RowLayout {
                anchors.fill: parent
                visible: window.signedIn
                spacing: 0

                NavigationSidebar {
                    id: sidebar
                    window: window
                    Layout.preferredWidth: implicitWidth
                    Layout.fillHeight: true
                    onHelpRequested: faqPopup.open()
                }

                ColumnLayout {
                    readonly property int margin: window.page === "billing" ? (window.compact ? 16 : 24)
                                                                            : (window.compact ? 12 : 20)
                    spacing: window.compact ? 8 : 12
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.margins: margin

                    Rectangle {
                        objectName: "updateBanner"
                        visible: !!window.s.updateAvailable
                        radius: 10
                        color: Tokens.raised
                        Layout.fillWidth: true
                        Layout.preferredHeight: 36

                        RowLayout {
                            anchors.fill: parent
                            anchors.margins: 4

                            Caption {
                                text: window.s.updateStatus ? String(window.s.updateStatus) : ""
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                Layout.leftMargin: 10
                            }

                            ActionButton {
                                objectName: "updateBannerButton"
                                text: qsTranslate("ZolteUI", "查看更新")
                                implicitHeight: 28
                                onClicked: {
                                    window.page = "settings"
                                    settings.category = 3
                                }
                            }
                        }
                    }

                    LivePage {
                        id: livePage
                        visible: window.page === "live"
                        compact: window.compact
                        tourOpen: tour.visible
                        modalOpen: window.covered
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        onGuideRequested: tour.begin(0)
                        onRechargeRequested: {
                            window.page = "billing"
                            window.billingSection = 0
                        }
                    }

                    BillingPage {
                        id: billingPage
                        visible: window.page === "billing"
                        compact: window.compact
                        section: window.billingSection
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        onSectionChanged: window.billingSection = section
                    }

                    SettingsPage {
                        id: settings
                        objectName: "settingsPage"
                        visible: window.page === "settings"
                        compact: window.compact
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        onGoLive: window.page = "live"
                    }

                    Caption {
                        objectName: "statusLine"
                        visible: text !== ""
                        text: window.s.status ? String(window.s.status) : ""
                        textFormat: Text.PlainText
                        color: window.s.connectionWarning ? Tokens.warning : Tokens.secondary
                        Layout.fillWidth: true
                        Layout.preferredHeight: 16
                    }
                }
            }
        }
    }

    // A tab chosen on the billing page breaks its binding; later changes of the section still select it.
    Connections {
        target: window
        function onBillingSectionChanged() { billingPage.section = window.billingSection }
    }

    Repeater {
        model: [Qt.LeftEdge, Qt.RightEdge, Qt.TopEdge, Qt.BottomEdge, Qt.LeftEdge | Qt.TopEdge,
                Qt.RightEdge | Qt.BottomEdge]

        ResizeArea {
            required property int modelData
            objectName: "resize" + modelData
            host: window
            edges: modelData
        }
    }

    FeedbackToast {
        parent: Overlay.overlay
        text: window.s.toast ? String(window.s.toast) : ""
    }

    AccountMenu {
        id: accountMenu
        window: window
        anchorItem: titleBar.accountButton
        settingsPage: settings
    }

    UpdatePrompt {
        id: releaseUpdatePrompt
        window: window
        helpCentre: faqPopup
    }

    LanguageNotice {
        id: languageNotice
        saveFailed: window.languageSaveFailed
        nextLanguage: titleBar.languageChoice.label(interfaceLanguage.options[interfaceLanguage.selectedIndex])
    }

    HelpCentre {
        id: faqPopup
        window: window
        onClosed: {
            const step = pendingAction
            pendingAction = ""
            window.afterHelpCentre(step)
        }
    }

    SupportFlyout {
        id: supportFlyout
        host: window
        onFormRequested: function(category) {
            backend.action("support")
            Qt.callLater(function() {
                if (category === "history")
                    dialogs.showSupportHistory()
                else
                    dialogs.showSupportForm(category)
            })
        }
    }

    Dialogs {
        id: dialogs
        host: window
    }

    GuideOverlay {
        id: tour
        parent: window.contentItem
        anchors.fill: parent
        z: 500
        workspace: livePage
        host: window
        blocked: window.covered
    }
}
