import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The drop-down selector of the whole interface: a button showing the current option and a paged list
// of the options. At most one list is open in the window (Tokens.claimChoiceMenu), and an open list
// counts as an open overlay. The control reports a pick and leaves the change to its owner.
ActionButton {
    id: control

    property var options: []
    property int currentIndex: 0
    property string labelKey: ""
    property bool controlled: false
    property int pageSize: 6
    property bool showGlobe: false
    property bool showGlobeText: false
    property string menuTitle: ""
    property string menuStatus: ""
    property string menuHint: ""
    property bool anchorToChoice: false
    property bool rightAlignedMenu: false
    property int minimumMenuWidth: showGlobeText ? 292 : menuTitle !== "" ? 272 : 190
    property bool ignoreUnchanged: false
    // True while the option list is open (a tooltip of the choice gives way to it).
    readonly property bool menuOpen: menu.opened
    readonly property var ownerWindow: Window.window
    readonly property Item popupHost: ownerWindow ? ownerWindow.contentItem : null

    // A page size below 1 would divide by zero and show no rows: it counts as 1.
    readonly property int rowsPerPage: Math.max(1, Math.floor(pageSize))
    readonly property int optionCount: options ? options.length : 0
    // The list is at least as wide as its longest option and its page buttons need, so that each shows
    // whole where the window has the room. Measured from the list's first opening on: measuring the
    // options reads the fonts of their scripts (the language list names each language in its own), which
    // a window that never opens the list has no need of.
    readonly property real wholeMenuWidth: {
        if (!menu.measured)
            return 0
        // Measured again when the font changes, which a call of the metrics does not tell the binding.
        void optionMetrics.font
        let widest = 0
        for (let i = 0; i < optionCount; ++i)
            widest = Math.max(widest, optionMetrics.advanceWidth(label(options[i])))
        const row = Math.ceil(widest) + 28 + (showGlobeText ? 28 : 0)
        const pageButton = function(text) { return Math.max(76, Math.ceil(optionMetrics.advanceWidth(text)) + 28) }
        const pages = optionCount > rowsPerPage ? pageButton(qsTranslate("ZolteUI", "上一页"))
                                                  + pageButton(qsTranslate("ZolteUI", "下一页")) + 5 : 0
        return Math.max(row, pages) + 12
    }

    signal chosen(int index)
    signal valueChosen(var value)

    function label(value) {
        if (value === undefined || value === null)
            return qsTranslate("ZolteUI", "请选择")
        if (typeof value === "object") {
            const named = labelKey !== "" ? value[labelKey] : (value.name || value.label)
            return named ? String(named) : qsTranslate("ZolteUI", "未命名选项")
        }
        return String(value)
    }

    function place() {
        if (anchorToChoice) {
            menu.x = showGlobeText ? control.width - menu.width : 0
            menu.y = showGlobe ? control.height + 4 : -menu.height - 4
            return
        }
        const host = popupHost
        if (!host)
            return
        const top = control.mapToItem(host, 0, 0)
        const bottom = control.mapToItem(host, 0, control.height)
        const preferredX = rightAlignedMenu ? top.x + control.width - menu.width : top.x
        menu.x = Math.max(8, Math.min(preferredX, host.width - menu.width - 8))
        const below = bottom.y + 4
        const preferredY = below + menu.height <= host.height - 8 ? below : top.y - menu.height - 4
        menu.y = Math.max(8, Math.min(preferredY, host.height - menu.height - 8))
    }

    function releaseOverlay() {
        if (menu.counted) {
            Tokens.overlayCount = Math.max(0, Tokens.overlayCount - 1)
            menu.counted = false
        }
        Tokens.releaseChoiceMenu(menu)
    }

    function pick(index) {
        const value = options[index]
        const changed = index !== currentIndex
        menu.close()
        if (!controlled)
            currentIndex = index
        if (changed || !ignoreUnchanged) {
            chosen(index)
            valueChosen(value)
        }
    }

    function focusCurrentRow() {
        if (!menu.opened)
            return
        if (rightAlignedMenu)
            place()
        const row = menuContent.item.rows.itemAt(currentIndex - menu.part * rowsPerPage)
        if (row)
            row.forceActiveFocus()
    }

    text: optionCount > 0 && currentIndex >= 0 && currentIndex < optionCount ? label(options[currentIndex])
                                                                              : qsTranslate("ZolteUI", "请选择")

    onClicked: {
        if (visible && enabled && popupHost && optionCount > 0)
            menu.open()
    }
    onEnabledChanged: if (!enabled) menu.close()
    onVisibleChanged: if (!visible) menu.close()
    onOptionsChanged: {
        const count = options ? options.length : 0
        menu.part = Math.min(menu.part, Math.max(0, Math.ceil(count / rowsPerPage) - 1))
        menu.close()
    }
    Component.onDestruction: releaseOverlay()

    // The window also reports its visibility when it has not changed (on its first activation, for
    // example): an open list closes only when the state differs from the one it opened in.
    property int knownWindowVisibility: Window.Hidden

    Connections {
        target: control.ownerWindow
        function onWidthChanged() { menu.close() }
        function onHeightChanged() { menu.close() }
        function onVisibilityChanged(visibility) {
            if (visibility === control.knownWindowVisibility)
                return
            control.knownWindowVisibility = visibility
            menu.close()
        }
    }

    contentItem: Item {
        // At least the span the text really takes: from its left edge through the 8 px before the arrow
        // and the arrow itself, which in some fonts is wider than the usual allowance.
        implicitWidth: Math.max((control.showGlobe ? 24 : 0)
                                + (control.showGlobe && !control.showGlobeText ? 0 : labelText.implicitWidth) + 20,
                                control.showGlobe && !control.showGlobeText
                                ? 0 : labelText.x + Math.ceil(labelText.implicitWidth) + 8 + arrow.implicitWidth)
        implicitHeight: labelText.implicitHeight

        Item {
            id: globe
            visible: control.showGlobe
            x: 3
            width: 15
            height: 15
            anchors.verticalCenter: parent.verticalCenter

            Rectangle {
                anchors.fill: parent
                radius: 7.5
                color: "transparent"
                border.color: Tokens.text
            }
            Rectangle {
                anchors.centerIn: parent
                width: 7
                height: parent.height
                radius: 3.5
                color: "transparent"
                border.color: Tokens.text
            }
            Rectangle {
                anchors.centerIn: parent
                width: parent.width - 2
                height: 1
                color: Tokens.text
            }
        }

        Text {
            id: labelText
            objectName: control.objectName + "Label"
            visible: !(control.showGlobe && !control.showGlobeText)
            x: control.showGlobe ? 26 : 0
            width: Math.max(0, arrow.x - 8 - x)
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            textFormat: Text.PlainText
            font: control.font
            elide: Text.ElideMiddle
            color: control.enabled ? Tokens.text : Tokens.secondary
        }

        Text {
            id: arrow
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "⌄"
            font: control.font
            color: Tokens.secondary
        }
    }

    FontMetrics {
        id: optionMetrics
        font: control.font
    }

    Popup {
        id: menu
        objectName: control.objectName + "Popup"

        // The page shown, 0-based.
        property int part: 0
        // True while this list has added itself to Tokens.overlayCount.
        property bool counted: false
        // Set as the list first opens: its width takes in its options' own widths from then on.
        property bool measured: false
        readonly property int firstIndex: part * control.rowsPerPage
        // Options on the page shown.
        readonly property int shownRows: Math.max(0, Math.min(control.rowsPerPage, control.optionCount - firstIndex))
        readonly property int listHeight: Math.min(control.rowsPerPage, control.optionCount) * 38
                                          + (control.optionCount > control.rowsPerPage ? 50 : 12)
                                          + (control.menuTitle !== "" ? 32 : 0)
                                          + (control.menuHint !== "" && menuContent.item
                                             ? menuContent.item.hintHeight + 12 : 0)

        parent: control.anchorToChoice ? control : control.popupHost
        padding: 6
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        margins: control.rightAlignedMenu ? -1 : 8
        width: control.popupHost ? Math.min(Math.max(control.width, control.minimumMenuWidth, control.wholeMenuWidth),
                                            control.popupHost.width - 16)
                                 : 190
        height: !control.popupHost ? 0
              : Math.min(control.popupHost.height - 16,
                         control.showGlobeText ? menuContent.implicitHeight + topPadding + bottomPadding
                                               : listHeight)

        onAboutToShow: {
            measured = true
            menuContent.active = true
            control.knownWindowVisibility = control.ownerWindow.visibility
            Tokens.claimChoiceMenu(menu)
            if (!counted) {
                Tokens.overlayCount += 1
                counted = true
            }
            part = Math.max(0, Math.floor(control.currentIndex / control.rowsPerPage))
            control.place()
        }
        onOpened: {
            control.place()
            if (control.showGlobeText)
                Qt.callLater(control.focusCurrentRow)
        }
        onAboutToHide: control.releaseOverlay()
        onClosed: {
            control.releaseOverlay()
            if (control.visible && control.enabled && Tokens.activeChoicePopup === null)
                control.forceActiveFocus()
        }

        background: Rectangle {
            radius: 12
            color: Tokens.surface
            border.color: Tokens.border
        }

        // The list is built when it first opens and kept: a closed list costs nothing, not even the
        // typefaces of the option names.
        contentItem: Loader {
            id: menuContent
            active: false
            sourceComponent: menuList
        }

        Component {
            id: menuList

            ColumnLayout {
                id: column
                readonly property alias rows: rows
                readonly property real hintHeight: hint.implicitHeight

                spacing: 2

                Heading {
                    visible: control.menuTitle !== ""
                    Layout.fillWidth: true
                    Layout.preferredHeight: 28
                    leftPadding: 8
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 13
                    text: control.menuTitle
                }

                Caption {
                    objectName: control.objectName + "Status"
                    visible: control.menuStatus !== ""
                    Layout.fillWidth: true
                    leftPadding: 8
                    rightPadding: 8
                    bottomPadding: 4
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                    textFormat: Text.PlainText
                    text: control.menuStatus
                }

                Repeater {
                    id: rows
                    // One row per place on a page, made once: rows follow the options and the page, so new
                    // options never destroy rows of the list while it is closed and out of the window, where
                    // its layout would keep arranging the destroyed rows.
                    model: control.rowsPerPage

                    delegate: ActionButton {
                        id: row

                        required property int index
                        readonly property int absoluteIndex: menu.firstIndex + index
                        readonly property bool present: index < menu.shownRows
                        readonly property var modelData: present ? control.options[absoluteIndex] : undefined

                        objectName: present ? control.objectName + "Option" + absoluteIndex : ""
                        visible: present
                        quiet: true
                        selected: absoluteIndex === control.currentIndex
                        font: control.font
                        text: control.label(modelData)
                        Layout.fillWidth: true
                        Layout.preferredHeight: control.showGlobeText ? 38 : 34
                        Layout.minimumHeight: control.showGlobeText ? 38 : 0
                        Layout.maximumHeight: control.showGlobeText ? 38 : Number.POSITIVE_INFINITY

                        onClicked: control.pick(absoluteIndex)
                        Keys.onDownPressed: function(event) {
                            if (!control.showGlobeText) {
                                event.accepted = false
                                return
                            }
                            rows.itemAt((index + 1) % menu.shownRows).forceActiveFocus()
                        }
                        Keys.onUpPressed: function(event) {
                            if (!control.showGlobeText) {
                                event.accepted = false
                                return
                            }
                            rows.itemAt((index + menu.shownRows - 1) % menu.shownRows).forceActiveFocus()
                        }

                        contentItem: Text {
                            text: row.text
                            font: row.font
                            textFormat: Text.PlainText
                            leftPadding: control.showGlobeText ? 28 : 0
                            horizontalAlignment: control.showGlobeText ? Text.AlignLeft : Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            color: row.selected ? Tokens.brand : Tokens.text
                        }

                        Text {
                            visible: control.showGlobeText && row.selected
                            x: 10
                            anchors.verticalCenter: parent.verticalCenter
                            text: "✓"
                            font.pixelSize: 13
                            color: Tokens.brand
                        }

                        Rectangle {
                            visible: control.showGlobeText && row.absoluteIndex === 0
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            height: 1
                            color: Tokens.border
                        }
                    }
                }

                Caption {
                    id: hint
                    objectName: control.objectName + "Hint"
                    visible: control.menuHint !== ""
                    Layout.fillWidth: true
                    leftPadding: 8
                    rightPadding: 8
                    topPadding: 6
                    bottomPadding: 4
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                    textFormat: Text.PlainText
                    text: control.menuHint
                }

                RowLayout {
                    visible: control.optionCount > control.rowsPerPage
                    Layout.fillWidth: true
                    Layout.preferredHeight: 30

                    ActionButton {
                        objectName: control.objectName + "PreviousPage"
                        text: qsTranslate("ZolteUI", "上一页")
                        enabled: menu.part > 0
                        Layout.fillWidth: true
                        Layout.preferredHeight: 30
                        onClicked: menu.part -= 1
                    }
                    ActionButton {
                        objectName: control.objectName + "NextPage"
                        text: qsTranslate("ZolteUI", "下一页")
                        enabled: (menu.part + 1) * control.rowsPerPage < control.optionCount
                        Layout.fillWidth: true
                        Layout.preferredHeight: 30
                        onClicked: menu.part += 1
                    }
                }
            }
        }
    }
}
