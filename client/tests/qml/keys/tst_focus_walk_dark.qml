import QtQuick

// A keyboard user sees where the focus is, in the dark theme: Tab and Shift+Tab round every page, dialog
// and popup, and each stop shows that it has the focus (FocusWalkCase.qml).
Item {
    FocusWalkCase {
        name: "FocusWalkDark"
        dark: true
    }
}
