import QtQuick
import QtQuick.Layouts
import "../controls"
import "billing.js" as Billing
import "../controls/numbers.js" as Numbers

// The billing page: top-up (section 0), payment orders (1) and credit entries (2). Every section shows
// the header and the balance bar, in the same place and size; the top-up section adds the package choice
// and the order summary, scaled down until they fit the height left below, the other two add the history
// list.
// The column `root` owns the values and rules that the parts of the page share; the page reads the
// controller's view and sends actions, and keeps no state but the section and the catalogue's page.
Item {
    id: page

    property bool compact: false
    // 0 top-up, 1 payment orders, 2 credit entries.
    property int section: 0

    objectName: "billingPage"

    ColumnLayout {
        id: root
        objectName: "billingFitCanvas"

        property alias compact: page.compact
        property alias section: page.section

        readonly property var s: backend.view
        readonly property string currency: Billing.text(s.currency) !== "" ? String(s.currency) : "CNY"
        readonly property bool compactLayout: page.width < 1268 || page.height < 900
        readonly property bool dense: page.width < 880 || page.height < 550
        readonly property real typeScale: dense ? 0.6 : compactLayout ? 0.8 : 1
        readonly property real inset: dense ? 10 : compactLayout ? 16 : 28
        readonly property real panelHeaderHeight: dense ? 28 : 46 * typeScale
        readonly property real panelSpacing: dense ? 5 : 9
        // The scale the top-up section's cards are drawn at (at most 1).
        readonly property real purchaseScale: purchaseArea.fit
        // A line one pixel of the screen wide in the scaled top-up section.
        readonly property real purchaseLine: 1 / Math.max(0.01, purchaseScale)

        // The package catalogue.
        readonly property var currencies: s.currencies && typeof s.currencies !== "string" && s.currencies.length > 0
                                          ? s.currencies : ["CNY"]
        readonly property var selected: s.selectedPackage ? s.selectedPackage : ({})
        readonly property string selectedCode: Billing.text(selected.code)
        readonly property var packageList: s.packages ? s.packages : []
        readonly property int packageColumns: page.width >= 970 && page.height >= 610 ? 3 : 2
        readonly property int packagesPerPage: 2 * packageColumns
        readonly property real packageGap: dense ? 8 : 12
        readonly property real packageCardHeight: dense ? 108 : 128
        readonly property int packagePageCount: pageCount(packageList.length, packagesPerPage)
        property int packagePage: 0

        // The payment channels.
        readonly property bool alipayUsable: usable("alipay")
        readonly property bool wechatUsable: usable("wechat")
        readonly property bool usdtUsable: usable("usdt")
        readonly property bool channelUsable: channelEnabled(Billing.text(s.channel))

        // The order.
        readonly property bool customSelected: selected.custom === true && currency === "CNY"
        readonly property real customAmountMinor: parseCustomAmount(confirmation.customInput.text)
        readonly property real customPoints: Math.floor(customAmountMinor * Billing.number(selected.points_per_yuan) / 100)
        readonly property bool customAmountValid: customAmountMinor >= (Billing.number(selected.minimum_minor) || 10000)
        readonly property var orderPlan: customSelected ? {"paid_points": customPoints, "gift_points": 0} : selected
        readonly property bool hasPackage: selectedCode !== "" && Billing.text(selected.currency) === currency
                                           && selected.eligible === true
                                           && (customSelected || Number(selected.amount_minor) > 0)
        readonly property bool couponAllowed: !customSelected && (!promotionActive(selected)
                                                                  || selected.pricing.promotion_allow_coupon !== false)
        readonly property string submitHint: !!s.busy ? qsTranslate("ZolteUI", "正在创建订单，请稍候…")
                                           : !!s.preview ? qsTranslate("ZolteUI", "界面预览不可支付")
                                           : s.purchaseEnabled !== true ? qsTranslate("ZolteUI", "积分购买暂未开放")
                                           : !hasPackage ? qsTranslate("ZolteUI", "请选择可购买的套餐")
                                           : customSelected && !customAmountValid ? qsTranslate("ZolteUI", "最低充值 ¥100")
                                           : !channelUsable ? qsTranslate("ZolteUI", "请选择可用的支付方式")
                                           : s.purchaseAgreementAccepted !== true
                                             ? qsTranslate("ZolteUI", "请先阅读并同意积分购买协议")
                                           : ""

        // A text of base size `base` scaled with the page: at least `floor` (12 unless named), halves up.
        function textSize(base, floor) {
            return Math.max(floor === undefined ? 12 : floor, Math.floor(base * typeScale + 0.5))
        }

        // A point figure: grouped whole points, or "—" until the wallet has been read.
        function points(value) {
            if (s.walletReady !== true || value === undefined || value === null)
                return "—"
            return Numbers.groupedInteger(Number(value), Qt.locale())
        }

        // The credits of a package or an order: known from the package itself, so never "—".
        function credits(value) {
            return Numbers.groupedInteger(Number(value), Qt.locale())
        }

        function money(amount) {
            return (currency === "USD" ? "US$" : "¥") + backend.money(Billing.number(amount))
        }

        function pageCount(count, perPage) {
            return Math.max(1, Math.ceil(count / perPage))
        }

        function packageAllows(channel) {
            if (Billing.text(selected.code) === "" || !Billing.present(selected.payment_channels))
                return true
            const allowed = selected.payment_channels
            for (let i = 0; i < allowed.length; ++i) {
                if (allowed[i] === channel)
                    return true
            }
            return false
        }

        function promotionActive(p) {
            return Billing.promotionActive(p)
        }

        function promotionBadge(p) {
            if (!promotionActive(p))
                return ""
            const badge = Billing.text(p.pricing.badge_text)
            return badge !== "" ? badge : qsTranslate("ZolteUI", "限时优惠")
        }

        function promotionPercent(p) {
            if (!promotionActive(p))
                return ""
            const tenths = Billing.discountTenths(p)
            return tenths < 0 ? qsTranslate("ZolteUI", "限时优惠") : "−" + String(tenths / 10) + "%"
        }

        function packageDuration(p) {
            const total = Billing.packagePoints(p)
            const minutes = (total / 60).toLocaleString(Qt.locale(interfaceLanguage.localeName), "f",
                                                        total % 60 === 0 ? 0 : 1)
            return qsTranslate("ZolteUI", "约 ") + minutes + qsTranslate("ZolteUI", " 分钟")
        }

        function packageLimit(p) {
            const limit = p ? Number(p.purchase_limit) : 0
            return limit > 0 ? " · " + qsTranslate("ZolteUI", "每人限购 %n 次", "", limit) : ""
        }

        function months(p) {
            return Billing.months(p)
        }

        function revealSelectedPackage() {
            let index = -1
            for (let i = 0; i < packageList.length; ++i) {
                if (packageList[i].code === selected.code && packageList[i].currency === currency) {
                    index = i
                    break
                }
            }
            packagePage = index >= 0 ? Math.floor(index / packagesPerPage)
                                     : Math.min(packagePage, Math.max(0, Math.ceil(packageList.length / packagesPerPage) - 1))
        }

        // Whether a channel can be chosen now: the currency, the preview, the policy, the controller's
        // availability and the selected package all allow it.
        function usable(name) {
            return currency === (name === "usdt" ? "USD" : "CNY") && !s.preview && s.purchaseEnabled === true
                    && s[name] === true && (name !== "usdt" || usdtEligible())
                    && packageAllows(name)
        }

        // USDT only for a package that says so; a package without the field is not paid in USDT.
        function usdtEligible() {
            return Billing.text(selected.code) === "" || selected.usdt_eligible === true
        }

        function channelEnabled(name) {
            return name === "alipay" ? alipayUsable : name === "wechat" ? wechatUsable : name === "usdt" ? usdtUsable
                                                                                                         : false
        }

        function channelLabel(name) {
            return name === "alipay" ? qsTranslate("ZolteUI", "支付宝")
                 : name === "wechat" ? qsTranslate("ZolteUI", "微信支付")
                 : "USDT"
        }

        function channelReason(name) {
            if (s.purchaseEnabled !== true)
                return qsTranslate("ZolteUI", "暂未开放")
            if (!channelEnabled(name))
                return qsTranslate("ZolteUI", "暂不可用")
            return name === "usdt" ? qsTranslate("ZolteUI", "USDT 付款单")
                 : name === "wechat" ? qsTranslate("ZolteUI", "微信扫码支付")
                 : qsTranslate("ZolteUI", "支付宝收银台")
        }

        function parseCustomAmount(text) {
            return Billing.parseAmount(text)
        }

        // The history sections fill the page; the top-up section takes its natural height, its cards
        // scaled down to fit.
        width: page.width
        height: section === 0 ? implicitHeight : page.height
        spacing: dense ? 6 : 12

        onCurrencyChanged: {
            packagePage = 0
            confirmation.customInput.clear()
            confirmation.coupon.clear()
        }
        onSelectedCodeChanged: {
            if (!(selected.custom === true && currency === "CNY"))
                confirmation.customInput.clear()
            revealSelectedPackage()
        }
        onPackageListChanged: {
            if (packagePage >= pageCount(packageList.length, packagesPerPage))
                revealSelectedPackage()
        }
        onPackagesPerPageChanged: revealSelectedPackage()

        BillingHeader {
            canvas: root
            Layout.fillWidth: true
        }

        BillingBalanceBar {
            canvas: root
            Layout.fillWidth: true
        }

        // The cards are laid out at their natural height and scaled down uniformly until they fit the
        // height the page leaves below the balance bar, centred across. Only they scale: the header and
        // the balance bar stay as every section shows them, so a tab moves nothing that stays.
        Item {
            id: purchaseArea

            readonly property real naturalHeight: Math.max(choiceCard.implicitHeight, confirmationCard.implicitHeight)
            readonly property real fit: page.height > 0
                                        ? Math.min(1, Math.max(0, page.height - y) / Math.max(1, naturalHeight)) : 1

            objectName: "billingPurchaseArea"
            visible: root.section === 0
            implicitHeight: naturalHeight * fit
            Layout.fillWidth: true

            Item {
                id: purchaseGrid

                readonly property real gap: root.dense ? 10 : 16
                readonly property real choiceWidth: (width - gap) * (root.dense ? 0.62 : 0.64)

                objectName: "billingPurchaseGrid"
                width: purchaseArea.width
                height: purchaseArea.naturalHeight
                transformOrigin: Item.TopLeft
                scale: purchaseArea.fit
                x: Math.max(0, (purchaseArea.width - width * scale) / 2)

                Card {
                    id: choiceCard
                    objectName: "packageChoiceCard"
                    lineWidth: root.purchaseLine
                    width: purchaseGrid.choiceWidth
                    height: purchaseGrid.height
                    implicitHeight: optionsColumn.implicitHeight + 2 * root.inset

                    ColumnLayout {
                        id: optionsColumn
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.margins: root.inset
                        spacing: root.panelSpacing

                        PackageCatalogue {
                            canvas: root
                            Layout.fillWidth: true
                        }

                        PaymentChannelGrid {
                            canvas: root
                            Layout.fillWidth: true
                            Layout.minimumWidth: 0
                            Layout.preferredWidth: 0
                        }
                    }
                }

                Card {
                    id: confirmationCard
                    objectName: "orderConfirmationCard"
                    lineWidth: root.purchaseLine
                    x: purchaseGrid.choiceWidth + purchaseGrid.gap
                    width: purchaseGrid.width - x
                    height: purchaseGrid.height
                    implicitHeight: confirmation.implicitHeight + 2 * root.inset

                    OrderConfirmation {
                        id: confirmation
                        canvas: root
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.margins: root.inset
                    }
                }
            }
        }

        HistoryPage {
            objectName: "historyPage"
            visible: root.section !== 0
            kind: root.section === 1 ? "orders" : "bills"
            compact: root.compact
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            Layout.fillHeight: true
        }
    }

    // The payment policy is asked for at once whenever the page shows for a signed-in user, then every 5 s.
    Timer {
        objectName: "paymentPolicyTimer"
        interval: 5000
        repeat: true
        triggeredOnStart: true
        running: page.visible && root.s.loggedIn === true && !root.s.preview
        onTriggered: backend.action("paymentPolicy")
    }
}
