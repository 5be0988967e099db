import QtQuick
import QtQuick.Controls
import "wholeLines.js" as WholeLines
import "buttonKeys.js" as ButtonKeys

// The push button of every page: plain, `primary` (brand fill), `quiet` (no frame at rest) or
// `selected` (the current one of several alternatives). `highlighted` draws the attention outline. The
// focus a key gave shows as a ring round it; Space, Return and Enter press it.
Button {
    id: control

    property bool primary: false
    property bool quiet: false
    property bool selected: false
    // The label takes more lines where the width the layout gives is too small, instead of eliding.
    property bool wraps: false
    // Whether the button is drawn as usable: as a rule whether it is enabled. A button held disabled only
    // while the guide points at it is drawn as it is without the guide.
    property bool looksEnabled: enabled
    // The width of the one-pixel border: wider where a page draws the control scaled down, so that the
    // border stays a whole pixel of the screen and is not lost between two.
    property real lineWidth: 1

    implicitWidth: Math.max(76, implicitContentWidth + 28)
    implicitHeight: Math.max(38, wraps ? Math.ceil(contentItem.implicitHeight) + 8 : 0)
    padding: 12
    // A label on more lines needs the height its padding would take.
    topPadding: wraps ? 4 : padding
    bottomPadding: wraps ? 4 : padding
    hoverEnabled: true
    font.family: Tokens.fontFamily
    font.pixelSize: Tokens.labelSize
    Accessible.name: text
    Keys.onPressed: function(event) { ButtonKeys.pressed(control, event) }
    Keys.onReleased: function(event) { ButtonKeys.released(control, event) }

    background: Rectangle {
        radius: 10
        opacity: control.down ? 0.78 : 1
        color: !control.looksEnabled ? Tokens.raised
             : control.primary ? Tokens.brand
             : control.selected ? Tokens.soft
             : control.hovered ? Tokens.raised
             : control.quiet ? "transparent"
             : Tokens.surface
        border.width: control.highlighted ? 2 : control.lineWidth
        border.color: control.highlighted ? Tokens.danger
                    : control.primary || control.quiet || control.selected ? "transparent"
                    : Tokens.border
    }

    FocusRing {}

    contentItem: Text {
        // A label on more lines breaks where its language allows, never inside a word of katakana.
        text: control.wraps ? WholeLines.unbroken(control.text) : control.text
        font: control.font
        // Button texts may carry controller data (the account name): never interpreted as markup.
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: control.wraps ? Text.WordWrap : Text.NoWrap
        elide: control.wraps ? Text.ElideNone : Text.ElideRight
        color: !control.looksEnabled ? Tokens.secondary
             : control.primary ? (Tokens.dark ? "#191326" : "#FFFFFF")
             : control.selected ? Tokens.brand
             : Tokens.text
    }
}
