import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"
import "liveFigures.js" as Figures
import "../controls/wholeLines.js" as WholeLines

// Two equally high cards: the session time (or the connection state until the first AI frame) and the
// charge of the current or last session. Hovering the time explains what it measures.
RowLayout {
    id: row

    required property var page
    required property int cardPadding
    required property int cardMinimumHeight
    required property int contentMargins
    required property int valueSize
    readonly property var s: page.s
    readonly property real cardHeight: Math.max(cardMinimumHeight, Math.max(elapsedCardContent.implicitHeight,
                                                                            settlementCardContent.implicitHeight)
                                                                   + cardPadding)
    readonly property string elapsedShown: Figures.isSet(s.elapsed) ? page.elapsedTime() : "—"

    objectName: "sessionStatsRow"
    spacing: 8

    Rectangle {
        id: elapsedCard
        objectName: "elapsedCard"
        radius: 10
        color: Tokens.raised
        border.color: Tokens.border
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.minimumHeight: row.cardHeight
        Layout.preferredHeight: row.cardHeight

        HoverHandler {
            id: elapsedHover
        }

        ColumnLayout {
            id: elapsedCardContent
            anchors.fill: parent
            anchors.margins: row.contentMargins
            spacing: 1

            Caption {
                text: row.page.waitingForFrame ? qsTranslate("ZolteUI", "连接状态") : qsTranslate("ZolteUI", "本次时长")
                Layout.fillWidth: true
            }

            RowLayout {
                visible: row.page.waitingForFrame
                spacing: 5
                Layout.fillWidth: true

                BusyIndicator {
                    implicitWidth: 14
                    implicitHeight: 14
                    padding: 0
                    running: visible && row.page.visible
                    palette.dark: Tokens.brand
                    Accessible.ignored: true
                }

                Heading {
                    objectName: "sessionConnectionValue"
                    text: qsTranslate("ZolteUI", "正在准备 AI 画面…")
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Layout.fillWidth: true
                }
            }

            Heading {
                objectName: "sessionElapsedValue"
                visible: !row.page.waitingForFrame
                text: row.elapsedShown
                font.pixelSize: row.valueSize
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTranslate("ZolteUI", "本次时长 ") + text
                Layout.fillWidth: true
            }
        }
    }

    Rectangle {
        objectName: "settlementCard"
        radius: 10
        color: Tokens.raised
        border.color: Tokens.border
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.minimumHeight: row.cardHeight
        Layout.preferredHeight: row.cardHeight

        ColumnLayout {
            id: settlementCardContent
            anchors.fill: parent
            anchors.margins: row.contentMargins
            spacing: 1

            Caption {
                text: qsTranslate("ZolteUI", "本次结算")
                Layout.fillWidth: true
            }

            Heading {
                objectName: "sessionBilledValue"
                text: WholeLines.unbroken(row.page.settlementValue())
                font.pixelSize: row.valueSize
                // One line: where the charge and its unit are wider than the tile, the type gets smaller.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                elide: Text.ElideNone
                color: row.page.liveState === "stopping" || row.page.liveState === "settling" ? Tokens.warning
                     : row.page.billedKnown && row.page.liveState === "idle" ? Tokens.text
                     : Tokens.secondary
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTranslate("ZolteUI", "本次结算 ") + row.page.settlementValue()
                Layout.fillWidth: true
            }
        }
    }

    ToolTip {
        objectName: "elapsedRoundedHint"
        x: 0
        y: -height - 8
        width: Math.min(280, row.width)
        delay: 350
        timeout: -1
        leftPadding: 12
        rightPadding: 12
        topPadding: 8
        bottomPadding: 8
        visible: row.page.visible && !row.page.waitingForFrame && row.s.loggedIn === true
                 && (!row.s.modal || String(row.s.modal) === "") && row.s.nativeDialogOpen !== true
                 && elapsedHover.hovered
        contentItem: Text {
            text: qsTranslate("ZolteUI", "从首帧显示到停止的时长，扣费以服务端结算为准")
            wrapMode: Text.Wrap
            color: Tokens.text
            font.family: Tokens.fontFamily
            font.pixelSize: 13
        }
        background: Rectangle {
            radius: 12
            color: Tokens.surface
            border.color: Tokens.border
        }
    }
}
