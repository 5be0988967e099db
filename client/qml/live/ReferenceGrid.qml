import QtQuick
import QtQuick.Layouts

// The four reference slots as a centred two-by-two block of square tiles; never taller than wide.
Item {
    id: grid

    required property var page
    readonly property int tileGap: 8
    readonly property real tileSide: Math.max(0, Math.min((width - tileGap) / 2, (height - tileGap) / 2))
    readonly property real gridLeft: (width - (2 * tileSide + tileGap)) / 2
    readonly property real gridTop: Math.max(0, (height - (2 * tileSide + tileGap)) / 2)
    readonly property bool hasError: !!page.s.referenceError && String(page.s.referenceError) !== ""

    objectName: "referenceImageGrid"
    Layout.minimumHeight: page.tight && hasError ? 104 : 136
    Layout.preferredHeight: width
    Layout.maximumHeight: width

    Repeater {
        model: 4

        ReferenceSlot {
            page: grid.page
            x: grid.gridLeft + (index % 2) * (grid.tileSide + grid.tileGap)
            y: grid.gridTop + Math.floor(index / 2) * (grid.tileSide + grid.tileGap)
            width: grid.tileSide
            height: grid.tileSide
        }
    }
}
