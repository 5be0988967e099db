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
import "../controls/layouts.js" as Layouts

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
    // The pages are built on their first show and kept; null until then.
    readonly property Item livePage: livePageLoader.item
    readonly property Item settingsPage: settingsPageLoader.item
    // The popups are built when they first open and kept (the dialog hub by the first dialog): null
    // until then.
    readonly property var accountMenu: accountMenuLoader.item
    readonly property var helpCentre: helpCentreLoader.item
    readonly property var supportFlyout: supportFlyoutLoader.item
    readonly property var dialogHub: dialogHubLoader.item
    readonly property var updatePrompt: updatePromptLoader.item
    readonly property var languageNotice: languageNoticeLoader.item
    // The first-run guide: built with the first sign-in.
    readonly property var tour: tourLoader.item
    // Something is open on top of the page: the live page keeps its native views inactive and the guide
    // holds back.
    readonly property bool covered: currentModal !== "" || (!!supportFlyout && supportFlyout.opened)
                                    || (!!accountMenu && accountMenu.opened) || (!!helpCentre && helpCentre.visible)
                                    || Tokens.overlayCount > 0
    // The controller asks for the update prompt: it opens as the request comes while an update is known
    // (an update found later does not open it); once built, the prompt follows the requests itself.
    readonly property bool updateRequested: !!s.updatePrompt
    // The window changed size or shows another page, and its layouts are to be arranged again once the
    // change is drawn (layouts.js): so every page looks as when first shown at the window's size, also
    // after a change made while it was hidden.
    property bool layoutsToArrange: true

    function closeOverlays() {
        Tokens.closeChoiceMenus()
        if (helpCentre)
            helpCentre.close()
    }

    function openSupportFlyout() {
        Tokens.closeChoiceMenus()
        supportFlyoutLoader.active = true
        supportFlyout.open()
        backend.action("refreshExperience")
    }

    function openAccountMenu() {
        accountMenuLoader.active = true
        accountMenu.open()
    }

    function openHelpCentre() {
        helpCentreLoader.active = true
        helpCentre.open()
    }

    function openUpdatePrompt() {
        updatePromptLoader.active = true
        updatePrompt.open()
    }

    function openLanguageNotice() {
        languageNoticeLoader.active = true
        languageNotice.open()
    }

    function chooseLanguage(index) {
        languageSaveFailed = !interfaceLanguage.choose(index)
        if (interfaceLanguage.pendingRestart || languageSaveFailed)
            openLanguageNotice()
    }

    // Carries out the step chosen in the help centre once it has gone.
    function afterHelpCentre(step) {
        if (!signedIn || currentModal !== "" || (!!updatePrompt && updatePrompt.visible))
            return
        if (step === "guide") {
            page = "live"
            window.tour.begin(0)
        } else if (step === "diagnostics") {
            page = "settings"
            Qt.callLater(function() {
                if (window.signedIn)
                    backend.action("diagnostics")
            })
        } else if (step === "support") {
            openSupportFlyout()
        } else {
            sidebarLoader.item.faqHelp.forceActiveFocus()
        }
    }

    function showSettings(category) {
        page = "settings"
        if (settingsPage)
            settingsPage.category = category
    }

    width: 1280
    height: 800
    minimumWidth: 900
    minimumHeight: 600
    visible: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: Tokens.background
    title: "Zolte · " + Qt.application.version

    onUpdateRequestedChanged: if (updateRequested && !updatePrompt && !!s.updateAvailable) openUpdatePrompt()
    // A request that stands when the window appears counts as coming then.
    Component.onCompleted: if (updateRequested && !!s.updateAvailable) openUpdatePrompt()
    onPageChanged: {
        closeOverlays()
        layoutsToArrange = true
    }
    onCurrentModalChanged: if (currentModal !== "") closeOverlays()
    onSignedInChanged: {
        if (!signedIn)
            closeOverlays()
        layoutsToArrange = true
    }
    onWidthChanged: layoutsToArrange = true
    onHeightChanged: layoutsToArrange = true
    onFrameSwapped: {
        if (!layoutsToArrange)
            return
        layoutsToArrange = false
        Layouts.arrangeAgain(contentItem.parent)
    }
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
            onAccountClicked: window.openAccountMenu()
            onUpdateClicked: window.openUpdatePrompt()
            onLanguageChosen: function(index) { window.chooseLanguage(index) }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Built while signed out and kept, so what was typed survives a sign-in.
            KeptLoader {
                anchors.fill: parent
                wanted: !window.signedIn
                visible: !window.signedIn
                sourceComponent: Component {
                    LoginPage {
                        compact: window.compact
                    }
                }
            }

            RowLayout {
                anchors.fill: parent
                visible: window.signedIn
                spacing: 0

                KeptLoader {
                    id: sidebarLoader
                    wanted: window.signedIn && visible
                    Layout.preferredWidth: implicitWidth
                    Layout.fillHeight: true
                    document: Qt.resolvedUrl("NavigationSidebar.qml")
                    function initialProperties() {
                        return { window: window }
                    }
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
                                onClicked: window.showSettings(3)
                            }
                        }
                    }

                    // Each page is built on its first show and kept with its state while hidden; the live
                    // page's video area starts the media engine, so that waits for a signed-in visit too.
                    KeptLoader {
                        id: livePageLoader
                        wanted: window.signedIn && visible
                        visible: window.page === "live"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        document: Qt.resolvedUrl("../live/LivePage.qml")
                        function initialProperties() {
                            return {
                                compact: Qt.binding(() => window.compact),
                                tourOpen: Qt.binding(() => !!window.tour && window.tour.visible),
                                modalOpen: Qt.binding(() => window.covered)
                            }
                        }
                    }

                    KeptLoader {
                        id: billingPageLoader
                        wanted: window.signedIn && visible
                        visible: window.page === "billing"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        document: Qt.resolvedUrl("../billing/BillingPage.qml")
                        function initialProperties() {
                            return {
                                compact: Qt.binding(() => window.compact),
                                section: Qt.binding(() => window.billingSection)
                            }
                        }
                    }

                    KeptLoader {
                        id: settingsPageLoader
                        wanted: window.signedIn && visible
                        visible: window.page === "settings"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        document: Qt.resolvedUrl("../settings/SettingsPage.qml")
                        function initialProperties() {
                            return { objectName: "settingsPage", compact: Qt.binding(() => window.compact) }
                        }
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
        function onBillingSectionChanged() {
            if (billingPageLoader.item)
                billingPageLoader.item.section = window.billingSection
        }
    }

    // What the parts built later ask of the window.
    Connections {
        target: sidebarLoader.item
        function onHelpRequested() {
            window.openHelpCentre()
        }
    }

    Connections {
        target: livePageLoader.item
        function onGuideRequested() {
            window.tour.begin(0)
        }
        function onRechargeRequested() {
            window.page = "billing"
            window.billingSection = 0
        }
    }

    Connections {
        target: billingPageLoader.item
        function onSectionChanged() {
            window.billingSection = billingPageLoader.item.section
        }
    }

    Connections {
        target: settingsPageLoader.item
        function onGoLive() {
            window.page = "live"
        }
    }

    Connections {
        target: helpCentreLoader.item
        function onClosed() {
            const step = window.helpCentre.pendingAction
            window.helpCentre.pendingAction = ""
            window.afterHelpCentre(step)
        }
    }

    Connections {
        target: supportFlyoutLoader.item
        function onFormRequested(category) {
            backend.action("support")
            dialogHubLoader.active = true
            Qt.callLater(function() {
                if (category === "history")
                    window.dialogHub.showSupportHistory()
                else
                    window.dialogHub.showSupportForm(category)
            })
        }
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

    KeptLoader {
        id: accountMenuLoader
        document: Qt.resolvedUrl("AccountMenu.qml")
        function initialProperties() {
            return {
                window: window,
                anchorItem: titleBar.accountButton,
                settingsPage: Qt.binding(() => window.settingsPage)
            }
        }
    }

    // Built when the controller asks for it or when the title bar opens it.
    KeptLoader {
        id: updatePromptLoader
        document: Qt.resolvedUrl("UpdatePrompt.qml")
        function initialProperties() {
            return { window: window, helpCentre: Qt.binding(() => window.helpCentre) }
        }
    }

    KeptLoader {
        id: languageNoticeLoader
        document: Qt.resolvedUrl("LanguageNotice.qml")
        function initialProperties() {
            return {
                saveFailed: Qt.binding(() => window.languageSaveFailed),
                nextLanguage: Qt.binding(() => titleBar.languageChoice.label(
                                             interfaceLanguage.options[interfaceLanguage.selectedIndex]))
            }
        }
    }

    KeptLoader {
        id: helpCentreLoader
        document: Qt.resolvedUrl("HelpCentre.qml")
        function initialProperties() {
            return { window: window }
        }
    }

    KeptLoader {
        id: supportFlyoutLoader
        document: Qt.resolvedUrl("../support/SupportFlyout.qml")
        function initialProperties() {
            return { host: window }
        }
    }

    // Follows the view key `modal` itself once built, so the first dialog builds it.
    KeptLoader {
        id: dialogHubLoader
        wanted: window.currentModal !== ""
        // Built for a dialog that is already asked for: it starts as a change of the content would.
        onLoaded: if (item.kind !== "") item.resetForKind()
        document: Qt.resolvedUrl("../dialogs/Dialogs.qml")
        function initialProperties() {
            return { host: window }
        }
    }

    KeptLoader {
        id: tourLoader
        parent: window.contentItem
        anchors.fill: parent
        z: 500
        wanted: window.signedIn
        document: Qt.resolvedUrl("GuideOverlay.qml")
        function initialProperties() {
            return {
                workspace: Qt.binding(() => window.livePage),
                host: window,
                blocked: Qt.binding(() => window.covered)
            }
        }
    }
}
