import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Zolte.Native 1.0

// A root window that writes what it was given into the diagnostic log once the event loop runs, then
// asks the controller to quit, as the close button does.
Window {
    id: root

    width: 1280
    height: 800
    visible: true

    Timer {
        interval: 100
        running: true
        onTriggered: {
            console.log(["root", Qt.platform.pluginName, root.width, root.height, Qt.application.organization,
                         Qt.application.name, Qt.application.version, typeof backend.action,
                         interfaceLanguage.activeCode, typeof guidePreferences.seen,
                         typeof loginPreferences.restore, Qt.application.font.family,
                         Qt.application.font.pixelSize].join(" "))
            backend.quit()
        }
    }
}
