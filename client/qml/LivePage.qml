import QtQuick
import QtQuick.Layouts

// The live page. Placeholder until the live page lands: the regions the guide highlights, the guide
// button and the top-up button, with the page's interface to the main window.
Item {
    id: page

    property bool compact: false
    // While the guide or anything modal is open the native video views stay inactive.
    property bool tourOpen: false
    property bool modalOpen: false

    signal guideRequested()
    signal rechargeRequested()

    // The item the guide highlights for a step; a step that is not exactly 0, 1 or 2 is the start button.
    function guideTargetItem(step) {
        if (step === 0)
            return cameraControls
        if (step === 1)
            return modeGrid
        if (step === 2)
            return referenceGrid
        return startButton
    }

    objectName: "liveWorkspace"

    RowLayout {
        anchors.fill: parent
        spacing: page.compact ? 12 : 20

        Card {
            objectName: "liveVideoArea"
            color: "#101826"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        ColumnLayout {
            spacing: page.compact ? 8 : 12
            Layout.preferredWidth: page.compact ? 300 : 360
            Layout.fillWidth: false
            Layout.fillHeight: true

            Card {
                id: cameraControls
                objectName: "cameraControlsCard"
                Layout.fillWidth: true
                Layout.preferredHeight: 96
            }

            Card {
                id: modeGrid
                objectName: "liveModeGrid"
                Layout.fillWidth: true
                Layout.preferredHeight: 120

                ActionButton {
                    objectName: "guideHelp"
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 10
                    implicitHeight: 30
                    padding: 6
                    text: qsTranslate("ZolteUI", "使用指引")
                    onClicked: page.guideRequested()
                }
            }

            Card {
                id: referenceGrid
                objectName: "liveReferenceGrid"
                Layout.fillWidth: true
                Layout.fillHeight: true
            }

            ActionButton {
                objectName: "balanceRechargeButton"
                primary: true
                text: page.compact ? qsTranslate("ZolteUI", "充值") : qsTranslate("ZolteUI", "充值积分")
                Accessible.name: qsTranslate("ZolteUI", "充值积分")
                Layout.alignment: Qt.AlignRight
                onClicked: page.rechargeRequested()
            }

            ActionButton {
                id: startButton
                objectName: "liveStartButton"
                primary: true
                enabled: !page.tourOpen
                implicitHeight: 48
                text: qsTranslate("ZolteUI", "开始 AI 创作")
                Layout.fillWidth: true
            }
        }
    }
}
