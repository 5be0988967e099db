import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"
import "contacts.js" as Contacts

// The support menu that drops down under the title bar: the contact categories on the right, and on
// the left, once a category is chosen, its contact card with the channels three to a page. It shows the
// controller's contact records as they are and keeps only which card and page are shown.
Popup {
    id: flyout

    required property var host
    property var s: backend.view
    readonly property bool signedIn: !!s.loggedIn
    readonly property string activeModal: s.modal ? String(s.modal) : ""
    property string selectedCategory: ""
    property string pendingCategory: ""
    readonly property var contacts: Contacts.listOf(s.contacts)
    // The menu's categories in their fixed order.
    readonly property var categories: [
        {id: "customer", title: qsTranslate("ZolteUI", "客服"), label: qsTranslate("ZolteUI", "在线客服"),
         icon: "customer"},
        {id: "business", title: qsTranslate("ZolteUI", "商务合作"), label: qsTranslate("ZolteUI", "商务合作咨询"),
         icon: "business"},
        {id: "complaint", title: qsTranslate("ZolteUI", "投诉建议"),
         label: qsTranslate("ZolteUI", "填写投诉 / 建议"), icon: "complaint"},
        {id: "community", title: qsTranslate("ZolteUI", "关注我们"),
         label: qsTranslate("ZolteUI", "扫码关注 / 加入交流群"), icon: "community"},
        {id: "feedback", title: qsTranslate("ZolteUI", "产品反馈"),
         label: qsTranslate("ZolteUI", "产品优化 / Bug 反馈"), icon: "feedback"}
    ]
    readonly property var menuEntries: makeMenuEntries()
    property int channelPage: 0
    readonly property var contact: {
        const record = Contacts.firstRecord(contacts, selectedCategory)
        return record ? record : {}
    }
    readonly property var visibleChannels: Contacts.shownChannels(contact)
    readonly property int channelPages: Contacts.pageCount(visibleChannels.length, 3)

    // "complaint" or "feedback" for a form, "history" for the user's feedback; emitted after closing.
    signal formRequested(string category)

    function hasContact(category) {
        return Contacts.hasEnabledRecord(contacts, category)
    }

    function makeMenuEntries() {
        return Contacts.menuEntries(categories, contacts, !!s.formsEnabled)
    }

    function openContact(category) {
        pendingCategory = category
        selectedCategory = category
    }

    function showForm(category) {
        close()
        formRequested(category)
    }

    function isFormCategory(category) {
        return category === "complaint" || category === "feedback"
    }

    // A click prefers the form, the right arrow key the contact card.
    function entryClicked(category) {
        if (isFormCategory(category) && s.formsEnabled)
            showForm(category)
        else
            openContact(category)
    }

    function entryRightKey(category) {
        if (hasContact(category))
            openContact(category)
        else if (s.formsEnabled)
            showForm(category)
    }

    function entryHovered(category, hovered) {
        if (hovered && hasContact(category)) {
            pendingCategory = category
            hoverTimer.restart()
        } else {
            hoverTimer.stop()
        }
    }

    function clearSelection() {
        selectedCategory = ""
        pendingCategory = ""
        hoverTimer.stop()
    }

    objectName: "supportFlyout"
    parent: host.contentItem
    width: Math.min(716, host.width - 32)
    height: Math.min(516, host.height - 76)
    x: Math.max(8, host.width - width - 16)
    y: Math.max(8, Math.min(56, host.height - height - 8))
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onAboutToShow: {
        Tokens.closeChoiceMenus()
        clearSelection()
    }
    onClosed: clearSelection()
    onSignedInChanged: if (!signedIn) close()
    onActiveModalChanged: if (activeModal !== "") close()
    onSelectedCategoryChanged: channelPage = 0
    onVisibleChannelsChanged: {
        const pages = Contacts.pageCount(visibleChannels.length, 3)
        channelPage = Math.min(channelPage, Math.max(0, pages - 1))
    }

    Overlay.modal: Rectangle {
        objectName: "supportFlyoutDim"
        color: Tokens.dark ? "#88050912" : "#550C1730"
    }

    background: Item {}

    Timer {
        id: hoverTimer
        objectName: "supportHoverTimer"
        interval: 120
        onTriggered: flyout.openContact(flyout.pendingCategory)
    }

    contentItem: Item {
        // Without a card, a click on the popup's empty area closes it. The panels lie above this area
        // but take no click of their own (heading, icons, captions, margins): such a click keeps it open.
        MouseArea {
            objectName: "supportFlyoutBackdrop"
            anchors.fill: parent
            enabled: flyout.selectedCategory === ""
            onClicked: function(mouse) {
                for (const panel of [menuPanel, contactCard]) {
                    if (panel.visible && panel.contains(mapToItem(panel, mouse.x, mouse.y)))
                        return
                }
                flyout.close()
            }
        }

        SupportContactCard {
            id: contactCard
            owner: flyout
            visible: flyout.selectedCategory !== ""
            anchors.left: parent.left
            anchors.top: parent.top
            width: flyout.width - 300 - 12
            height: Math.min(flyout.height, implicitHeight)
        }

        Rectangle {
            id: menuPanel
            objectName: "supportMenu"
            anchors.right: parent.right
            anchors.top: parent.top
            width: 300
            height: Math.min(flyout.height, menu.implicitHeight + 40)
            radius: 20
            clip: true
            border.width: 1
            border.color: Tokens.dark ? "#35486B" : "#D8E5FF"
            gradient: Gradient {
                GradientStop { position: 0; color: Tokens.dark ? "#202F4A" : "#E0E9FF" }
                GradientStop { position: 1; color: Tokens.dark ? "#182338" : "#C9DBFF" }
            }

            ColumnLayout {
                id: menu
                anchors.fill: parent
                anchors.margins: 20
                spacing: 8

                RowLayout {
                    Layout.fillWidth: true

                    Heading {
                        text: qsTranslate("ZolteUI", "联系与帮助")
                        font.pixelSize: 18
                        Layout.fillWidth: true
                    }

                    ActionButton {
                        objectName: "supportCloseButton"
                        text: "×"
                        quiet: true
                        padding: 0
                        implicitWidth: 32
                        implicitHeight: 32
                        Accessible.name: qsTranslate("ZolteUI", "关闭客服面板")
                        onClicked: flyout.close()
                    }
                }

                Repeater {
                    model: flyout.menuEntries

                    SupportFlyoutEntry {
                        required property var modelData
                        owner: flyout
                        entry: modelData
                        Layout.fillWidth: true
                    }
                }

                ActionButton {
                    objectName: "supportHistoryEntry"
                    text: qsTranslate("ZolteUI", "我的反馈")
                    quiet: true
                    implicitHeight: 30
                    Layout.fillWidth: true
                    onClicked: flyout.showForm("history")
                }
            }
        }
    }
}
