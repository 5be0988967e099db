import QtQuick
import Zolte

// The live page alone in a window with the main window's page margins, compact below 1100x720 as in
// the main window; the test sets what the main window binds (guide, covering overlays).
Window {
    id: liveWindow
    readonly property alias page: livePage
    property bool tourOpen: false
    property bool modalOpen: false

    width: 1280
    height: 800
    visible: true
    color: Tokens.background

    LivePage {
        id: livePage
        anchors.fill: parent
        anchors.margins: 20
        compact: parent.width < 1100 || parent.height < 720
        tourOpen: liveWindow.tourOpen
        modalOpen: liveWindow.modalOpen
    }
}
