import QtQuick
import QtQuick.Layouts

// The camera error and low-resolution notice. Placeholder until the Live page lands: it offers the
// notice's interface to the pages that embed it and shows nothing.
ColumnLayout {
    property var state: backend.view

    visible: false
}
