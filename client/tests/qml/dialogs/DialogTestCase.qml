import QtQuick
import QtTest
import Zolte
import ZolteTest

// The tests of the dialog hub: `show` puts the hub in a window of the given size and opens the content the
// controller names; `item` finds a part of it by object name.
RigTestCase {
    id: testCase

    property var window: null
    readonly property var hub: window ? window.hub : null

    Component {
        id: windowComponent
        DialogWindow {}
    }

    // Opens `kind` (after writing the view keys of `state`) in a window of `width` × `height`.
    function show(kind, state, width, height) {
        window = createTemporaryObject(windowComponent, testCase,
                                       {width: width || 1280, height: height || 800})
        verify(window)
        const keys = state || {}
        for (const key in keys)
            backend.set(key, keys[key])
        backend.set("modal", kind)
        tryCompare(hub, "opened", true)
        settle(window)
        return hub
    }

    function item(name) {
        const found = findChild(hub.contentItem, name)
        verify(found, name + " exists")
        return found
    }

    function shown(name) {
        const found = item(name)
        return found.visible
    }

    // The texts of the visible buttons of a row, left to right.
    function buttonTexts(names) {
        return names.map(item).filter(button => button.visible).sort((a, b) => a.x - b.x).map(button => button.text)
    }

    // Visible wrapped texts under `root` that are given less height than their lines need (a layout that
    // missed a text's new height draws it over its neighbour).
    function squeezedTexts(root) {
        const squeezed = []
        const walk = function(node) {
            if (!node || !node.visible)
                return
            if (node.truncated !== undefined && node.wrapMode !== Text.NoWrap && node.height + 0.5 < node.implicitHeight)
                squeezed.push((node.objectName || "text") + ": " + node.text + " (" + node.height + " < " + node.implicitHeight + ")")
            for (let i = 0; i < node.children.length; ++i)
                walk(node.children[i])
        }
        walk(root)
        return squeezed
    }

    // The shown width of `text` as plain text in the font of `item`: markup would make it narrower.
    function plainWidth(item) {
        const probe = Qt.createQmlObject("import QtQuick; Text { textFormat: Text.PlainText }", testCase)
        probe.font = item.font
        probe.text = item.text
        const width = probe.contentWidth
        probe.destroy()
        return width
    }
}
