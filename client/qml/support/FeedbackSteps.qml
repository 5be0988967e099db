import QtQuick
import QtQuick.Layouts
import "../controls"

// The two steps of writing a ticket (describe, then verify), with the second lit while confirming.
RowLayout {
    id: steps

    required property bool confirming

    spacing: 8

    component StepDisc: Rectangle {
        property alias label: digit.text
        property color ink: Tokens.onBrand

        implicitWidth: 20
        implicitHeight: 20
        radius: 10

        Text {
            id: digit
            anchors.centerIn: parent
            font.family: Tokens.fontFamily
            font.pixelSize: 11
            color: parent.ink
        }
    }

    StepDisc {
        objectName: "feedbackStepOne"
        label: steps.confirming ? "✓" : "1"
        color: Tokens.brand
    }

    Caption {
        text: qsTranslate("ZolteUI", "填写问题")
        color: Tokens.brand
    }

    Rectangle {
        implicitWidth: 28
        implicitHeight: 1
        color: Tokens.border
    }

    StepDisc {
        objectName: "feedbackStepTwo"
        label: "2"
        color: steps.confirming ? Tokens.brand : Tokens.raised
        ink: steps.confirming ? Tokens.onBrand : Tokens.secondary
    }

    Caption {
        text: qsTranslate("ZolteUI", "核对提交")
        color: steps.confirming ? Tokens.brand : Tokens.secondary
    }

    Item {
        Layout.fillWidth: true
    }

    Caption {
        text: qsTranslate("ZolteUI", "回复在「我的反馈」查看")
        font.pixelSize: 11
    }
}
