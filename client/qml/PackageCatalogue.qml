import QtQuick
import QtQuick.Layouts

// The upper part of the package choice card: the heading with the currency choice, two rows of package
// cards a page with their paging row, a notice when nothing is for sale, and the heading of the payment
// channels below. The page `canvas` holds the package list, the selection and the page shown.
ColumnLayout {
    id: catalogue

    required property Item canvas
    readonly property bool dense: canvas.dense

    spacing: canvas.panelSpacing

    RowLayout {
        spacing: 12
        Layout.fillWidth: true
        Layout.preferredHeight: catalogue.canvas.panelHeaderHeight

        Heading {
            text: qsTranslate("ZolteUI", "选择套餐")
            font.pixelSize: catalogue.canvas.textSize(24, 16)
            Layout.fillWidth: true
            Layout.minimumWidth: 0
        }

        Rectangle {
            objectName: "currencySwitcher"
            visible: catalogue.canvas.currencies.length > 1
            radius: 10
            color: Tokens.raised
            border.color: Tokens.border
            implicitWidth: catalogue.dense ? 170 : 268 * catalogue.canvas.typeScale
            implicitHeight: catalogue.dense ? 28 : 46 * catalogue.canvas.typeScale

            RowLayout {
                anchors.fill: parent
                anchors.margins: 2
                spacing: 2

                Repeater {
                    model: catalogue.canvas.currencies

                    ActionButton {
                        required property var modelData
                        readonly property string code: String(modelData)

                        objectName: "currency" + code
                        text: code === "USD" ? qsTranslate("ZolteUI", "美元 USD") : qsTranslate("ZolteUI", "人民币 CNY")
                        primary: code === catalogue.canvas.currency
                        quiet: !primary
                        enabled: !catalogue.canvas.s.busy
                        padding: 4
                        font.pixelSize: catalogue.canvas.textSize(16)
                        implicitWidth: catalogue.dense ? 80 : 126 * catalogue.canvas.typeScale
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
        readonly property real cardHeight: catalogue.canvas.packageCardHeight
        readonly property real cardWidth: Math.max(0, (width - (columns - 1) * gap) / columns)
        readonly property int first: catalogue.canvas.packagePage * perPage

        objectName: "packageCatalogGrid"
        visible: catalogue.canvas.packageList.length > 0
        implicitHeight: 2 * cardHeight + gap
        Layout.fillWidth: true
        Layout.minimumWidth: 0

        Repeater {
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
            }
        }
    }

    RowLayout {
        visible: catalogue.canvas.packagePageCount > 1
        spacing: 8
        Layout.fillWidth: true

        ActionButton {
            objectName: "packagePreviousPage"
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

    Rectangle {
        color: Tokens.border
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        Layout.topMargin: 4
        Layout.bottomMargin: 2
    }

    Heading {
        text: qsTranslate("ZolteUI", "支付方式")
        font.pixelSize: catalogue.canvas.textSize(24, 16)
        Layout.fillWidth: true
    }
}
