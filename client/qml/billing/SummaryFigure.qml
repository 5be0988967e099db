import QtQuick
import QtQuick.Layouts
import "../controls"

// A figure of the order summary: "—" until a package is chosen, then a number with its unit. Its line is
// as high whichever of those it shows: a line takes the height of the fonts its characters are drawn in,
// and a unit in Chinese, Japanese or Korean script is drawn in a taller one than the dash.
Heading {
    id: figure

    readonly property real steadyHeight: Math.max(implicitHeight, sample.implicitHeight)

    textFormat: Text.PlainText
    verticalAlignment: Text.AlignVCenter
    Layout.minimumHeight: steadyHeight
    Layout.preferredHeight: steadyHeight

    // A line holding every script the figure may show, measured in the figure's font; never shown.
    Text {
        id: sample
        visible: false
        text: "—0Ag积あ가"
        textFormat: Text.PlainText
        font: figure.font
    }
}
