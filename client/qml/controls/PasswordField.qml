import QtQuick
import QtQuick.Controls

// A password input the user may reveal with the eye button or Alt+P. A reveal never outlives the user's
// attention: losing focus, being hidden or the application going to the background masks it again.
Field {
    id: field

    property bool revealed: false
    property bool applicationActive: Qt.application.state === Qt.ApplicationActive

    // The button's handler and the shortcut: the cursor stays where it was, and the field keeps (or
    // takes) the focus.
    function toggleReveal() {
        const cursor = cursorPosition
        revealed = !revealed
        forceActiveFocus()
        cursorPosition = cursor
    }

    echoMode: revealed ? TextInput.Normal : TextInput.Password
    maximumLength: 256
    rightPadding: 48

    onActiveFocusChanged: if (!activeFocus) revealed = false
    onVisibleChanged: if (!visible) revealed = false
    onApplicationActiveChanged: if (!applicationActive) revealed = false

    ActionButton {
        id: visibilityButton

        objectName: field.objectName + "Visibility"
        quiet: true
        padding: 0
        implicitWidth: 36
        implicitHeight: 32
        width: 36
        height: field.height - 8
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        focusPolicy: Qt.NoFocus
        Accessible.name: field.revealed ? qsTranslate("ZolteUI", "隐藏密码") : qsTranslate("ZolteUI", "显示密码")
        Accessible.description: qsTranslate("ZolteUI", "按 Alt+P 显示或隐藏密码")
        ToolTip.visible: hovered
        ToolTip.text: Accessible.name + "（Alt+P）"

        onClicked: field.toggleReveal()

        // An eye; crossed out while the text is masked.
        contentItem: Item {
            readonly property color ink: field.revealed ? Tokens.brand : Tokens.secondary

            Rectangle {
                id: outline
                anchors.centerIn: parent
                width: 16
                height: 11
                radius: 6
                color: "transparent"
                border.width: 1.2
                border.color: parent.ink
            }
            Rectangle {
                anchors.centerIn: outline
                width: 4
                height: 4
                radius: 2
                color: parent.ink
            }
            Rectangle {
                anchors.centerIn: outline
                visible: !field.revealed
                width: 19
                height: 1.2
                rotation: -40
                color: Tokens.secondary
            }
        }
    }

    Shortcut {
        sequence: "Alt+P"
        context: Qt.WindowShortcut
        enabled: field.activeFocus && field.visible
        onActivated: visibilityButton.clicked()
    }
}
