import QtQuick
import QtQuick.Controls
import QtTest
import Zolte
import ZolteTest

// The password field and the sign-in check box on their own: the length limit, the reveal by the eye and
// by Alt+P, and every way a reveal ends.
Item {
    id: root

    Component {
        id: fieldsWindow

        Window {
            readonly property alias first: first
            readonly property alias second: second
            readonly property alias plain: plain
            readonly property alias box: box

            width: 480
            height: 320
            visible: true

            Column {
                x: 20
                y: 20
                spacing: 12
                width: 400

                PasswordField {
                    id: first
                    objectName: "firstPassword"
                    width: parent.width
                }
                PasswordField {
                    id: second
                    objectName: "secondPassword"
                    width: parent.width
                }
                Field {
                    id: plain
                    width: parent.width
                }
                LoginOption {
                    id: box
                    objectName: "box"
                    text: "记住账号"
                }
            }
        }
    }

    RigTestCase {
        name: "PasswordField"

        property var window: null

        function setUp() {
            window = createTemporaryObject(fieldsWindow, root)
            window.requestActivate()
            tryCompare(window, "active", true)
            settle(window)
        }

        function eye(field) {
            const button = findChild(field, field.objectName + "Visibility")
            verify(button, "reveal button of " + field.objectName)
            return button
        }

        function typeInto(field, text) {
            field.forceActiveFocus()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_length_limit_data() {
            return [{tag: "typed", paste: false}, {tag: "pasted", paste: true}]
        }

        function test_length_limit(data) {
            const longText = "Ab1".repeat(86).slice(0, 257)
            compare(longText.length, 257)
            if (data.paste) {
                window.plain.text = longText + "xyz"
                window.plain.selectAll()
                window.plain.copy()
                window.first.forceActiveFocus()
                window.first.paste()
            } else {
                typeInto(window.first, longText)
            }
            compare(window.first.maximumLength, 256)
            compare(window.first.text, longText.slice(0, 256))
        }

        function test_eye_without_focus_reveals_and_keeps_the_cursor() {
            typeInto(window.first, "Secret12")
            window.first.cursorPosition = 3
            window.plain.forceActiveFocus()
            verify(!window.first.revealed, "masked by leaving")
            compare(window.first.echoMode, TextInput.Password)
            mouseClick(eye(window.first))
            verify(window.first.revealed)
            verify(window.first.activeFocus, "the eye gives the field the focus")
            compare(window.first.cursorPosition, 3)
            compare(window.first.echoMode, TextInput.Normal)
            mouseClick(eye(window.first))
            verify(!window.first.revealed, "twice is masked again")
            compare(window.first.text, "Secret12")
            compare(window.first.cursorPosition, 3)
            verify(window.first.activeFocus, "the eye never takes the focus itself")
        }

        function test_alt_p_data() {
            return [
                {tag: "focused field only", focus: "second", toggled: "second"},
                {tag: "no password field focused", focus: "plain", toggled: ""},
                {tag: "focused field hidden", focus: "first", hide: true, toggled: ""}
            ]
        }

        function test_alt_p(data) {
            window[data.focus].forceActiveFocus()
            if (data.hide)
                window.first.visible = false
            keyClick(Qt.Key_P, Qt.AltModifier)
            compare(window.first.revealed, data.toggled === "first")
            compare(window.second.revealed, data.toggled === "second")
            if (data.toggled === "") {
                window.first.visible = true
                return
            }
            compare(window[data.toggled].text, "", "the shortcut types nothing")
            keyClick(Qt.Key_P, Qt.AltModifier)
            verify(!window[data.toggled].revealed, "Alt+P again masks")
        }

        function test_reveal_ends_data() {
            return [
                {tag: "Tab away", how: "tab"},
                {tag: "another control takes focus", how: "click"},
                {tag: "application in the background", how: "inactive"},
                {tag: "field hidden", how: "hide"}
            ]
        }

        function test_reveal_ends(data) {
            const field = window.first
            typeInto(field, "Secret12")
            mouseClick(eye(field))
            verify(field.revealed)
            if (data.how === "tab")
                keyClick(Qt.Key_Tab)
            else if (data.how === "click")
                mouseClick(window.plain)
            else if (data.how === "inactive")
                field.applicationActive = false
            else
                field.visible = false
            verify(!field.revealed, "masked")
            compare(field.echoMode, TextInput.Password)
            field.visible = true
            field.applicationActive = true
            field.forceActiveFocus()
            verify(!field.revealed, "coming back does not reveal again")
        }

        function test_reveal_button_face() {
            const button = eye(window.first)
            compare(button.width, 36)
            compare(button.height, window.first.height - 8)
            compare(button.focusPolicy, Qt.NoFocus)
            compare(window.first.rightPadding, 48)
            compare(button.Accessible.name, "显示密码")
            compare(button.Accessible.description, "按 Alt+P 显示或隐藏密码")
            compare(button.ToolTip.text, "显示密码（Alt+P）")
            window.first.revealed = true
            compare(button.Accessible.name, "隐藏密码")
            compare(button.ToolTip.text, "隐藏密码（Alt+P）")
            const unnamed = createTemporaryQmlObject("import Zolte; PasswordField {}", window.contentItem)
            verify(findChild(unnamed, "Visibility"), "a field without a name gives \"Visibility\"")
        }

        function test_option_box_look() {
            const box = window.box
            const square = box.indicator
            compare(square.width, 20)
            compare(square.radius, 4)
            compare(square.x, 0)
            compare(square.y, (box.height - 20) / 2)
            compare(box.implicitHeight, 32)
            compare(square.border.width, 1)
            compare(square.border.color, Tokens.border)
            compare(square.color, Tokens.surface)
            // Focused by a key: a ring round the box and its label; the square keeps its frame.
            const ring = findChild(box, "focusRing")
            verify(!ring.visible)
            box.forceActiveFocus(Qt.TabFocusReason)
            verify(ring.visible, "focused by a key: a ring")
            compare(ring.width, Math.ceil(box.contentItem.implicitWidth) + 8)
            compare(square.border.width, 1)
            compare(square.border.color, Tokens.border)
            mouseClick(box)
            verify(box.checked)
            compare(square.color, Tokens.brand)
            compare(square.children[0].text, "✓")
            compare(square.children[0].color, Tokens.onBrand)
            compare(box.Accessible.name, "记住账号")
            box.enabled = false
            compare(square.color, Tokens.brand, "a disabled box keeps its colours")
        }
    }
}
