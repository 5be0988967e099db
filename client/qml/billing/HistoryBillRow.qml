import QtQuick
import QtQuick.Layouts
import "../controls"
import "billing.js" as Billing

// One credit entry of the history list: what happened and why, when and which entry, and the points.
Item {
    id: line

    required property Item history
    required property var row
    readonly property string entryKind: Billing.text(row.kind)
    readonly property var fallbackTitles: ({
        "credit": qsTranslate("ZolteUI", "充值到账"),
        "consume": qsTranslate("ZolteUI", "AI 实际消耗"),
        "reserve": qsTranslate("ZolteUI", "会话预留（非扣费）"),
        "release": qsTranslate("ZolteUI", "未用预留退回"),
        "expire": qsTranslate("ZolteUI", "积分到期"),
        "refund": qsTranslate("ZolteUI", "退款")
    })

    function orFallback(value, fallback) {
        const text = Billing.text(value)
        return text !== "" ? text : fallback
    }

    objectName: "historyRow"

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Tokens.border
    }

    RowLayout {
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 12

        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            Layout.minimumWidth: 0

            Heading {
                objectName: "historyRowTitle"
                text: line.orFallback(line.row.display_title,
                                      line.fallbackTitles.hasOwnProperty(line.entryKind)
                                      ? line.fallbackTitles[line.entryKind] : qsTranslate("ZolteUI", "积分变动"))
                textFormat: Text.PlainText
                font.pixelSize: 14
                Layout.fillWidth: true
            }

            Caption {
                objectName: "historyRowReason"
                text: line.orFallback(line.row.display_reason, qsTranslate("ZolteUI", "明细说明待同步"))
                textFormat: Text.PlainText
                Layout.fillWidth: true
            }

            Caption {
                objectName: "historyRowMeta"
                text: line.history.stamp(line.row.created_at) + "   " + qsTranslate("ZolteUI", "明细 #")
                      + line.orFallback(line.row.id, "—")
                textFormat: Text.PlainText
                font.pixelSize: 11
                Layout.fillWidth: true
            }
        }

        Caption {
            objectName: "historyRowPoints"
            text: line.orFallback(line.row.display_points, qsTranslate("ZolteUI", "待核对"))
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: line.entryKind === "consume" ? Tokens.text : Tokens.secondary
        }
    }
}
