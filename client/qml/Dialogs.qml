import QtQuick
import QtQuick.Controls

// The modal dialog hub: shows the content named by the controller's `modal`. Placeholder until the
// dialogs land: it opens and closes with `kind` and reports a close as "closeModal".
Popup {
    id: hub

    required property var host
    readonly property string kind: backend.view.modal ? String(backend.view.modal) : ""
    property string supportCategory: ""
    property bool supportHistory: false

    function showSupportForm(category) {
        supportCategory = category
        supportHistory = false
    }

    function showSupportHistory() {
        supportHistory = true
    }

    objectName: "dialogs"
    parent: host.contentItem
    modal: true
    closePolicy: Popup.CloseOnEscape
    width: Math.min(host.width - 48, 720)
    height: Math.min(host.height - 32, 560)
    x: (host.width - width) / 2
    y: (host.height - height) / 2

    onKindChanged: kind !== "" ? open() : close()
    onClosed: if (kind !== "") backend.action("closeModal")
    Component.onCompleted: if (kind !== "") open()

    background: Card {
        radius: 18
    }

    contentItem: Heading {
        text: "Zolte"
        horizontalAlignment: Text.AlignHCenter
    }
}
