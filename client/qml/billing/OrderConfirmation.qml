import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"
import "../controls/buttonKeys.js" as ButtonKeys
import "../support"
import "billing.js" as Billing

// The order summary of the top-up section: what the selected package or custom amount brings, the custom
// amount and promo code fields, the consent to the purchase terms, the continue button and one hint line
// saying what is still missing. The controller checks and creates the order; the page only asks.
ColumnLayout {
    id: summaryColumn

    required property Item canvas
    readonly property var s: canvas.s
    readonly property bool dense: canvas.dense
    readonly property bool compactLayout: canvas.compactLayout
    readonly property real typeScale: canvas.typeScale
    // A package or a valid custom amount: the figures of the order can be shown.
    readonly property bool complete: canvas.hasPackage && (!canvas.customSelected || canvas.customAmountValid)
    readonly property var plan: canvas.orderPlan
    property alias customInput: customInput
    property alias coupon: coupon

    spacing: canvas.panelSpacing

    function purchase() {
        backend.action("purchase", {"coupon": canvas.couponAllowed ? coupon.text : "",
                                    "custom_amount_minor": canvas.customSelected ? canvas.customAmountMinor : 0})
    }

    component Divider: BlendedLine {
        Layout.fillWidth: true
    }

    RowLayout {
        spacing: 8
        Layout.fillWidth: true
        Layout.preferredHeight: summaryColumn.canvas.panelHeaderHeight

        SupportIcon {
            objectName: "orderSummaryIcon"
            kind: "billing"
            ink: Tokens.text
            Layout.preferredWidth: 24 * summaryColumn.typeScale
            Layout.preferredHeight: 24 * summaryColumn.typeScale
        }

        Heading {
            text: qsTranslate("ZolteUI", "订单确认")
            font.pixelSize: summaryColumn.canvas.textSize(24, 16)
            Layout.fillWidth: true
            Layout.minimumWidth: 0
        }
    }

    Heading {
        readonly property real fixedHeight: summaryColumn.dense ? 22 : summaryColumn.compactLayout ? 30 : 54

        objectName: "orderPackageName"
        text: summaryColumn.canvas.hasPackage ? Billing.text(summaryColumn.canvas.selected.name)
                                              : qsTranslate("ZolteUI", "请选择套餐")
        textFormat: Text.PlainText
        font.pixelSize: summaryColumn.canvas.textSize(22, 14)
        wrapMode: Text.Wrap
        maximumLineCount: summaryColumn.dense ? 1 : 2
        Layout.fillWidth: true
        Layout.topMargin: 2
        Layout.minimumHeight: fixedHeight
        Layout.preferredHeight: fixedHeight
        Layout.maximumHeight: fixedHeight
    }

    ColumnLayout {
        spacing: summaryColumn.compactLayout ? 2 : 8
        Layout.fillWidth: true

        RowLayout {
            spacing: 12
            Layout.fillWidth: true

            Caption {
                text: qsTranslate("ZolteUI", "到账积分")
                font.pixelSize: summaryColumn.canvas.textSize(18)
                Layout.fillWidth: true
                Layout.minimumWidth: 0
            }

            SummaryFigure {
                readonly property real total: Billing.number(summaryColumn.plan.paid_points)
                                              + Billing.number(summaryColumn.plan.gift_points)

                objectName: "orderCreditsTotal"
                text: summaryColumn.complete
                      ? qsTranslate("ZolteUI", "%1 积分", "", total).arg(summaryColumn.canvas.credits(total)) : "—"
                font.pixelSize: summaryColumn.canvas.textSize(20)
                font.weight: Font.Medium
            }
        }

        Caption {
            id: breakdown
            objectName: "orderCreditsBreakdown"
            text: summaryColumn.complete
                  ? summaryColumn.canvas.credits(Billing.number(summaryColumn.plan.paid_points))
                    + qsTranslate("ZolteUI", " 充值 + ")
                    + summaryColumn.canvas.credits(Billing.number(summaryColumn.plan.gift_points))
                    + qsTranslate("ZolteUI", " 赠送")
                  : qsTranslate("ZolteUI", "选择后查看积分构成")
            textFormat: Text.PlainText
            font.pixelSize: summaryColumn.canvas.textSize(16)
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            // At least the lines the text before a choice takes, so a choice moves nothing below.
            Layout.fillWidth: true
            Layout.minimumHeight: Math.max(implicitHeight, unchosen.implicitHeight)
            Layout.preferredHeight: Math.max(implicitHeight, unchosen.implicitHeight)

            Text {
                id: unchosen
                visible: false
                width: breakdown.width
                text: qsTranslate("ZolteUI", "选择后查看积分构成")
                textFormat: Text.PlainText
                font: breakdown.font
                wrapMode: Text.Wrap
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true

        Caption {
            text: qsTranslate("ZolteUI", "有效期")
            font.pixelSize: summaryColumn.canvas.textSize(18)
            Layout.fillWidth: true
            Layout.minimumWidth: 0
        }

        SummaryFigure {
            objectName: "orderValidity"
            text: summaryColumn.canvas.hasPackage
                  ? qsTranslate("ZolteUI", "%n 个月", "", summaryColumn.canvas.months(summaryColumn.canvas.selected))
                  : "—"
            font.pixelSize: summaryColumn.canvas.textSize(18)
            font.weight: Font.Medium
        }
    }

    // The duration's line keeps its place while it is hidden, so choosing a package moves nothing below.
    Item {
        implicitHeight: duration.implicitHeight
        Layout.fillWidth: true
        Layout.minimumWidth: 0

        Caption {
            id: duration
            objectName: "orderDuration"
            anchors.left: parent.left
            anchors.right: parent.right
            visible: summaryColumn.complete
            text: summaryColumn.canvas.packageDuration(summaryColumn.plan)
            font.pixelSize: 12
        }
    }

    Divider {
        Layout.preferredHeight: summaryColumn.canvas.purchaseLine
    }

    RowLayout {
        objectName: "customAmountRow"
        visible: summaryColumn.canvas.customSelected
        spacing: 10
        Layout.fillWidth: true

        Caption {
            text: qsTranslate("ZolteUI", "充值金额")
            font.pixelSize: 12
        }

        Field {
            id: customInput
            objectName: "customRechargeAmount"
            lineWidth: summaryColumn.canvas.purchaseLine
            implicitHeight: summaryColumn.dense ? 32 : 40
            font.pixelSize: 12
            placeholderText: qsTranslate("ZolteUI", "最低充值 ¥100")
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            enabled: !summaryColumn.s.busy
            Accessible.name: qsTranslate("ZolteUI", "充值金额")
            Layout.fillWidth: true
            Layout.minimumWidth: 0
        }
    }

    RowLayout {
        id: couponRow

        readonly property real fixedHeight: summaryColumn.dense ? 32 : 40
        // The pointer rests on the field, which hears no hover while disabled: the row watches for it.
        readonly property bool overField: couponHover.hovered
                                          && coupon.contains(coupon.mapFromItem(couponRow, couponHover.point.position))

        objectName: "couponInputRow"
        visible: !summaryColumn.canvas.customSelected
        spacing: 10
        Layout.fillWidth: true
        Layout.minimumHeight: fixedHeight
        Layout.preferredHeight: fixedHeight
        Layout.maximumHeight: fixedHeight

        Caption {
            text: qsTranslate("ZolteUI", "优惠码")
            font.pixelSize: summaryColumn.dense ? 12 : 14
            Layout.maximumWidth: 0.55 * summaryColumn.width
        }

        Field {
            id: coupon

            readonly property string hint: summaryColumn.canvas.couponAllowed ? qsTranslate("ZolteUI", "选填")
                                                                              : qsTranslate("ZolteUI", "活动价不可叠加优惠码")

            objectName: "couponField"
            lineWidth: summaryColumn.canvas.purchaseLine
            implicitHeight: summaryColumn.dense ? 32 : 40
            font.pixelSize: 12
            enabled: !summaryColumn.s.busy && summaryColumn.canvas.couponAllowed
            placeholderText: hint
            Accessible.name: summaryColumn.canvas.couponAllowed ? qsTranslate("ZolteUI", "优惠码（选填）") : hint
            Layout.fillWidth: true
            Layout.minimumWidth: 0

            // Why a promotion takes no code is longer than the field's box in most languages: the whole
            // hint shows over the field while the pointer rests on it.
            BillingToolTip {
                objectName: "couponHintTip"
                delay: 450
                visible: !summaryColumn.canvas.couponAllowed && couponRow.overField
                text: coupon.hint
            }
        }

        HoverHandler {
            id: couponHover
        }
    }

    Divider {
        Layout.preferredHeight: summaryColumn.canvas.purchaseLine
    }

    ColumnLayout {
        spacing: summaryColumn.compactLayout ? 2 : 8
        Layout.fillWidth: true

        RowLayout {
            spacing: 8
            Layout.fillWidth: true

            Caption {
                text: qsTranslate("ZolteUI", "订单金额")
                color: Tokens.text
                font.pixelSize: summaryColumn.canvas.textSize(20)
                Layout.fillWidth: true
                Layout.minimumWidth: 0
            }

            StruckPrice {
                objectName: "orderOriginalPrice"
                text: summaryColumn.canvas.promotionActive(summaryColumn.canvas.selected)
                      ? summaryColumn.canvas.money(summaryColumn.canvas.selected.pricing.original_amount_minor) : ""
                textFormat: Text.PlainText
                font.pixelSize: summaryColumn.dense ? 12 : 14
                drawnScale: summaryColumn.canvas.purchaseScale
            }
        }

        SummaryFigure {
            objectName: "purchaseSummaryAmount"
            text: !summaryColumn.complete ? "—"
                : summaryColumn.canvas.money(summaryColumn.canvas.customSelected
                                             ? summaryColumn.canvas.customAmountMinor
                                             : summaryColumn.canvas.selected.amount_minor)
            font.family: Tokens.numberFontFamily
            font.pixelSize: summaryColumn.canvas.textSize(44)
            Layout.fillWidth: true
            Layout.minimumWidth: 0
        }

        // The note's height is kept in CNY too, so switching the currency does not move what follows.
        Item {
            implicitHeight: quoteNotes.implicitHeight
            Layout.fillWidth: true

            Caption {
                id: quoteNotes
                objectName: "quoteNotes"
                anchors.left: parent.left
                anchors.right: parent.right
                visible: summaryColumn.canvas.currency === "USD"
                text: summaryColumn.dense ? qsTranslate("ZolteUI", "1 USD = 1 USDT，到账量见付款单")
                                          : qsTranslate("ZolteUI", "1 USD = 1 USDT · 准确应到账数量见付款单")
                font.pixelSize: summaryColumn.canvas.textSize(16)
                wrapMode: Text.Wrap
                elide: Text.ElideNone
            }
        }
    }

    Flow {
        id: purchaseAgreementFlow
        objectName: "purchaseAgreementRow"
        // A focus ring a pixel apart from the text or link beside it, also where the summary is drawn scaled down.
        spacing: Tokens.focusReach + 2
        Layout.fillWidth: true
        Layout.minimumHeight: implicitHeight
        Layout.preferredHeight: implicitHeight

        CheckBox {
            id: consent
            objectName: "purchaseAgreementConsent"
            checked: summaryColumn.s.purchaseAgreementAccepted === true
            enabled: !summaryColumn.s.busy
            implicitWidth: summaryColumn.dense ? 20 : 24
            implicitHeight: summaryColumn.dense ? 26 : 30
            padding: 0
            Accessible.name: qsTranslate("ZolteUI", "同意积分购买协议")
            Keys.onPressed: function(event) { ButtonKeys.pressed(consent, event) }
            Keys.onReleased: function(event) { ButtonKeys.released(consent, event) }

            // The box shows the controller's consent: a toggle asks for the change and binds back to it.
            onToggled: {
                const accepted = checked
                checked = Qt.binding(function() { return summaryColumn.s.purchaseAgreementAccepted === true })
                backend.action("purchaseAgreement", {"accepted": accepted})
            }

            indicator: Rectangle {
                y: (consent.height - height) / 2
                width: 18
                height: 18
                radius: 4
                color: consent.checked ? Tokens.brand : Tokens.surface
                border.color: Tokens.border
                border.width: summaryColumn.canvas.purchaseLine

                Text {
                    anchors.centerIn: parent
                    visible: consent.checked
                    text: "✓"
                    font.pixelSize: 13
                    color: Tokens.onBrand
                }
            }

            contentItem: Item {}

            // Round the box only: inside the room the row gives it, apart from the label and what lies below.
            FocusRing {
                x: consent.indicator.x - reach
                y: consent.indicator.y - reach
                height: consent.indicator.height + 2 * reach
                innerRadius: 4
                coveredWidth: consent.indicator.width
            }
        }

        Caption {
            text: qsTranslate("ZolteUI", "我已阅读并同意")
            font.pixelSize: 12
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            width: Math.min(Math.ceil(implicitWidth), Math.max(0, purchaseAgreementFlow.width - consent.implicitWidth
                                                       - purchaseAgreementFlow.spacing))
            height: Math.max(implicitHeight, consent.implicitHeight)
        }

        ActionButton {
            id: purchaseAgreementLink
            objectName: "purchaseAgreementLink"
            text: qsTranslate("ZolteUI", "《积分购买协议》")
            quiet: true
            selected: true
            padding: 0
            font.pixelSize: 12
            implicitHeight: summaryColumn.dense ? 26 : 30
            implicitWidth: contentItem.implicitWidth + 10
            width: Math.min(implicitWidth, purchaseAgreementFlow.width)
            onClicked: backend.action("legal", {"key": "billing"})
        }
    }

    ActionButton {
        objectName: "purchaseContinueButton"
        primary: true
        text: summaryColumn.s.busy ? qsTranslate("ZolteUI", "正在创建订单…")
            : summaryColumn.canvas.currency === "USD" ? qsTranslate("ZolteUI", "生成付款单")
            : qsTranslate("ZolteUI", "去支付")
        enabled: summaryColumn.s.purchaseAgreementAccepted === true && summaryColumn.canvas.hasPackage
                 && (!summaryColumn.canvas.customSelected || summaryColumn.canvas.customAmountValid)
                 && summaryColumn.canvas.channelUsable && !summaryColumn.s.busy
        implicitHeight: summaryColumn.dense ? 36 : 60 * summaryColumn.typeScale
        font.pixelSize: summaryColumn.canvas.textSize(20)
        Layout.fillWidth: true
        onClicked: summaryColumn.purchase()
    }

    Caption {
        // Room for the two lines the hint may take in any language, also in the compact layout.
        readonly property real fixedHeight: 36
        readonly property string feedback: Billing.text(summaryColumn.s.currencyFeedback)

        objectName: "purchaseDisabledReason"
        text: feedback !== "" ? feedback : summaryColumn.canvas.submitHint
        textFormat: Text.PlainText
        color: summaryColumn.canvas.channelUsable ? Tokens.secondary : Tokens.warning
        font.pixelSize: 12
        wrapMode: Text.Wrap
        maximumLineCount: 2
        Layout.fillWidth: true
        Layout.minimumHeight: fixedHeight
        Layout.preferredHeight: fixedHeight
        Layout.maximumHeight: fixedHeight
    }
}
