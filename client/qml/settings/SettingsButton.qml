import QtQuick
import QtQuick.Layouts
import "../controls"

// A button of the settings page: never narrower than 120. Tabs, "检查更新", the appearance button and
// the footer buttons size by their label plus 28 (`labelRule`); the others by their label and padding,
// and the layout never squeezes them.
ActionButton {
    property bool labelRule: false

    implicitWidth: labelRule ? Math.max(120, implicitContentWidth + 28)
                             : Math.max(120, implicitContentWidth + leftPadding + rightPadding + 2)
    Layout.minimumWidth: labelRule ? 0 : implicitWidth
}
