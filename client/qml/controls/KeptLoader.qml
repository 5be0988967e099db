import QtQuick

// Builds its content the first time `wanted` holds (or `active` is set) and keeps it from then on, so what
// is never shown costs nothing and what was shown keeps its state while hidden. Loads synchronously: the
// item exists as soon as it is wanted. Content named by `document` is a file loaded by URL, so neither it
// nor the types it uses load with the window; give it resolved (Qt.resolvedUrl), as a relative URL would
// be taken relative to this file.
Loader {
    property bool wanted: false
    property url document

    // What the document's item starts with, asked for when it is built (Qt.binding keeps a value bound).
    function initialProperties() {
        return {}
    }

    active: false
    onWantedChanged: if (wanted) active = true
    onActiveChanged: {
        if (active && !item && document.toString() !== "")
            setSource(document, initialProperties())
    }
    Component.onCompleted: if (wanted) active = true
}
