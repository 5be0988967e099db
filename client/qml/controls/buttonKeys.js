.pragma library

// A focused button takes Return and Enter as it takes Space, as push buttons do on Windows: Return and
// Enter press it as they go down, Space as it comes up. A held key presses once: its repeats are taken
// and do nothing.

function isPressKey(key) {
    return key === Qt.Key_Return || key === Qt.Key_Enter || key === Qt.Key_Space
}

// For the button's Keys.onPressed.
function pressed(button, event) {
    if (!isPressKey(event.key))
        return
    if (event.isAutoRepeat) {
        event.accepted = true
        return
    }
    if (event.key === Qt.Key_Space)
        return
    event.accepted = true
    if (button.checkable) {
        button.toggle()
        button.toggled()
    }
    button.clicked()
}

// For the button's Keys.onReleased.
function released(button, event) {
    if (isPressKey(event.key) && event.isAutoRepeat)
        event.accepted = true
}
