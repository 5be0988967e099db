import QtQuick

// A row whose visible buttons share its width equally; each button takes `share` as its width.
Row {
    readonly property real share: visibleChildren.length > 0
                                  ? (width - spacing * (visibleChildren.length - 1)) / visibleChildren.length : 0

    spacing: 10
}
