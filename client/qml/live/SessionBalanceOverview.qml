import QtQuick
import QtQuick.Layouts

// What a session costs and what the account can still pay: the session time and charge over the
// balance panel. Sizes step down on a dense page (below 700 high) and again on a tight one (below 600).
ColumnLayout {
    id: overview

    required property var page

    // The value of a size step: tight, then dense, then roomy.
    function step(tight, dense, roomy) {
        return page.tight ? tight : page.balanceDense ? dense : roomy
    }

    signal rechargeRequested()

    objectName: "sessionBalanceOverview"
    spacing: page.balanceDense ? 4 : 8

    SessionStatsRow {
        page: overview.page
        cardPadding: overview.step(8, 12, 16)
        cardMinimumHeight: overview.step(52, 58, 68)
        contentMargins: overview.step(4, 6, 8)
        valueSize: overview.step(21, 23, 26)
        Layout.fillWidth: true
    }

    BalancePanel {
        page: overview.page
        extraHeight: overview.step(12, 16, 20)
        columnMargins: overview.step(6, 8, 10)
        amountSize: overview.step(20, 22, 24)
        Layout.fillWidth: true
        onRechargeRequested: overview.rechargeRequested()
    }
}
