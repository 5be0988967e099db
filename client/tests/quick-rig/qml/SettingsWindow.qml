import QtQuick
import Zolte

// The settings page alone in a window, compact as in the main window below 1100x720.
Window {
    readonly property alias page: settingsPage

    width: 1280
    height: 800
    visible: true
    color: Tokens.background

    SettingsPage {
        id: settingsPage
        anchors.fill: parent
        anchors.margins: 20
        compact: parent.width < 1100 || parent.height < 720
    }
}
