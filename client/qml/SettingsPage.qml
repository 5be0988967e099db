import QtQuick
import QtQuick.Layouts

// Settings by category. Placeholder until the settings page lands: the category tabs and "go live".
Item {
    id: page

    property bool compact: false
    // 0 camera, 1 virtual camera, 2 account and security, 3 about and updates.
    property int category: 0

    signal goLive()

    objectName: "settingsPage"

    ColumnLayout {
        anchors.fill: parent
        spacing: 12

        RowLayout {
            spacing: 6
            Layout.fillWidth: true

            Repeater {
                model: [qsTranslate("ZolteUI", "摄像头"), qsTranslate("ZolteUI", "虚拟摄像头"),
                        qsTranslate("ZolteUI", "账户与安全"), qsTranslate("ZolteUI", "关于与更新")]

                ActionButton {
                    required property string modelData
                    required property int index
                    objectName: "settingsCategory" + index
                    quiet: true
                    selected: page.category === index
                    implicitHeight: 36
                    text: modelData
                    onClicked: page.category = index
                }
            }

            Item {
                Layout.fillWidth: true
            }

            ActionButton {
                objectName: "settingsGoLive"
                visible: page.category < 2
                implicitHeight: 34
                text: qsTranslate("ZolteUI", "前往直播")
                onClicked: page.goLive()
            }
        }

        Card {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
