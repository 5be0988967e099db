import QtQuick
import "../controls"

// A price that no longer holds, struck through. The strike is drawn here, not by the font: the font's
// own line is as thin as a pixel, and where the page draws the price scaled down (`drawnScale`) it
// becomes thinner, falls between two rows of pixels and is not drawn at all, so the old price reads as a
// second price. This one stays at least one pixel thick at any scale.
Caption {
    id: price

    // The scale the page draws the price at.
    property real drawnScale: 1
    // The interface's checks find the texts meant to be struck through by this.
    readonly property bool struck: true

    FontMetrics {
        id: metrics
        font: price.font
    }

    BlendedLine {
        readonly property real paintedWidth: Math.min(price.contentWidth, price.width)

        visible: price.text !== ""
        x: price.effectiveHorizontalAlignment === Text.AlignRight ? price.width - paintedWidth
         : price.effectiveHorizontalAlignment === Text.AlignHCenter ? (price.width - paintedWidth) / 2
         : 0
        width: paintedWidth
        height: Math.max(metrics.lineWidth, 1 / Math.max(0.01, price.drawnScale))
        y: price.baselineOffset - metrics.strikeOutPosition - height / 2
        ink: price.color
    }
}
