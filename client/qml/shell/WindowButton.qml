import QtQuick
import QtQuick.Controls
import "../controls"
import "../controls/buttonKeys.js" as ButtonKeys

// A title-bar window button: "minimize", "maximize" (the restore glyph while `maximized`) or "close".
Button {
    id: control

    property string kind: "minimize"
    property bool maximized: false
    readonly property color ink: kind === "close" && (hovered || down) ? "#FFFFFF" : Tokens.text
    readonly property string name: kind === "close" ? qsTranslate("ZolteUI", "关闭")
                                 : kind === "minimize" ? qsTranslate("ZolteUI", "最小化")
                                 : maximized ? qsTranslate("ZolteUI", "还原")
                                 : qsTranslate("ZolteUI", "最大化")

    implicitWidth: 40
    implicitHeight: 32
    padding: 0
    hoverEnabled: true
    Accessible.name: name
    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: name
    Keys.onPressed: function(event) { ButtonKeys.pressed(control, event) }
    Keys.onReleased: function(event) { ButtonKeys.released(control, event) }

    background: Rectangle {
        radius: 6
        color: control.kind === "close" && control.down ? "#A82133"
             : control.kind === "close" && control.hovered ? "#C42B3C"
             : control.down ? Tokens.soft
             : control.hovered ? Tokens.raised
             : "transparent"
    }

    FocusRing {}

    contentItem: Item {
        Rectangle {
            visible: control.kind === "minimize"
            anchors.centerIn: parent
            width: 10
            height: 1
            color: control.ink
        }

        Item {
            visible: control.kind !== "minimize"
            anchors.centerIn: parent
            width: 12
            height: 12

            Rectangle {
                visible: control.kind === "maximize" && !control.maximized
                x: 1
                y: 1
                width: 10
                height: 10
                color: "transparent"
                border.color: control.ink
            }

            Item {
                visible: control.kind === "maximize" && control.maximized
                anchors.fill: parent

                Rectangle {
                    x: 0
                    y: 3
                    width: 9
                    height: 9
                    color: "transparent"
                    border.color: control.ink
                }
                Rectangle { x: 3; y: 0; width: 9; height: 1; color: control.ink }
                Rectangle { x: 11; y: 0; width: 1; height: 9; color: control.ink }
                Rectangle { x: 9; y: 8; width: 3; height: 1; color: control.ink }
            }

            Repeater {
                model: control.kind === "close" ? [45, -45] : []
                Rectangle {
                    required property int modelData
                    anchors.centerIn: parent
                    width: 13
                    height: 1
                    rotation: modelData
                    antialiasing: true
                    color: control.ink
                }
            }
        }
    }
}
