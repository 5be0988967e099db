import QtQuick
import QtQuick.Layouts
import "../controls"
import "contacts.js" as Contacts

// One category of the support flyout's menu: its icon and heading, and the button that opens its card
// or its form (the customer entry also shows the service hours).
ColumnLayout {
    id: item

    required property QtObject owner
    // {id, title, label, icon}
    required property var entry

    readonly property color ink: entry.id === "customer" ? Tokens.brand
                               : entry.id === "business" ? "#F08742"
                               : "#F45B75"

    spacing: 5

    RowLayout {
        spacing: 8
        Layout.fillWidth: true

        SupportIcon {
            kind: item.entry.icon
            ink: item.ink
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
        }

        Heading {
            text: item.entry.title
            textFormat: Text.PlainText
            font.pixelSize: 14
            Layout.fillWidth: true
        }
    }

    ActionButton {
        objectName: "support" + item.entry.id.charAt(0).toUpperCase() + item.entry.id.slice(1) + "Entry"
        text: item.entry.label
        primary: hovered || item.entry.id === item.owner.selectedCategory
        wraps: true
        implicitHeight: Math.max(32, Math.ceil(contentItem.implicitHeight) + 8)
        Layout.fillWidth: true
        onHoveredChanged: item.owner.entryHovered(item.entry.id, hovered)
        onClicked: item.owner.entryClicked(item.entry.id)
        Keys.onRightPressed: item.owner.entryRightKey(item.entry.id)
    }

    Caption {
        objectName: "supportServiceHours"
        visible: item.entry.id === "customer"
        text: {
            const record = Contacts.firstRecord(item.owner.contacts, "customer")
            const hours = record ? Contacts.textOf(record.service_hours) : ""
            return hours !== "" ? hours : qsTranslate("ZolteUI", "服务时间以客服回复为准")
        }
        textFormat: Text.PlainText
        font.pixelSize: 10
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        Layout.fillWidth: true
    }
}
