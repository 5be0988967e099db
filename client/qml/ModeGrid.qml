import QtQuick
import QtQuick.Layouts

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
    readonly property bool modesEnabled: !(page.tourOpen && page.liveState !== "idle") && s.busy !== true
                                         && s.referenceSwitchSubmitting !== true
                                         && (page.liveState === "idle" || page.liveState === "running")

    columns: 2
    columnSpacing: 8
    rowSpacing: page.tight ? 6 : 8

    Repeater {
        model: grid.modes

        ActionButton {
            required property var modelData

            text: modelData.icon + "  " + modelData.name
            padding: grid.page.tight ? 4 : 12
            topPadding: 2
            bottomPadding: 2
            wraps: true
            selected: grid.s.mode === modelData.id
            enabled: grid.modesEnabled
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: Math.max(grid.page.tight ? 32 : grid.page.compact ? 44 : 46,
                                             Math.ceil(contentItem.implicitHeight) + 8)
            onClicked: backend.action("mode", {mode: modelData.id})
        }
    }
}
