import QtQuick

// A small tab-focusable item.
Rectangle {
    width: 40
    height: 30
    activeFocusOnTab: true
    color: activeFocus ? "#356BFA" : "#8899aa"
}
