import QtQuick

// A button at least `minimumWidth` wide that grows to fit its label: ceil(label width) + left and right
// padding + 2. Its layout never makes it narrower than that.
ActionButton {
    property real minimumWidth: 76
    readonly property real contentFit: Math.ceil(contentItem.implicitWidth) + leftPadding + rightPadding + 2

    implicitWidth: Math.max(minimumWidth, contentFit)
}
