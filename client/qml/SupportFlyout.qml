import QtQuick
import QtQuick.Controls

// The support menu under the title bar. Placeholder until the support pages land: its placement, its
// closing rules and its form requests.
Popup {
    id: flyout

    required property var host
    readonly property bool signedIn: !!backend.view.loggedIn
    readonly property bool modalShown: !!backend.view.modal

    // Emitted right after the flyout closed itself: "complaint", "feedback" or "history".
    signal formRequested(string category)

    objectName: "supportFlyout"
    parent: host.contentItem
    width: Math.min(host.width - 32, 716)
    height: Math.min(host.height - 76, 516)
    x: Math.max(8, host.width - width - 16)
    y: Math.max(8, Math.min(56, host.height - height - 8))
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onAboutToShow: Tokens.closeChoiceMenus()
    onSignedInChanged: if (!signedIn) close()
    onModalShownChanged: if (modalShown) close()

    background: Card {
        radius: 18
    }
}
