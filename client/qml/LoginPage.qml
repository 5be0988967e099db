import QtQuick

// Sign-in, registration and recovery. Placeholder until the sign-in page lands: it offers the page's
// interface to the main window and shows nothing.
Item {
    property bool compact: false

    objectName: "loginPage"
}
