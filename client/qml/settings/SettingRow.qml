import QtQuick
import QtQuick.Layouts
import "../controls"

// A row of the settings page: a title over a detail line taking the free width at the left, the row's
// control (declared inside the row) at the right.
RowLayout {
    id: row

    readonly property alias heading: headingText
    readonly property alias detail: detailText

    Layout.fillWidth: true

    ColumnLayout {
        spacing: 4
        Layout.fillWidth: true

        Heading {
            id: headingText
            font.pixelSize: 14
            Layout.fillWidth: true
        }

        Caption {
            id: detailText
            Layout.fillWidth: true
        }
    }
}
