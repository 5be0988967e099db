import QtQuick

// Where a key put the focus: a line round its control, outside it and a gap away, in the brand colour.
// Drawn apart from the control, it reads the same on a filled, chosen or hovered control as on a plain
// one, in either theme. A child of the control it rings.
Rectangle {
    objectName: "focusRing"
    // Whether the control has the focus a key gave it.
    property bool shown: parent && parent.visualFocus === true
    // The corner radius of what the ring goes round: its background's where it has one.
    property real innerRadius: parent && parent.background && parent.background.radius !== undefined
                               ? parent.background.radius : 0
    // How much of the control's width it goes round, from its left edge: all of it as a rule.
    property real coveredWidth: parent ? parent.width : 0
    // How far out of the control the ring's outer edge lies.
    property real reach: Tokens.focusReach

    x: -reach
    y: -reach
    width: coveredWidth + 2 * reach
    height: (parent ? parent.height : 0) + 2 * reach
    z: 100
    visible: shown
    radius: innerRadius > 0 ? innerRadius + reach : 0
    color: "transparent"
    border.width: Tokens.focusLine
    border.color: Tokens.brand
}
