import QtQuick
import "../controls"

// A link to a legal document inside the registration consent row; the controller opens the document in
// the dialog.
ActionButton {
    property string documentKey

    quiet: true
    selected: true
    padding: 2
    implicitWidth: Math.max(60, implicitContentWidth + 8)
    implicitHeight: 32
    font.underline: hovered
    onClicked: backend.action("legal", {key: documentKey})
}
