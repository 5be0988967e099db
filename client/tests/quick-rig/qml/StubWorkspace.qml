import QtQuick

// A live page stand-in for the guide overlay: four target items at places the test chooses, found by
// `guideTargetItem` like the live page does (strict comparison; anything else is the last target).
Item {
    id: workspace

    property rect camera: Qt.rect(40, 40, 200, 100)
    property rect modes: Qt.rect(40, 160, 200, 100)
    property rect references: Qt.rect(40, 280, 200, 100)
    property rect start: Qt.rect(40, 400, 200, 40)
    property bool hasTargets: true
    readonly property var targets: [cameraCard, modeGrid, referenceGrid, startButton]

    function guideTargetItem(step) {
        if (!hasTargets)
            return null
        if (step === 0)
            return cameraCard
        if (step === 1)
            return modeGrid
        if (step === 2)
            return referenceGrid
        return startButton
    }

    Rectangle {
        id: cameraCard
        objectName: "stubCamera"
        x: workspace.camera.x; y: workspace.camera.y
        width: workspace.camera.width; height: workspace.camera.height
        color: "#cfd8e8"

        // Counts clicks that reach the camera card through the guide's hole.
        property int clicks: 0
        MouseArea { anchors.fill: parent; onClicked: cameraCard.clicks += 1 }

        FocusTarget { objectName: "stubCameraFirst"; x: 10; y: 10 }
        FocusTarget { objectName: "stubCameraHidden"; x: 60; y: 10; visible: false }
        FocusTarget { objectName: "stubCameraDisabled"; x: 110; y: 10; enabled: false }
        Item {
            x: 10; y: 50; width: 100; height: 40
            FocusTarget { objectName: "stubCameraNested"; x: 0; y: 0 }
        }
    }

    Rectangle {
        id: modeGrid
        objectName: "stubModes"
        x: workspace.modes.x; y: workspace.modes.y
        width: workspace.modes.width; height: workspace.modes.height
        color: "#cfd8e8"

        FocusTarget { objectName: "stubModeButton"; x: 10; y: 10 }
    }

    Rectangle {
        id: referenceGrid
        objectName: "stubReferences"
        x: workspace.references.x; y: workspace.references.y
        width: workspace.references.width; height: workspace.references.height
        color: "#cfd8e8"
    }

    Rectangle {
        id: startButton
        objectName: "stubStart"
        x: workspace.start.x; y: workspace.start.y
        width: workspace.start.width; height: workspace.start.height
        color: "#356BFA"

        FocusTarget { objectName: "stubStartButton"; anchors.fill: parent }

        // Counts clicks that reach the start button through the guide's hole.
        property int clicks: 0
        MouseArea { anchors.fill: parent; onClicked: startButton.clicks += 1 }
    }
}
