import QtQuick
import QtQuick.Window
import "../controls"

// A rounded hint 320 wide whose right edge lines up with `anchorItem` and whose top lies 8 below it,
// shown 350 ms after `wanted` becomes true and hidden at once when it turns false. It is a frameless
// window of its own, so it stays above the native video windows, which cover the scene.
Window {
    id: hint

    required property Item anchorItem
    property string text: ""
    property bool wanted: false
    property int verticalPadding: 10
    property bool delayOver: false

    function place() {
        const point = anchorItem.mapToGlobal(anchorItem.width - width, anchorItem.height + 8)
        x = Math.round(point.x)
        y = Math.round(point.y)
    }

    transientParent: anchorItem.Window.window
    flags: Qt.ToolTip | Qt.FramelessWindowHint | Qt.WindowDoesNotAcceptFocus
    color: "transparent"
    width: 320
    height: hintText.implicitHeight + 2 * verticalPadding
    visible: wanted && delayOver

    onWantedChanged: {
        delayOver = false
        if (wanted)
            delay.restart()
        else
            delay.stop()
    }
    onVisibleChanged: if (visible) place()

    Timer {
        id: delay
        objectName: "hintDelay"
        interval: 350
        onTriggered: {
            hint.place()
            hint.delayOver = true
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Tokens.surface
        border.color: Tokens.border

        Text {
            id: hintText
            x: 12
            y: hint.verticalPadding
            width: hint.width - 24
            text: hint.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Tokens.text
            font.family: Tokens.fontFamily
            font.pixelSize: 13
        }
    }
}
