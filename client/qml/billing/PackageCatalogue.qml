import QtQuick
import QtQuick.Layouts
import "../controls"

// The upper part of the package choice card: the heading with the currency choice, two rows of package
// cards a page with their paging row, a notice when nothing is for sale, and the heading of the payment
// channels below. The page `canvas` holds the package list, the selection and the page shown.
ColumnLayout {
    id: catalogue

    required property Item canvas
    readonly property bool dense: canvas.dense

    spacing: canvas.panelSpacing

    // The heading with the currency choice beside it while both fit, else the choice below it.
    GridLayout {
        id: catalogueHeader

        readonly property bool fits: catalogueHeading.implicitWidth + columnSpacing + currencySwitcher.implicitWidth <= width

        columns: fits ? 3 : 1
        columnSpacing: 12
        rowSpacing: 4
        Layout.fillWidth: true
        Layout.preferredHeight: fits ? catalogue.canvas.panelHeaderHeight : implicitHeight

        Heading {
            id: catalogueHeading
            text: qsTranslate("ZolteUI", "选择套餐")
            font.pixelSize: catalogue.canvas.textSize(24, 16)
            Layout.fillWidth: true
            Layout.minimumWidth: 0
        }

        Rectangle {
            id: currencySwitcher
            objectName: "currencySwitcher"
            visible: catalogue.canvas.currencies.length > 1
            radius: 10
            color: Tokens.raised
            border.color: Tokens.border
            border.width: catalogue.canvas.purchaseLine
            // Two equal halves, each wide enough for the longer currency name.
            readonly property real halfWidth: Math.max(catalogue.dense ? 80 : 126 * catalogue.canvas.typeScale, widestLabel)
            property real widestLabel: 0

            function measureLabels() {
                let widest = 0
                for (let i = 0; i < currencyRepeater.count; ++i) {
                    const button = currencyRepeater.itemAt(i)
                    if (button)
                        widest = Math.max(widest, button.labelWidth)
                }
                widestLabel = widest
            }

            implicitWidth: Math.max(catalogue.dense ? 170 : 268 * catalogue.canvas.typeScale, 2 * halfWidth + 6)
            implicitHeight: catalogue.dense ? 28 : 46 * catalogue.canvas.typeScale

            RowLayout {
                anchors.fill: parent
                anchors.margins: 2
                spacing: 2

                Repeater {
                    id: currencyRepeater
                    model: catalogue.canvas.currencies

                    ActionButton {
                        required property var modelData
                        readonly property string code: String(modelData)
                        readonly property real labelWidth: Math.ceil(contentItem.implicitWidth) + leftPadding + rightPadding + 2

                        lineWidth: catalogue.canvas.purchaseLine
                        // Drawn whole and then scaled with the section: the software renderer, drawing a
                        // rounded fill scaled, may leave a line of what lies behind between its corner and
                        // its middle, right beside the label.
                        background.layer.enabled: true
                        background.layer.smooth: true

                        onLabelWidthChanged: currencySwitcher.measureLabels()
                        Component.onCompleted: currencySwitcher.measureLabels()

                        objectName: "currency" + code
                        text: code === "USD" ? qsTranslate("ZolteUI", "美元 USD") : qsTranslate("ZolteUI", "人民币 CNY")
                        primary: code === catalogue.canvas.currency
                        quiet: !primary
                        enabled: !catalogue.canvas.s.busy
                        padding: 4
                        font.pixelSize: catalogue.canvas.textSize(16)
                        implicitWidth: currencySwitcher.halfWidth
                        implicitHeight: catalogue.dense ? 24 : 42 * catalogue.canvas.typeScale
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.minimumWidth: 0
                        Layout.preferredWidth: 1

                        onClicked: {
                            if (code !== catalogue.canvas.currency)
                                backend.action("currency", {"currency": code})
                        }
                    }
                }
            }
        }

        Caption {
            objectName: "singleCurrencyLabel"
            visible: catalogue.canvas.currencies.length === 1
            font.pixelSize: 13
            text: catalogue.canvas.currency === "USD" ? qsTranslate("ZolteUI", "美元 USD")
                                                      : qsTranslate("ZolteUI", "人民币 CNY")
        }
    }

    Item {
        id: grid

        readonly property int columns: catalogue.canvas.packageColumns
        readonly property int perPage: catalogue.canvas.packagesPerPage
        readonly property real gap: catalogue.canvas.packageGap
        // The usual height, or the height of the tallest card of the page where a card needs more.
        readonly property real cardHeight: Math.max(catalogue.canvas.packageCardHeight, tallestCard)
        property real tallestCard: 0
        readonly property real cardWidth: Math.max(0, (width - (columns - 1) * gap) / columns)
        readonly property int first: catalogue.canvas.packagePage * perPage

        function measureCards() {
            let tallest = 0
            for (let i = 0; i < cardRepeater.count; ++i) {
                const card = cardRepeater.itemAt(i)
                if (card)
                    tallest = Math.max(tallest, card.neededHeight)
            }
            tallestCard = tallest
        }

        objectName: "packageCatalogGrid"
        visible: catalogue.canvas.packageList.length > 0
        implicitHeight: 2 * cardHeight + gap
        Layout.fillWidth: true
        Layout.minimumWidth: 0

        Repeater {
            id: cardRepeater
            onItemRemoved: Qt.callLater(grid.measureCards)
            model: catalogue.canvas.packageList.length > 0
                   ? catalogue.canvas.packageList.slice(grid.first, grid.first + grid.perPage) : []

            PackageCard {
                required property var modelData
                required property int index
                // The custom amount always takes the last slot of its page.
                readonly property int slot: modelData.custom === true ? grid.perPage - 1 : index

                canvas: catalogue.canvas
                entry: modelData
                x: (slot % grid.columns) * (grid.cardWidth + grid.gap)
                y: Math.floor(slot / grid.columns) * (grid.cardHeight + grid.gap)
                width: grid.cardWidth
                height: grid.cardHeight
                onNeededHeightChanged: grid.measureCards()
                Component.onCompleted: grid.measureCards()
            }
        }
    }

    RowLayout {
        visible: catalogue.canvas.packagePageCount > 1
        spacing: 8
        Layout.fillWidth: true

        ActionButton {
            objectName: "packagePreviousPage"
            lineWidth: catalogue.canvas.purchaseLine
            text: qsTranslate("ZolteUI", "上一页")
            padding: 3
            enabled: catalogue.canvas.packagePage > 0
            Layout.preferredHeight: catalogue.dense ? 24 : 30
            onClicked: catalogue.canvas.packagePage -= 1
        }

        Caption {
            objectName: "packagePageLabel"
            text: (catalogue.canvas.packagePage + 1) + " / " + catalogue.canvas.packagePageCount
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }

        ActionButton {
            objectName: "packageNextPage"
            lineWidth: catalogue.canvas.purchaseLine
            text: qsTranslate("ZolteUI", "下一页")
            padding: 3
            enabled: catalogue.canvas.packagePage + 1 < catalogue.canvas.packagePageCount
            Layout.preferredHeight: catalogue.dense ? 24 : 30
            onClicked: catalogue.canvas.packagePage += 1
        }
    }

    Card {
        objectName: "packageEmptyNotice"
        visible: catalogue.canvas.packageList.length === 0
        color: Tokens.raised
        border.color: "transparent"
        Layout.fillWidth: true
        Layout.preferredHeight: 86

        Caption {
            anchors.fill: parent
            anchors.margins: 16
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: catalogue.canvas.currency === "USD" ? qsTranslate("ZolteUI", "暂无美元套餐，请稍后查看或切换人民币")
                                                      : qsTranslate("ZolteUI", "暂无可购买套餐，请稍后重试")
        }
    }

    BlendedLine {
        Layout.fillWidth: true
        Layout.preferredHeight: catalogue.canvas.purchaseLine
        Layout.topMargin: 4
        Layout.bottomMargin: 2
    }

    Heading {
        text: qsTranslate("ZolteUI", "支付方式")
        font.pixelSize: catalogue.canvas.textSize(24, 16)
        Layout.fillWidth: true
    }
}
