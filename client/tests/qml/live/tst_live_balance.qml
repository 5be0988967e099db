import QtQuick
import QtQuick.Controls
import QtTest
import Zolte
import ZolteTest

// Session time, settlement and balance: the texts and colours of each figure, the composition bar, the
// size steps of dense and tight pages, the amount that shrinks to fit, the top-up button and the hint on
// the session time.
Item {
    id: root

    Component {
        id: windowComponent
        LiveWindow {}
    }

    LiveTestCase {
        name: "LiveBalance"
        windowComponent: windowComponent

        function test_elapsed_card_data() {
            return [
                {tag: "before any session", keys: {elapsed: 0}, caption: "本次时长", value: "00:00"},
                {tag: "elapsed null while idle", keys: {elapsed: null}, caption: "本次时长", value: "—"},
                {tag: "preparing", keys: {startupPreparing: true}, caption: "连接状态", waiting: true},
                {tag: "connecting", keys: {liveState: "connecting", elapsed: null}, caption: "连接状态", waiting: true},
                {tag: "running before the first frame", keys: {liveState: "running", elapsed: null},
                 caption: "连接状态", waiting: true},
                {tag: "running", keys: {liveState: "running", elapsed: 3725}, caption: "本次时长", value: "01:02:05"},
                {tag: "frozen after the stop", keys: {liveState: "settling", elapsed: 61}, caption: "本次时长",
                 value: "01:01"}
            ]
        }

        function test_elapsed_card(data) {
            show(data.keys)
            const card = item("elapsedCard")
            verify(shownWithText(card, data.caption))
            compare(item("sessionConnectionValue").visible, !!data.waiting)
            compare(item("sessionElapsedValue").visible, !data.waiting)
            if (data.waiting) {
                compare(item("sessionConnectionValue").text, "正在准备 AI 画面…")
                return
            }
            compare(item("sessionElapsedValue").text, data.value)
            compare(item("sessionElapsedValue").Accessible.name, "本次时长 " + data.value)
        }

        function test_settlement_colour_data() {
            return [
                {tag: "stopping", keys: {liveState: "stopping"}, colour: "warning"},
                {tag: "settling", keys: {liveState: "settling"}, colour: "warning"},
                {tag: "billed, idle", keys: {sessionBilledPoints: 0}, colour: "text"},
                {tag: "billed, running", keys: {sessionBilledPoints: 12, liveState: "running"}, colour: "secondary"},
                {tag: "nothing billed", keys: {}, colour: "secondary"}
            ]
        }

        function test_settlement_colour(data) {
            show(data.keys)
            const value = item("sessionBilledValue")
            verify(Qt.colorEqual(value.color, Tokens[data.colour]), data.colour)
            compare(value.Accessible.name, "本次结算 " + value.text.replace(/\u00a0/g, " "))
            compare(item("elapsedCard").height, item("settlementCard").height)
        }

        function test_balance_texts_data() {
            return [
                {tag: "not read yet", keys: {}, amount: "—", breakdown: "余额同步中", breakdownColour: "secondary",
                 estimate: "预计时长待同步", estimateColour: "secondary"},
                // The error stands in the amount's place, and no other line repeats it.
                {tag: "unavailable", keys: {walletStale: true}, unavailable: true, amount: "余额暂不可用，请稍后刷新",
                 estimate: "预计时长待同步", estimateColour: "warning"},
                // As the controller shows a failed read: its notice says what the amount's place says.
                {tag: "unavailable, with the controller's notice",
                 keys: {walletStale: true, liveBalanceNotice: "余额暂不可用，请稍后刷新", liveBalanceSeverity: "warning"},
                 unavailable: true, amount: "余额暂不可用，请稍后刷新", estimate: "预计时长待同步", estimateColour: "warning"},
                {tag: "known split", keys: {walletReady: true, accountPoints: 3725, accountPaid: 3000, accountGift: 725},
                 amount: "3,725 积分", breakdown: "实付 3,000\u00a0积分 · 赠送 725\u00a0积分", breakdownColour: "secondary",
                 estimate: "预计可用 1 小时 2 分 5 秒", estimateColour: "secondary"},
                {tag: "split pending", keys: {walletReady: true, accountPoints: 59, balanceCompositionKnown: false},
                 amount: "59 积分", breakdown: "实付 / 赠送构成待同步", breakdownColour: "secondary",
                 estimate: "预计可用 0 分 59 秒", estimateColour: "secondary"},
                {tag: "stale balance", keys: {walletReady: true, accountPoints: 100, walletStale: true},
                 amount: "100 积分", breakdown: "实付 0\u00a0积分 · 赠送 0\u00a0积分", breakdownColour: "warning",
                 estimate: "预计可用 1 分 40 秒 · 待同步", estimateColour: "warning"},
                {tag: "notice wins, severity danger", keys: {walletReady: true, accountPoints: 10,
                                                              liveBalanceNotice: "当前可用积分不足 60，请先充值",
                                                              liveBalanceSeverity: "danger"},
                 amount: "10 积分", breakdown: "实付 0\u00a0积分 · 赠送 0\u00a0积分", breakdownColour: "secondary",
                 estimate: "当前可用积分不足 60，请先充值", estimateColour: "danger"},
                {tag: "notice while stale, no severity", keys: {walletReady: true, accountPoints: 10, walletStale: true,
                                                                 liveBalanceNotice: "正在确认余额…"},
                 amount: "10 积分", breakdown: "实付 0\u00a0积分 · 赠送 0\u00a0积分", breakdownColour: "warning",
                 estimate: "正在确认余额…", estimateColour: "warning"},
                {tag: "markup in a notice", keys: {liveBalanceNotice: "<i>低</i>", liveBalanceSeverity: "warning"},
                 amount: "—", breakdown: "余额同步中", breakdownColour: "secondary", estimate: "<i>低</i>",
                 estimateColour: "warning"}
            ]
        }

        function test_balance_texts(data) {
            show(data.keys)
            const unavailable = !!data.unavailable
            compare(item("accountPoints").visible, !unavailable)
            compare(item("accountPointsUnavailable").visible, unavailable)
            const amount = item(unavailable ? "accountPointsUnavailable" : "accountPoints")
            compare(amount.text, data.amount)
            compare(amount.Accessible.name, "账户积分 " + data.amount)
            if (unavailable)
                verify(Qt.colorEqual(amount.color, Tokens.warning))
            compare(item("accountBreakdown").visible, !unavailable)
            if (!unavailable) {
                compare(item("accountBreakdown").text, data.breakdown)
                verify(Qt.colorEqual(item("accountBreakdown").color, Tokens[data.breakdownColour]))
            }
            const estimate = item("balanceEstimate")
            compare(estimate.text, data.estimate)
            compare(estimate.textFormat, Text.PlainText)
            verify(Qt.colorEqual(estimate.color, Tokens[data.estimateColour]), data.estimateColour)
            compare(item("sessionBillingSummary").text, "1 秒 / 积分")
        }

        function test_composition_bar_data() {
            return [
                {tag: "split", keys: {accountPoints: 400, accountPaid: 300, accountGift: 100}, paid: 0.75, gift: 0.25},
                {tag: "total 0", keys: {accountPoints: 0, accountPaid: 0, accountGift: 0}, paid: 0, gift: 0},
                {tag: "paid above the total", keys: {accountPoints: 100, accountPaid: 150, accountGift: 0}, paid: 1,
                 gift: 0},
                {tag: "split unknown", keys: {accountPoints: 100, accountPaid: 60, accountGift: 40,
                                              balanceCompositionKnown: false}, paid: 0, gift: 0}
            ]
        }

        function test_composition_bar(data) {
            show(Object.assign({walletReady: true}, data.keys))
            const track = item("balanceCompositionBar")
            compare(track.height, 3)
            compare(item("paidSegment").width, track.width * data.paid)
            compare(item("giftSegment").width, track.width * data.gift)
            compare(item("giftSegment").x + item("giftSegment").width, track.width, "from the right edge")
        }

        // The three size steps and the amount that keeps its nominal size while it fits.
        function test_size_steps_data() {
            return [
                {tag: "800 high", height: 800, padding: 16, minimum: 68, value: 26, amount: 24, spacing: 8},
                {tag: "650 high", height: 650, padding: 12, minimum: 58, value: 23, amount: 22, spacing: 4},
                {tag: "590 high", height: 590, padding: 8, minimum: 52, value: 21, amount: 20, spacing: 4}
            ]
        }

        function test_size_steps(data) {
            resize(1280, data.height + 40)
            show({walletReady: true, accountPoints: 3725})
            verify(item("elapsedCard").height >= data.minimum)
            compare(item("sessionStatsRow").cardPadding, data.padding)
            compare(item("sessionElapsedValue").font.pixelSize, data.value)
            compare(item("accountPoints").font.pixelSize, data.amount, "a short amount keeps its nominal size")
            compare(item("sessionBalanceOverview").spacing, data.spacing)
            compare(item("balanceColumn").spacing, data.height < 700 ? 2 : 3)
        }

        function test_large_amount_shrinks_then_moves_the_button_data() {
            return [
                {tag: "800 high", height: 800, nominal: 24},
                {tag: "650 high", height: 650, nominal: 22},
                {tag: "590 high", height: 590, nominal: 20}
            ]
        }

        // Beside the button the amount shrinks down to 18 pixels; below that the button goes under it and
        // the amount takes the row's width, so the figure and its unit stay on one line. It wraps only
        // where even the row is too narrow for it.
        function test_large_amount_shrinks_then_moves_the_button(data) {
            resize(1000, data.height + 40)
            show({walletReady: true, accountPoints: 123456789012})
            const amount = item("accountPoints")
            const button = item("balanceRechargeButton")
            compare(amount.text, "123,456,789,012 积分")
            verify(amount.font.pixelSize >= 18 && amount.font.pixelSize <= data.nominal, "size " + amount.font.pixelSize)
            compare(amount.lineCount, 1, "the figure and its unit on one line")
            if (button.y < amount.y + amount.height) {
                verify(amount.font.pixelSize < data.nominal, "shrinks beside the button: " + amount.font.pixelSize)
                verify(amount.x + amount.width <= button.x, "leaves the button its room")
            } else {
                verify(button.y >= amount.y + amount.height, "the button under the amount")
            }
            show({accountPoints: 1e30})
            compare(amount.font.pixelSize, 18, "never below 18")
            verify(amount.lineCount > 1, "wraps where the row is too narrow")
            verify(button.y >= amount.y + amount.height, "the button under the amount")
        }

        function test_recharge_button_data() {
            return [
                {tag: "roomy", width: 1280, height: 800, text: "充值积分", buttonWidth: 88, buttonHeight: 32},
                {tag: "compact", width: 1000, height: 700, text: "充值", buttonWidth: 72, buttonHeight: 30}
            ]
        }

        function test_recharge_button(data) {
            resize(data.width, data.height)
            const button = item("balanceRechargeButton")
            compare(button.text, data.text)
            compare(button.Accessible.name, "充值积分")
            compare(button.width, data.buttonWidth)
            compare(button.height, data.buttonHeight)
            const spy = signalSpy.createObject(null, {target: page, signalName: "rechargeRequested"})
            mouseClick(button)
            compare(spy.count, 1)
            compare(backend.actions, [])
            spy.destroy()
        }

        // The error's own row gives way to the amount beside the button once a read succeeds, and comes
        // back when one fails again with no balance known; the button works in both.
        function test_failed_read_and_recovery() {
            resize(1280, 800)
            show({walletStale: true})
            const button = item("balanceRechargeButton")
            const error = item("accountPointsUnavailable")
            verify(button.y >= error.y + error.height, "the button under the error")
            show({walletReady: true, walletStale: false, accountPoints: 3725})
            const amount = item("accountPoints")
            verify(!error.visible)
            verify(amount.visible)
            verify(button.y < amount.y + amount.height && button.x >= amount.x + amount.width, "beside the amount again")
            show({walletReady: false, walletStale: true})
            verify(error.visible && !amount.visible)
            verify(button.y >= error.y + error.height, "under the error again")
            const spy = signalSpy.createObject(null, {target: page, signalName: "rechargeRequested"})
            mouseClick(button)
            compare(spy.count, 1)
            spy.destroy()
        }

        function test_elapsed_hint_data() {
            return [
                {tag: "signed in", keys: {loggedIn: true}, shown: true},
                {tag: "signed out", keys: {loggedIn: false}, shown: false},
                {tag: "dialog open", keys: {loggedIn: true, modal: "support"}, shown: false},
                {tag: "file chooser open", keys: {loggedIn: true, nativeDialogOpen: true}, shown: false},
                {tag: "waiting for the first frame", keys: {loggedIn: true, liveState: "connecting"}, shown: false}
            ]
        }

        function test_elapsed_hint(data) {
            show(data.keys)
            const hint = findChild(item("sessionStatsRow"), "elapsedRoundedHint")
            verify(hint)
            mouseMove(item("elapsedCard"), 10, 10)
            if (!data.shown) {
                verify(!hint.visible)
                // Hovered all along: the hint comes once what held it back is gone.
                show({loggedIn: true, modal: "", nativeDialogOpen: false, liveState: "idle"})
            }
            tryCompare(hint, "opened", true)
            compare(hint.delay, 350)
            compare(hint.timeout, -1)
            compare(hint.y, -hint.height - 8)
            mouseMove(item("startLiveButton"), 5, 5)
            tryCompare(hint, "visible", false)
        }
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }
}
