import QtQuick
import QtQuick.Window

// A root window that only shows itself: the run ends when the test's role says so.
Window {
    width: 640
    height: 480
    visible: true
    color: "#F4F7FC"
}
