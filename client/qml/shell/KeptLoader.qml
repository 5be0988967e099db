import QtQuick

// Builds its component the first time `wanted` holds and keeps it from then on, so what is never shown
// costs nothing and what was shown keeps its state while hidden. Loads synchronously: the item exists as
// soon as `wanted` turned true.
Loader {
    property bool wanted: false

    active: false
    onWantedChanged: if (wanted) active = true
    Component.onCompleted: if (wanted) active = true
}
