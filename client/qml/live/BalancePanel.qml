import QtQuick
import QtQuick.Layouts
import "../controls"
import "../controls/wholeLines.js" as WholeLines
import "liveFigures.js" as Figures

// The account's points with their purchased and bonus split, the top-up button, and what the balance
// buys. The amount keeps its nominal size while it fits and shrinks in proportion down to 18 pixels;
// where it does not fit beside the button even then, the button goes under it, so the figure and its
// unit stay on one line.
Rectangle {
    id: panel

    required property var page
    required property int extraHeight
    required property int columnMargins
    required property int amountSize
    readonly property var s: page.s
    readonly property bool stale: s.walletStale === true
    readonly property real paidShare: share(s.accountPaid)
    readonly property real giftShare: share(s.accountGift)
    readonly property string notice: s.liveBalanceNotice ? String(s.liveBalanceNotice) : ""
    // No balance is known and the last read failed: the error stands in the amount's place, whole on a
    // row of its own, and the breakdown line does not repeat it.
    readonly property bool unavailable: !page.accountReady && stale

    // The part of the total that `value` makes, 0 … 1; 0 unless the split is known and there are points.
    function share(value) {
        if (!page.compositionKnown || !(page.accountTotal > 0))
            return 0
        return Math.max(0, Math.min(1, Number(value) / page.accountTotal)) || 0
    }

    function breakdownText() {
        if (!page.accountReady)
            return qsTranslate("ZolteUI", "余额同步中")
        if (page.compositionKnown)
            return qsTranslate("ZolteUI", "实付 %1 积分", "", Figures.wholePoints(s.accountPaid)).arg(page.points(s.accountPaid))
                   + " · "
                   + qsTranslate("ZolteUI", "赠送 %1 积分", "", Figures.wholePoints(s.accountGift)).arg(page.points(s.accountGift))
        return qsTranslate("ZolteUI", "实付 / 赠送构成待同步")
    }

    function estimateText() {
        // The controller's notice for a failed read repeats the breakdown line's error.
        if (notice !== "" && !unavailable)
            return notice
        if (page.accountReady)
            return qsTranslate("ZolteUI", "预计可用 ") + page.estimatedTime()
                   + (stale ? qsTranslate("ZolteUI", " · 待同步") : "")
        return qsTranslate("ZolteUI", "预计时长待同步")
    }

    signal rechargeRequested()

    objectName: "balanceSummary"
    radius: 12
    color: Tokens.soft
    Layout.minimumHeight: balanceColumn.implicitHeight + extraHeight
    Layout.preferredHeight: balanceColumn.implicitHeight + extraHeight

    ColumnLayout {
        id: balanceColumn
        objectName: "balanceColumn"
        anchors.fill: parent
        anchors.margins: panel.columnMargins
        spacing: panel.page.balanceDense ? 2 : 3

        Caption {
            text: qsTranslate("ZolteUI", "账户积分")
        }

        GridLayout {
            id: rechargeRow
            objectName: "accountRechargeRow"
            readonly property real spacing: 8
            // The amount at its smallest size fits beside the button; an error has the row's width.
            readonly property bool amountBeside: !panel.unavailable && Math.ceil(accountMetrics.advanceWidth * 18 / panel.amountSize)
                                                 + rechargeBalance.implicitWidth + 2 * spacing <= balanceColumn.width
            columns: amountBeside ? 3 : 1
            columnSpacing: spacing
            rowSpacing: panel.page.balanceDense ? 2 : 3
            Layout.fillWidth: true

            Caption {
                objectName: "accountPointsUnavailable"
                visible: panel.unavailable
                text: WholeLines.unbroken(qsTranslate("ZolteUI", "余额暂不可用，请稍后刷新"))
                textFormat: Text.PlainText
                color: Tokens.warning
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTranslate("ZolteUI", "账户积分 ") + qsTranslate("ZolteUI", "余额暂不可用，请稍后刷新")
                Layout.fillWidth: true
            }

            Heading {
                id: balanceAmount
                objectName: "accountPoints"
                visible: !panel.unavailable
                // The column's width, not the row's: the row's own width follows this maximum.
                readonly property real maximumWidth: !rechargeRow.amountBeside ? balanceColumn.width
                    : Math.max(0, balanceColumn.width - rechargeBalance.implicitWidth - 2 * rechargeRow.spacing)
                text: panel.page.accountReady ? panel.page.credits(panel.page.accountTotal) : "—"
                textFormat: Text.PlainText
                font.pixelSize: Math.floor(Math.max(18, Math.min(panel.amountSize,
                                                                 panel.amountSize * width / Math.max(1, accountMetrics.advanceWidth))))
                // Breaks, between the figure and its unit, only where even the whole row is too narrow.
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTranslate("ZolteUI", "账户积分 ") + text
                Layout.fillWidth: false
                Layout.minimumWidth: 0
                Layout.maximumWidth: maximumWidth
                Layout.preferredWidth: Math.min(Math.ceil(accountMetrics.advanceWidth), maximumWidth)

                TextMetrics {
                    id: accountMetrics
                    font.family: Tokens.fontFamily
                    font.weight: Font.DemiBold
                    font.pixelSize: panel.amountSize
                    text: balanceAmount.text
                }
            }

            FittedButton {
                id: rechargeBalance
                objectName: "balanceRechargeButton"
                primary: true
                // The short label also where the long one would push the amount onto a second line even
                // at its smallest size.
                readonly property bool longLabelFits: accountMetrics.advanceWidth * 18 / panel.amountSize
                                                      + 2 * rechargeRow.spacing + Math.ceil(longLabelMetrics.advanceWidth)
                                                      + leftPadding + rightPadding + 2 <= balanceColumn.width
                text: panel.page.compact || !longLabelFits ? qsTranslate("ZolteUI", "充值")
                                                           : qsTranslate("ZolteUI", "充值积分")
                Accessible.name: qsTranslate("ZolteUI", "充值积分")
                minimumWidth: panel.page.compact ? 72 : 88
                implicitHeight: panel.page.compact ? 30 : 32
                Layout.minimumWidth: implicitWidth
                Layout.maximumWidth: implicitWidth
                onClicked: panel.rechargeRequested()

                TextMetrics {
                    id: longLabelMetrics
                    font: rechargeBalance.font
                    text: qsTranslate("ZolteUI", "充值积分")
                }
            }

            Item {
                visible: rechargeRow.amountBeside
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.preferredWidth: 0
            }
        }

        Caption {
            objectName: "accountBreakdown"
            visible: !panel.unavailable
            text: WholeLines.unbroken(panel.breakdownText())
            textFormat: Text.PlainText
            color: panel.stale ? Tokens.warning : Tokens.secondary
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            Layout.fillWidth: true
        }

        Item {
            objectName: "balanceCompositionBar"
            implicitHeight: 3
            Layout.fillWidth: true

            Rectangle {
                anchors.fill: parent
                radius: 2
                color: Tokens.border
            }

            Rectangle {
                objectName: "paidSegment"
                anchors.left: parent.left
                height: parent.height
                width: parent.width * panel.paidShare
                radius: 2
                color: Tokens.brand
            }

            Rectangle {
                objectName: "giftSegment"
                anchors.right: parent.right
                height: parent.height
                width: parent.width * panel.giftShare
                radius: 2
                color: Tokens.success
            }
        }

        Flow {
            id: estimateRow
            objectName: "balanceEstimateRow"
            spacing: 6
            Layout.fillWidth: true
            Layout.minimumHeight: implicitHeight
            Layout.preferredHeight: implicitHeight

            Caption {
                objectName: "balanceEstimate"
                width: Math.min(implicitWidth, estimateRow.width)
                text: panel.estimateText()
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                color: panel.s.liveBalanceSeverity === "danger" ? Tokens.danger
                     : panel.s.liveBalanceSeverity === "warning" ? Tokens.warning
                     : panel.stale ? Tokens.warning
                     : Tokens.secondary
            }

            Caption {
                objectName: "sessionBillingSummary"
                text: qsTranslate("ZolteUI", "1 秒 / 积分")
            }
        }
    }
}
