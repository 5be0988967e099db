import QtQuick

// A root component whose object is no window: the client must end with 2.
Item {
    Component.onCompleted: console.log("root made, not a window")
}
