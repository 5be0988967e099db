import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"
import "../support"

// The signed-in navigation: live, billing and settings, then the help centre and the website.
Rectangle {
    id: sidebar

    required property var window
    property alias faqHelp: faqHelp

    signal helpRequested()

    readonly property var entries: [{id: "live", label: qsTranslate("ZolteUI", "直播")},
                                    {id: "billing", label: qsTranslate("ZolteUI", "账单")},
                                    {id: "settings", label: qsTranslate("ZolteUI", "设置")}]
    readonly property bool compact: window.compact
    // The widest entry with its label whole (in its selected weight): the sidebar widens for it.
    property real entriesWidth: 0

    function measureEntries() {
        let widest = 0
        for (let i = 0; i < entryRepeater.count; ++i) {
            const entry = entryRepeater.itemAt(i)
            if (entry)
                widest = Math.max(widest, entry.neededWidth)
        }
        entriesWidth = widest
    }

    color: Tokens.sidebar
    implicitWidth: Math.max(compact ? 144 : 188, Math.ceil(entriesWidth) + 18)

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 10
        anchors.topMargin: 24
        anchors.bottomMargin: 16
        spacing: 8

        Repeater {
            id: entryRepeater
            model: sidebar.entries

            ActionButton {
                id: entry

                required property var modelData
                readonly property bool current: sidebar.window.page === modelData.id
                readonly property real neededWidth: leftPadding + rightPadding + (sidebar.compact ? 34 : 46)
                                                    + Math.ceil(labelMetrics.advanceWidth) + 2

                onNeededWidthChanged: sidebar.measureEntries()
                Component.onCompleted: sidebar.measureEntries()

                TextMetrics {
                    id: labelMetrics
                    font.family: Tokens.fontFamily
                    font.pixelSize: sidebar.compact ? 17 : 20
                    font.weight: Font.DemiBold
                    text: entry.text
                }

                objectName: "nav_" + modelData.id
                quiet: true
                selected: current
                text: modelData.label
                padding: sidebar.compact ? 12 : 20
                Layout.fillWidth: true
                Layout.preferredHeight: sidebar.compact ? 58 : 68
                onClicked: {
                    sidebar.window.page = modelData.id
                    if (modelData.id === "billing")
                        sidebar.window.billingSection = 0
                }

                background: Rectangle {
                    radius: 10
                    color: entry.selected ? Tokens.navSelected : entry.hovered ? Tokens.raised : "transparent"

                    Rectangle {
                        visible: entry.current
                        anchors.left: parent.left
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        anchors.topMargin: 10
                        anchors.bottomMargin: 10
                        width: 3
                        radius: 1.5
                        color: Tokens.brand
                    }
                }

                contentItem: RowLayout {
                    spacing: sidebar.compact ? 12 : 20

                    SupportIcon {
                        kind: entry.modelData.id
                        ink: entry.current ? Tokens.brand : Tokens.text
                        Layout.preferredWidth: sidebar.compact ? 22 : 26
                        Layout.preferredHeight: sidebar.compact ? 22 : 26
                    }

                    Text {
                        Layout.fillWidth: true
                        text: entry.text
                        elide: Text.ElideRight
                        font.family: Tokens.fontFamily
                        font.pixelSize: sidebar.compact ? 17 : 20
                        font.weight: entry.current ? Font.DemiBold : Font.Normal
                        color: entry.current ? Tokens.brand : Tokens.text
                    }
                }
            }
        }

        Item {
            Layout.fillHeight: true
        }

        Caption {
            visible: !!sidebar.window.s.preview
            text: qsTranslate("ZolteUI", "界面预览")
            font.pixelSize: 9
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }

        ActionButton {
            id: faqHelp
            objectName: "faqHelp"
            text: qsTranslate("ZolteUI", "常见问题")
            padding: 8
            implicitHeight: Math.max(36, helpLabel.implicitHeight + 16)
            Layout.fillWidth: true
            onClicked: sidebar.helpRequested()

            contentItem: RowLayout {
                spacing: 8

                Rectangle {
                    Layout.preferredWidth: 14
                    Layout.preferredHeight: 14
                    radius: 7
                    color: "transparent"
                    border.color: Tokens.brand

                    Text {
                        anchors.centerIn: parent
                        text: "?"
                        font.pixelSize: 11
                        color: Tokens.brand
                    }
                }

                Text {
                    id: helpLabel
                    text: faqHelp.text
                    color: Tokens.text
                    font.family: Tokens.fontFamily
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                }
            }
        }

        ActionButton {
            objectName: "websiteButton"
            quiet: true
            text: qsTranslate("ZolteUI", "↗ 官网")
            padding: 4
            Layout.fillWidth: true
            onClicked: backend.action("website")
        }
    }
}
