import QtQuick
import Zolte

// The sign-in page alone in a window, compact as in the main window below 1100x720.
Window {
    readonly property alias page: loginPage

    width: 1280
    height: 800
    visible: true
    color: Tokens.background

    LoginPage {
        id: loginPage
        anchors.fill: parent
        compact: parent.width < 1100 || parent.height < 720
    }
}
