import QtQuick
import QtQuick.Layouts
import QtTest
import Zolte
import ZolteTest

// The billing page as a whole: the layout values by page size, the scaled type of the header, fitting the
// top-up section to the page's height, the balance bar, the tabs and the payment-policy poll.
Item {
    id: root

    Component {
        id: hostComponent
        Window {
            property alias frame: frame
            property alias page: billing
            width: 1920
            height: 1080
            visible: true
            color: Tokens.background

            Item {
                id: frame
                width: 1268
                height: 900

                BillingPage {
                    id: billing
                    anchors.fill: parent
                }
            }
        }
    }

    RigTestCase {
        id: test
        name: "BillingPage"

        property var window: null

        function show(width, height) {
            window = createTemporaryObject(hostComponent, root)
            tryCompare(window, "visible", true)
            resize(width, height)
            return window.page
        }

        function resize(width, height) {
            window.frame.width = width
            window.frame.height = height
            settle(window)
        }

        function canvas() {
            return item("billingFitCanvas")
        }

        function item(name) {
            const found = findChild(window.page, name)
            verify(found, name)
            return found
        }

        function test_layoutValues_data() {
            return [
                {tag: "880x550 is not dense", width: 880, height: 550, dense: false, compactLayout: true,
                 typeScale: 0.8, inset: 16, header: 46 * 0.8, panel: 9, spacing: 6 * 2},
                {tag: "879x600 is dense", width: 879, height: 600, dense: true, compactLayout: true,
                 typeScale: 0.6, inset: 10, header: 28, panel: 5, spacing: 6},
                {tag: "1000x549 is dense", width: 1000, height: 549, dense: true, compactLayout: true,
                 typeScale: 0.6, inset: 10, header: 28, panel: 5, spacing: 6},
                {tag: "1267x900 is compact", width: 1267, height: 900, dense: false, compactLayout: true,
                 typeScale: 0.8, inset: 16, header: 46 * 0.8, panel: 9, spacing: 12},
                {tag: "1268x899 is compact", width: 1268, height: 899, dense: false, compactLayout: true,
                 typeScale: 0.8, inset: 16, header: 46 * 0.8, panel: 9, spacing: 12},
                {tag: "1268x900 is full size", width: 1268, height: 900, dense: false, compactLayout: false,
                 typeScale: 1, inset: 28, header: 46, panel: 9, spacing: 12}
            ]
        }

        function test_layoutValues(data) {
            show(data.width, data.height)
            const c = canvas()
            compare(c.dense, data.dense, "dense")
            compare(c.compactLayout, data.compactLayout, "compactLayout")
            compare(c.typeScale, data.typeScale, "typeScale")
            compare(c.inset, data.inset, "inset")
            fuzzyCompare(c.panelHeaderHeight, data.header, 0.001, "panelHeaderHeight")
            compare(c.panelSpacing, data.panel, "panelSpacing")
            compare(c.spacing, data.spacing, "spacing")
        }

        function test_scaledType_data() {
            return [
                {tag: "dense: the floor of 12 for the tabs", width: 879, height: 600, title: 18, tabs: 12, tabHeight: 30},
                {tag: "compact", width: 1000, height: 700, title: 24, tabs: 14, tabHeight: 44 * 0.8},
                {tag: "full size", width: 1268, height: 900, title: 30, tabs: 18, tabHeight: 44}
            ]
        }

        function test_scaledType(data) {
            show(data.width, data.height)
            compare(item("billingTitle").font.pixelSize, data.title, "title")
            for (let i = 0; i < 3; ++i) {
                const tab = item("billingTab" + i)
                compare(tab.font.pixelSize, data.tabs, "tab " + i)
                fuzzyCompare(tab.height, data.tabHeight, 0.5, "tab height " + i)
            }
            compare(canvas().textSize(24, 16), Math.max(16, Math.floor(24 * canvas().typeScale + 0.5)), "floor of 16")
        }

        function test_headerRows_data() {
            return [
                {tag: "two rows", width: 1000, height: 700, dense: false, refreshHeight: 34},
                {tag: "one dense row", width: 879, height: 600, dense: true, refreshHeight: 26}
            ]
        }

        function test_headerRows(data) {
            show(data.width, data.height)
            const title = item("billingTitle")
            const bar = item("billingTabBar")
            const refresh = item("billingRefresh")
            compare(refresh.height, data.refreshHeight, "refresh height")
            compare(refresh.font.pixelSize, 12, "refresh text")
            if (data.dense) {
                verify(bar.x > title.x + title.width, "tabs between the title and the refresh button")
                verify(refresh.x >= bar.x + bar.width, "refresh at the right")
                verify(bar.y < title.y + title.height, "one row")
            } else {
                verify(bar.y >= title.y + title.height, "tabs on the second row")
                compare(bar.x, 0, "tabs from the left edge")
                compare(bar.width, canvas().width, "tabs span the header")
            }
            // Not dense the tabs keep their implicit widths; dense they share the bar.
            for (let i = 0; i < 3; ++i) {
                const tab = item("billingTab" + i)
                if (!data.dense) {
                    fuzzyCompare(tab.width, tab.implicitWidth, 1, "tab " + i + " natural width")
                    verify(tab.implicitWidth >= 132 * canvas().typeScale, "tab " + i + " minimum")
                }
            }
            if (data.dense) {
                const last = item("billingTab2")
                fuzzyCompare(last.x + last.width, bar.width, 1, "the tabs fill the bar")
            }
        }

        // Section 0 with cards of a natural height of 1200 on a 1000x900 page: the cards shrink to the
        // height left below the balance bar, centred across; the header and the balance bar keep their size.
        function test_fitToHeightScalesTheTopUpSection() {
            show(1000, 900)
            const c = canvas()
            const title = item("billingTitle")
            const titleHeight = title.height
            item("packageChoiceCard").implicitHeight = 1200
            settle(window)
            const area = item("billingPurchaseArea")
            const grid = item("billingPurchaseGrid")
            const scale = (900 - area.y) / 1200
            verify(scale < 1, "the cards do not fit")
            fuzzyCompare(grid.scale, scale, 0.001, "scale")
            fuzzyCompare(grid.x, (1000 - 1000 * scale) / 2, 0.5, "centred across")
            compare(grid.transformOrigin, Item.TopLeft, "scaled from the top-left corner")
            fuzzyCompare(area.y + area.height, 900, 0.5, "down to the page's bottom")
            compare(c.scale, 1, "the page itself is not scaled")
            compare(title.height, titleHeight, "the header keeps its size")
            const card = item("orderConfirmationCard")
            const corner = card.mapToItem(window.page, card.width, card.height)
            const origin = card.mapToItem(window.page, 0, 0)
            fuzzyCompare(corner.x - origin.x, card.width * scale, 0.5, "cards shrink with the page")
            fuzzyCompare(corner.y - origin.y, card.height * scale, 0.5, "uniformly")
        }

        function test_fitToHeightNeverEnlarges_data() {
            return [
                {tag: "page taller than the section", width: 1268, height: 1400},
                {tag: "page not laid out yet", width: 1268, height: 0}
            ]
        }

        function test_fitToHeightNeverEnlarges(data) {
            show(data.width, data.height)
            compare(item("billingPurchaseGrid").scale, 1, "scale")
            compare(item("billingPurchaseGrid").x, 0, "x")
            if (data.height > 0)
                verify(canvas().height < data.height, "empty space below the purchase area")
        }

        function test_historySectionsFillThePage_data() {
            return [
                {tag: "orders", section: 1, kind: "orders"},
                {tag: "bills", section: 2, kind: "bills"}
            ]
        }

        function test_historySectionsFillThePage(data) {
            const page = show(1000, 400)
            page.section = data.section
            settle(window)
            const c = canvas()
            compare(c.scale, 1, "no scaling")
            compare(c.x, 0, "x")
            compare(c.height, 400, "the page's height")
            const history = item("historyPage")
            verify(history.visible, "history shown")
            compare(history.kind, data.kind, "kind")
            verify(!item("billingPurchaseArea").visible, "purchase area hidden")
            fuzzyCompare(history.y + history.height, 400, 0.5, "the history takes what is left")
            resize(1000, 600)
            fuzzyCompare(history.y + history.height, 600, 0.5, "and follows the page's height")
        }

        function test_tabsSwitchSections() {
            const page = show(1268, 900)
            mouseClick(item("billingTab2"))
            compare(page.section, 2, "credit entries")
            compare(item("historyPage").kind, "bills", "bills listed")
            compare(canvas().scale, 1, "unscaled")
            verify(item("billingTab2").selected, "tab 2 selected")
            verify(!item("billingTab0").selected, "tab 0 not selected")
            mouseClick(item("billingTab2"))
            compare(page.section, 2, "the shown tab changes nothing")
            mouseClick(item("billingTab1"))
            compare(item("historyPage").kind, "orders", "orders listed")
            mouseClick(item("billingTab0"))
            verify(item("billingPurchaseArea").visible, "top-up again")
            mouseClick(item("billingRefresh"))
            compare(backend.actionCount("refresh"), 1, "refresh sent")
        }

        function test_balanceFigures_data() {
            return [
                {tag: "wallet not read yet", ready: false, paid: 500, gift: 20, held: 7,
                 available: "—", paidText: "—", giftText: "—", heldText: "—"},
                {tag: "a million and more is grouped", ready: true, paid: 1234567, gift: 0, held: 0,
                 available: "1,234,567", paidText: "1,234,567", giftText: "0", heldText: "0"},
                {tag: "paid and bonus make the available figure", ready: true, paid: 12000, gift: 3000, held: 250,
                 available: "15,000", paidText: "12,000", giftText: "3,000", heldText: "250"},
                {tag: "missing paid counts 0", ready: true, paid: "", gift: 3000, held: undefined,
                 available: "3,000", paidText: "0", giftText: "3,000", heldText: "—"},
                {tag: "below a million unchanged", ready: true, paid: 999999, gift: 0, held: 1,
                 available: "999,999", paidText: "999,999", giftText: "0", heldText: "1"}
            ]
        }

        function test_balanceFigures(data) {
            backend.set("walletReady", data.ready)
            backend.set("paid", data.paid)
            backend.set("gift", data.gift)
            backend.set("held", data.held)
            show(1268, 900)
            compare(item("availablePoints").text, data.available, "available")
            compare(item("paidPoints").text, data.paidText, "paid")
            compare(item("giftPoints").text, data.giftText, "bonus")
            compare(item("heldPoints").text, data.heldText, "reserved")
        }

        function test_balanceBarShares_data() {
            return [
                {tag: "739 wide: equal cells, no dividers", width: 739, share: 1, dividers: false},
                {tag: "740 wide: available gets 1.5", width: 740, share: 1.5, dividers: true},
                {tag: "1268 wide", width: 1268, share: 1.5, dividers: true}
            ]
        }

        function test_balanceBarShares(data) {
            show(data.width, 700)
            const available = item("availablePoints").parent
            const paid = item("paidPoints").parent.parent
            const gift = item("giftPoints").parent.parent
            fuzzyCompare(available.width / paid.width, data.share, 0.02, "available share")
            fuzzyCompare(gift.width, paid.width, 1, "equal shares for the others")
            const divider = paid.children[0]
            compare(divider.visible, data.dividers, "dividers")
        }

        function test_balanceBarHeight() {
            show(880, 600)
            compare(item("billingBalanceBar").height, 64, "bar height")
            resize(879, 600)
            compare(item("billingBalanceBar").height, 44, "dense bar height")
            compare(item("availablePoints").font.pixelSize, Math.floor(36 * 0.6 + 0.5), "figure size")
        }

        function test_policyPoll() {
            const page = show(1268, 900)
            const timer = findChild(window, "paymentPolicyTimer")
            verify(timer, "timer")
            compare(timer.interval, 5000, "every 5 s")
            verify(!timer.running, "not while signed out")
            // Its ticks held an hour away, what is sent below is sent at once, never by a tick of a slow machine.
            timer.interval = 3600000
            backend.set("loggedIn", true)
            tryVerify(function() { return backend.actionCount("paymentPolicy") === 1 }, 30000, "sent at once on sign-in")
            verify(timer.running, "running")
            compare(backend.lastArgs("paymentPolicy"), {}, "no arguments")
            timer.triggered()
            compare(backend.actionCount("paymentPolicy"), 2, "each tick sends")
            page.section = 2
            verify(timer.running, "also while the credit entries show")
            page.visible = false
            verify(!timer.running, "stopped when the page is hidden")
            page.visible = true
            tryVerify(function() { return backend.actionCount("paymentPolicy") === 3 }, 30000, "sent at once on return")
            backend.set("preview", true)
            verify(!timer.running, "the preview stops it")
            backend.set("preview", false)
            tryVerify(function() { return backend.actionCount("paymentPolicy") === 4 }, 30000, "sent again")
            backend.set("loggedIn", false)
            verify(!timer.running, "signed out stops it")
        }

        function test_policyPollWaitsForSignIn() {
            show(1268, 900)
            const timer = findChild(window, "paymentPolicyTimer")
            verify(!timer.running, "not while signed out")
            compare(backend.actionCount("paymentPolicy"), 0, "nothing sent")
        }
    }
}
