import QtQuick
import QtQuick.Layouts
import "../controls"

// The left column of the sign-in page: the product, what it does, and its three main features.
Rectangle {
    id: panel

    property bool compact: false

    radius: 16
    color: Tokens.soft
    border.color: Tokens.border

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: panel.compact ? 20 : 32
        spacing: panel.compact ? 6 : 10

        Image {
            objectName: "brandLogo"
            source: "qrc:/assets/zolte-ui.png"
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
        }

        Heading {
            text: "Zolte"
            color: Tokens.brand
            font.pixelSize: panel.compact ? 24 : 28
            Layout.topMargin: 8
            Layout.fillWidth: true
        }

        Caption {
            text: qsTranslate("ZolteUI", "实时 AI 影像工作台")
            font.pixelSize: 14
            Layout.fillWidth: true
        }

        Item {
            Layout.fillHeight: true
        }

        Heading {
            text: qsTranslate("ZolteUI", "把 AI 影像，\n带进直播")
            font.pixelSize: panel.compact ? 22 : 28
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            Layout.fillWidth: true
        }

        Text {
            text: qsTranslate("ZolteUI", "连接摄像头、选择参考形象，\n在工作台预览并生成实时 AI 画面。")
            color: Tokens.secondary
            font.family: Tokens.fontFamily
            font.pixelSize: panel.compact ? 12 : 14
            lineHeight: 1.4
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }

        ColumnLayout {
            spacing: panel.compact ? 10 : 16
            Layout.topMargin: panel.compact ? 8 : 14
            Layout.fillWidth: true

            Repeater {
                model: [
                    {title: qsTranslate("ZolteUI", "摄像头输入"), detail: qsTranslate("ZolteUI", "查看本地画面与设备状态")},
                    {title: qsTranslate("ZolteUI", "参考形象"), detail: qsTranslate("ZolteUI", "选择参考图片，准备创作形象")},
                    {title: qsTranslate("ZolteUI", "实时画面"), detail: qsTranslate("ZolteUI", "查看 AI 输出与运行状态")}
                ]

                ColumnLayout {
                    required property var modelData

                    spacing: 4
                    Layout.fillWidth: true

                    Heading {
                        text: modelData.title
                        font.pixelSize: 14
                        Layout.fillWidth: true
                    }

                    Caption {
                        visible: !panel.compact
                        text: modelData.detail
                        Layout.fillWidth: true
                    }
                }
            }
        }

        Item {
            Layout.fillHeight: true
        }

        Caption {
            text: qsTranslate("ZolteUI", "Zolte · 实时影像创作")
            font.pixelSize: 11
            Layout.fillWidth: true
        }
    }
}
