import QtQuick
import QtQuick.Layouts
import "../controls"
import "billing.js" as Billing
import "../controls/wholeLines.js" as WholeLines

// One package of the catalogue as a radio-like card: name, price, offer, points, duration and a note.
// `entry` is the package exactly as the controller lists it; a click asks the controller to select it.
ActionButton {
    id: card

    required property Item canvas
    required property var entry

    readonly property bool custom: entry.custom === true
    readonly property string code: Billing.text(entry.code)
    readonly property string name: Billing.text(entry.name)
    readonly property bool chosen: canvas.hasPackage && canvas.selectedCode === code
                                   && Billing.text(entry.currency) === canvas.currency
    readonly property bool promoted: canvas.promotionActive(entry)
    readonly property string originalPrice: promoted ? canvas.money(entry.pricing.original_amount_minor) : ""
    readonly property string currentPrice: custom ? qsTranslate("ZolteUI", "最低充值 ¥100")
                                         : Number(entry.amount_minor) > 0 ? canvas.money(entry.amount_minor)
                                         : qsTranslate("ZolteUI", "当前币种未开售")
    readonly property string limitText: withoutLeadingDot(canvas.packageLimit(entry))
    readonly property string descriptionText: custom ? qsTranslate("ZolteUI", "自选金额，不享受优惠")
                                                     : Billing.text(entry.description).trim().replace(/\s+/g, " ")
    readonly property string durationText: canvas.packageDuration(entry)
    readonly property real points: Billing.number(entry.paid_points) + Billing.number(entry.gift_points)
    readonly property string pointsText: qsTranslate("ZolteUI", "%1 积分", "", points).arg(canvas.credits(points))
    readonly property string giftText: Billing.number(entry.gift_points) > 0
                                       ? " · " + canvas.credits(Billing.number(entry.gift_points)) + qsTranslate("ZolteUI", " 赠送")
                                       : ""
    readonly property string availabilityText: entry.eligible === true ? ""
                                             : Billing.text(entry.ineligible_reason) !== "" ? Billing.text(entry.ineligible_reason)
                                             : qsTranslate("ZolteUI", "暂不可购买")
    readonly property string noteText: availabilityText !== "" ? availabilityText : descriptionText
    readonly property string details: [name, currentPrice, originalPrice, canvas.promotionPercent(entry),
                                       canvas.promotionBadge(entry), limitText, custom ? "" : pointsText + giftText,
                                       custom ? "" : durationText, availabilityText, descriptionText]
                                      .filter(function(part) { return part !== "" }).join(" · ")
    readonly property bool elided: [nameText, limitLabel, badgeLabel, pointsLine, durationLine, noteLine, priceText,
                                    originalPriceText].some(function(line) { return line.visible && line.truncated })
    // The height that shows every line whole: the catalogue makes its cards this high where the usual
    // height is too small.
    readonly property real neededHeight: Math.ceil(contentItem.implicitHeight) + topPadding + bottomPadding

    function withoutLeadingDot(text) {
        return text.indexOf(" · ") === 0 ? text.slice(3) : text
    }

    objectName: "packageChoice_" + code
    padding: canvas.dense ? 6 : 10
    lineWidth: canvas.purchaseLine
    enabled: Billing.text(entry.currency) === canvas.currency && entry.eligible === true
             && (custom || Number(entry.amount_minor) > 0) && !canvas.s.busy
    Accessible.role: Accessible.RadioButton
    Accessible.checkable: true
    Accessible.checked: chosen
    Accessible.name: details

    onClicked: backend.action("selectPackage", {"package": entry})

    BillingToolTip {
        delay: 450
        visible: card.hovered && (card.promoted || card.elided)
        text: card.details
    }

    background: Rectangle {
        radius: 10
        color: card.chosen ? Tokens.selectedSurface : card.hovered ? Tokens.raised : Tokens.surface
        border.width: card.chosen ? 2 : card.lineWidth
        border.color: card.chosen ? Tokens.brand : Tokens.border
    }

    // The catalogue gives the card its needed height; until it has, lines at the bottom are cut, not
    // drawn over the card below.
    contentItem: ColumnLayout {
        spacing: card.canvas.dense ? 1 : 2
        clip: true

        RowLayout {
            spacing: 6
            Layout.fillWidth: true

            // The name whole, on a second line where the card is narrow.
            Heading {
                id: nameText
                objectName: "packageName_" + card.code
                text: WholeLines.unbroken(card.name)
                textFormat: Text.PlainText
                font.pixelSize: card.canvas.dense ? 13 : 15
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                Layout.fillWidth: true
                Layout.minimumWidth: 0
            }

            CircleMark {
                objectName: "packageMark_" + card.code
                implicitWidth: 15
                implicitHeight: 15
                drawnScale: card.canvas.purchaseScale
                color: card.chosen ? Tokens.brand : Tokens.surface
                borderColor: card.chosen ? Tokens.brand : Tokens.border

                Text {
                    anchors.centerIn: parent
                    visible: card.chosen
                    text: "✓"
                    font.pixelSize: 11
                    color: Tokens.onBrand
                }
            }
        }

        // The price whole; the original price beside it, or below it where the card is too narrow.
        Flow {
            id: priceRow
            spacing: 6
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight

            Heading {
                id: priceText
                width: Math.min(implicitWidth, priceRow.width)
                text: card.currentPrice
                textFormat: Text.PlainText
                font.family: Tokens.numberFontFamily
                font.pixelSize: card.custom ? 15 : card.canvas.dense ? 19 : 23
                color: card.chosen ? Tokens.brand : Tokens.text
                wrapMode: Text.Wrap
                elide: Text.ElideNone
            }

            StruckPrice {
                id: originalPriceText
                objectName: "packageOriginalPrice_" + card.code
                visible: card.promoted
                height: priceText.height
                text: card.originalPrice
                textFormat: Text.PlainText
                font.pixelSize: 12
                verticalAlignment: Text.AlignVCenter
                drawnScale: card.canvas.purchaseScale
            }
        }

        RowLayout {
            id: offerRow
            visible: card.promoted || card.limitText !== ""
            spacing: 5
            Layout.fillWidth: true

            Rectangle {
                objectName: "packagePromotionBadge_" + card.code
                visible: card.promoted
                radius: 4
                color: Tokens.dark ? "#413824" : "#FFF2DB"
                Layout.preferredHeight: 16
                Layout.preferredWidth: Math.min(badgeLabel.implicitWidth + 8,
                                                offerRow.width * (card.limitText !== "" ? 0.48 : 1))

                Caption {
                    id: badgeLabel
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    anchors.rightMargin: 4
                    verticalAlignment: Text.AlignVCenter
                    text: card.canvas.promotionPercent(card.entry)
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Tokens.warning
                }
            }

            Caption {
                id: limitLabel
                visible: card.limitText !== ""
                text: WholeLines.unbroken(card.limitText)
                textFormat: Text.PlainText
                font.pixelSize: 11
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                Layout.fillWidth: true
                Layout.minimumWidth: 0
            }
        }

        Caption {
            id: pointsLine
            visible: !card.custom
            text: WholeLines.unbroken(card.pointsText + card.giftText)
            textFormat: Text.PlainText
            font.pixelSize: 12
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            Layout.fillWidth: true
            Layout.minimumWidth: 0
        }

        Caption {
            id: durationLine
            objectName: "packageDuration_" + card.code
            visible: !card.custom
            text: card.durationText
            textFormat: Text.PlainText
            font.pixelSize: 12
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            Layout.fillWidth: true
            Layout.minimumWidth: 0
        }

        Caption {
            id: noteLine
            objectName: "packageNote_" + card.code
            visible: card.noteText !== ""
            text: card.noteText
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: card.availabilityText !== "" ? Tokens.warning : Tokens.secondary
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            Layout.fillWidth: true
            Layout.minimumWidth: 0
        }

        Item {
            Layout.fillHeight: true
        }
    }
}
