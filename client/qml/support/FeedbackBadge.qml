import QtQuick
import "../controls"

// The status of a feedback ticket as a tinted label; an unknown status reads as pending.
Rectangle {
    id: badge

    property string status: "open"
    readonly property color tone: status === "processing" ? Tokens.brand
                                : status === "replied" ? Tokens.success
                                : status === "closed" ? Tokens.secondary
                                : Tokens.warning

    implicitWidth: label.implicitWidth + 20
    implicitHeight: 24
    radius: 12
    color: Qt.rgba(tone.r, tone.g, tone.b, 0.11)

    Text {
        id: label
        objectName: "feedbackBadgeText"
        anchors.centerIn: parent
        text: badge.status === "processing" ? qsTranslate("ZolteUI", "处理中")
            : badge.status === "replied" ? qsTranslate("ZolteUI", "已回复")
            : badge.status === "closed" ? qsTranslate("ZolteUI", "已关闭")
            : qsTranslate("ZolteUI", "待处理")
        font.family: Tokens.fontFamily
        font.pixelSize: 11
        color: badge.tone
    }
}
