import QtQuick
import QtQuick.Layouts
import "../controls"

// Where other applications find the AI picture; nothing here changes anything.
ColumnLayout {
    id: section

    property Item page
    readonly property var s: page.s

    spacing: 20

    RowLayout {
        Layout.fillWidth: true

        Heading {
            text: qsTranslate("ZolteUI", "设备系列")
            font.pixelSize: 14
            Layout.fillWidth: true
        }

        Heading {
            text: "Zolte Camera"
            font.pixelSize: 18
            color: Tokens.brand
        }
    }

    RowLayout {
        Layout.fillWidth: true

        Heading {
            text: qsTranslate("ZolteUI", "当前 AI 状态")
            font.pixelSize: 14
            Layout.fillWidth: true
        }

        Caption {
            text: section.s.liveState === "running" ? qsTranslate("ZolteUI", "正在运行")
                : section.s.liveState === "idle" ? qsTranslate("ZolteUI", "尚未运行")
                : qsTranslate("ZolteUI", "正在处理会话")
        }
    }

    Card {
        readonly property int extraHeight: section.page.compact ? 28 : 36

        color: Tokens.raised
        border.color: "transparent"
        Layout.fillWidth: true
        Layout.preferredHeight: cameraHelpContent.implicitHeight + extraHeight
        Layout.minimumHeight: cameraHelpContent.implicitHeight + extraHeight

        ColumnLayout {
            id: cameraHelpContent

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: section.page.compact ? 14 : 18
            spacing: section.page.compact ? 8 : 10

            Heading {
                text: "Windows 11"
                font.pixelSize: 14
            }

            Caption {
                text: qsTranslate("ZolteUI", "优先选择 Zolte Camera win11版。")
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                Layout.fillWidth: true
            }

            Heading {
                text: qsTranslate("ZolteUI", "原有摄像头")
                font.pixelSize: 14
            }

            Caption {
                text: qsTranslate("ZolteUI", "其他系统或需要兼容时，选择原有的 Zolte 摄像头，名称保持不变。")
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                Layout.fillWidth: true
            }

            Caption {
                text: qsTranslate("ZolteUI", "Windows 11 可能同时显示两种输出接口，选择其中一个即可；系统可能在设备名称后附加说明。")
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                Layout.fillWidth: true
            }
        }
    }
}
