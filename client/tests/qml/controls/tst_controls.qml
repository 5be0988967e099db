import QtQuick
import QtTest
import Zolte
import ZolteTest

// The basic controls: the button's variants and states, the field's focus border, card, caption and
// heading styles, all from Tokens.
Item {
    id: root
    width: 600
    height: 400

    Component {
        id: buttonComponent
        ActionButton {
            x: 100
            y: 100
        }
    }

    Component {
        id: fieldComponent
        Field {
            x: 100
            y: 200
            width: 200
        }
    }

    RigTestCase {
        name: "Controls"

        function button(properties) {
            const made = createTemporaryObject(buttonComponent, root, properties)
            verify(made)
            return made
        }

        function test_background_and_text_data() {
            return [
                {tag: "plain", props: {text: "Go"}, background: "surface", text: "text", border: "border"},
                {tag: "primary", props: {text: "Go", primary: true}, background: "brand", text: "#ffffff",
                 border: "transparent"},
                {tag: "disabled primary", props: {text: "Go", primary: true, enabled: false}, background: "raised",
                 text: "secondary", border: "transparent"},
                {tag: "selected", props: {text: "Go", selected: true}, background: "soft", text: "brand",
                 border: "transparent"},
                {tag: "quiet", props: {text: "Go", quiet: true}, background: "transparent", text: "text",
                 border: "transparent"},
                {tag: "highlighted", props: {text: "Go", highlighted: true}, background: "surface", text: "text",
                 border: "danger"}
            ]
        }

        function test_background_and_text(data) {
            const made = button(data.props)
            function colour(name) {
                return name.startsWith("#") || name === "transparent" ? Qt.color(name) : Tokens[name]
            }
            compare(String(made.background.color), String(colour(data.background)))
            compare(String(made.contentItem.color), String(colour(data.text)))
            compare(String(made.background.border.color), String(colour(data.border)))
            compare(made.background.border.width, data.tag === "highlighted" ? 2 : 1)
        }

        function test_primary_text_in_the_dark_theme() {
            const made = button({text: "Go", primary: true})
            Tokens.dark = true
            compare(String(made.contentItem.color), "#191326")
            Tokens.dark = false
            compare(String(made.contentItem.color), "#ffffff", "not onBrand (#FBFDFF)")
        }

        function test_hover_data() {
            return [
                {tag: "quiet", props: {quiet: true}, rest: "transparent", hover: "raised"},
                {tag: "selected keeps soft", props: {selected: true}, rest: "soft", hover: "soft"},
                {tag: "plain", props: {}, rest: "surface", hover: "raised"}
            ]
        }

        function test_hover(data) {
            const made = button(Object.assign({text: "Go"}, data.props))
            function colour(name) { return name === "transparent" ? String(Qt.color(name)) : String(Tokens[name]) }
            mouseMove(root, 10, 10)
            compare(String(made.background.color), colour(data.rest))
            mouseMove(made, made.width / 2, made.height / 2)
            tryCompare(made, "hovered", true)
            compare(String(made.background.color), colour(data.hover))
            mouseMove(root, 10, 10)
            tryCompare(made, "hovered", false)
            compare(String(made.background.color), colour(data.rest))
        }

        // The focus ring shows for focus a key gave, not for the focus a click leaves, as on the platform's
        // own controls: a line in the brand colour round the button, 2 pixels away from it, whatever the
        // button draws itself (its fill, its frame, its chosen look), which the focus leaves as it is.
        function test_focus_ring_data() {
            return [
                {tag: "quiet, by Tab", props: {quiet: true}, key: true, border: "transparent", width: 1},
                {tag: "primary, by Tab", props: {primary: true}, key: true, border: "transparent", width: 1},
                {tag: "selected, by Tab", props: {selected: true}, key: true, border: "transparent", width: 1},
                {tag: "highlighted, by Tab", props: {highlighted: true}, key: true, border: "danger", width: 2},
                {tag: "plain, by a click", props: {}, key: false, border: "border", width: 1},
                {tag: "quiet, by a click", props: {quiet: true}, key: false, border: "transparent", width: 1},
                {tag: "highlighted, by a click", props: {highlighted: true}, key: false, border: "danger", width: 2}
            ]
        }

        function test_focus_ring(data) {
            const made = button(Object.assign({text: "Go"}, data.props))
            if (data.key)
                made.forceActiveFocus(Qt.TabFocusReason)
            else
                mouseClick(made)
            verify(made.activeFocus)
            const border = data.border === "transparent" ? Qt.color("transparent") : Tokens[data.border]
            compare(String(made.background.border.color), String(border))
            compare(made.background.border.width, data.width)
            const ring = findChild(made, "focusRing")
            compare(ring.visible, data.key)
            compare(Qt.rect(ring.x, ring.y, ring.width, ring.height), Qt.rect(-4, -4, made.width + 8, made.height + 8))
            compare(ring.border.width, 2)
            compare(String(ring.border.color), String(Tokens.brand))
            compare(ring.radius, made.background.radius + 4)
        }

        // A focused button takes Space, Return and Enter alike: one press is one click, also while the key is
        // held and repeats (press, repeats, release). Return and Enter click as they go down, Space as it
        // comes up.
        function test_keys_data() {
            const rows = []
            for (const key of [{name: "Space", code: Qt.Key_Space, onPress: false},
                               {name: "Return", code: Qt.Key_Return, onPress: true},
                               {name: "Enter", code: Qt.Key_Enter, onPress: true}])
                for (const repeats of [0, 3])
                    rows.push({tag: key.name + (repeats ? " held" : ""), key: key.code, onPress: key.onPress,
                               repeats: repeats})
            return rows
        }

        function test_keys(data) {
            const made = button({text: "Go"})
            const clicks = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: \"clicked\" }", root)
            clicks.target = made
            made.forceActiveFocus(Qt.TabFocusReason)
            keyPress(data.key)
            compare(clicks.count, data.onPress ? 1 : 0, "clicks as the key goes down")
            for (let i = 0; i < data.repeats; ++i)
                nativeRig.pressKey(made.Window.window, data.key, true)
            compare(clicks.count, data.onPress ? 1 : 0, "clicks while it repeats")
            keyRelease(data.key)
            compare(clicks.count, 1, "clicks once the key is up")
        }

        function test_press_dims_only_the_background() {
            const made = button({text: "Go", primary: true})
            mousePress(made)
            compare(made.background.opacity, 0.78)
            compare(made.contentItem.opacity, 1)
            mouseRelease(made)
            compare(made.background.opacity, 1)
        }

        function test_size_rule_data() {
            return [
                {tag: "two letters", props: {text: "Go"}, width: 76},
                {tag: "padding 6 leaves the width rule", props: {text: "Go", padding: 6}, width: 76}
            ]
        }

        function test_size_rule(data) {
            const made = button(data.props)
            compare(made.implicitWidth, data.width)
            compare(made.implicitHeight, 38)
            const wide = button({text: "A considerably longer label than two letters"})
            compare(wide.implicitWidth, wide.contentItem.implicitWidth + 28)
        }

        function test_markup_in_a_button_is_text() {
            const made = button({text: "<b>x</b>"})
            compare(made.contentItem.textFormat, Text.PlainText)
        }

        function test_field_focus_border() {
            const field = createTemporaryObject(fieldComponent, root)
            compare(field.background.border.width, 1)
            compare(String(field.background.border.color), String(Tokens.border))
            field.forceActiveFocus()
            compare(field.background.border.width, 2)
            compare(String(field.background.border.color), String(Tokens.brand))
            root.forceActiveFocus()
            compare(field.background.border.width, 1)
            compare(field.implicitHeight, 40)
            compare(String(field.selectedTextColor), String(Tokens.onBrand))
        }
    }
}
