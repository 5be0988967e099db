import QtQuick
import QtQuick.Layouts
import "../controls"

// The four creation modes, two to a row. A click sends `mode`; the selection follows the controller's
// `mode`. Modes change before a session and while it runs, never while it connects, stops or settles.
GridLayout {
    id: grid

    required property var page
    readonly property var s: page.s
    readonly property var modes: [
        {id: "subject_replacement", name: qsTranslate("ZolteUI", "主体替换"), icon: "◈"},
        {id: "virtual_tryon", name: qsTranslate("ZolteUI", "虚拟试衣"), icon: "◇"},
        {id: "background_replacement", name: qsTranslate("ZolteUI", "背景替换"), icon: "▧"},
        {id: "style_transfer", name: qsTranslate("ZolteUI", "风格迁移"), icon: "✦"}
    ]
    // What the modes allow without the guide; while a session runs the guide holds them disabled, drawn
    // as they are without it.
    readonly property bool modesUsable: s.busy !== true && s.referenceSwitchSubmitting !== true
                                        && (page.liveState === "idle" || page.liveState === "running")
    readonly property bool modesEnabled: !(page.tourOpen && page.liveState !== "idle") && modesUsable

    // The two columns as wide as their buttons while every name fits on one line; otherwise equal, and a
    // name takes two lines.
    property real oneLineWidth: 0
    property var columnWidths: [0, 0]
    // Until the grid has its width, the names count as fitting: wrapping them at no width would only make
    // the layout measure every height again.
    readonly property bool namesFit: width <= 0 || oneLineWidth <= width

    function measureNames() {
        const widest = [0, 0]
        for (let i = 0; i < modeRepeater.count; ++i) {
            const button = modeRepeater.itemAt(i)
            if (button)
                widest[i % 2] = Math.max(widest[i % 2], button.oneLineWidth)
        }
        columnWidths = widest
        oneLineWidth = widest[0] + columnSpacing + widest[1]
    }

    columns: 2
    columnSpacing: 8
    rowSpacing: page.tight ? 6 : 8

    Repeater {
        id: modeRepeater
        model: grid.modes

        ActionButton {
            id: modeButton

            required property var modelData
            required property int index
            // The width of the button with its name on one line.
            readonly property real oneLineWidth: Math.max(76, Math.ceil(nameMetrics.advanceWidth) + leftPadding + rightPadding + 2)

            text: modelData.icon + "  " + modelData.name
            padding: grid.page.tight ? 4 : 12
            // A name on two lines takes the height the padding would.
            topPadding: contentItem.lineCount > 1 ? 2 : padding
            bottomPadding: topPadding
            wraps: !grid.namesFit
            selected: grid.s.mode === modelData.id
            enabled: grid.modesEnabled
            looksEnabled: grid.modesUsable
            Layout.fillWidth: true
            // The column's measured one-line width, not the implicit one: the card is sized from the same
            // figures, so the two columns always fit it.
            Layout.preferredWidth: grid.namesFit ? grid.columnWidths[index % 2] : 1
            onOneLineWidthChanged: grid.measureNames()
            Component.onCompleted: grid.measureNames()

            TextMetrics {
                id: nameMetrics
                font: modeButton.font
                text: modeButton.text
            }
            Layout.preferredHeight: Math.max(grid.page.tight ? 32 : grid.page.compact ? 44 : 46,
                                             Math.ceil(contentItem.implicitHeight) + 8)
            onClicked: backend.action("mode", {mode: modelData.id})
        }
    }
}
