import QtQuick
import QtQuick.Window
import Zolte

// The dialog hub alone in a window of the tests' size, as the main window holds it.
Window {
    id: window

    readonly property alias hub: dialogs

    width: 1280
    height: 800
    visible: true
    color: Tokens.background

    Dialogs {
        id: dialogs
        host: window
    }
}
