import QtQuick
import "../controls"

// The account's sign-in sessions in the dialog hub, three to a page; the page lives in the hub.
Item {
    id: sessions

    required property var hub
    readonly property var devices: Array.isArray(hub.s.devices) ? hub.s.devices : []
    readonly property int pageStart: hub.devicePage * 3

    function textOf(value) {
        return value === undefined || value === null ? "" : String(value)
    }

    Column {
        width: parent.width
        spacing: 12

        Repeater {
            model: sessions.devices.slice(sessions.pageStart, sessions.pageStart + 3)

            Column {
                required property var modelData
                required property int index

                objectName: "session" + index
                width: parent.width
                spacing: 4

                // Session names come from the service: plain text, never markup.
                Heading {
                    objectName: "sessionName"
                    width: parent.width
                    text: modelData && modelData.name ? String(modelData.name) : qsTranslate("ZolteUI", "当前会话")
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                }

                Caption {
                    objectName: "sessionLastUsed"
                    width: parent.width
                    text: qsTranslate("ZolteUI", "最近活跃：") + sessions.textOf(modelData ? modelData.last_used_at : "")
                    textFormat: Text.PlainText
                }

                Caption {
                    objectName: "sessionExpires"
                    width: parent.width
                    text: qsTranslate("ZolteUI", "到期时间：") + sessions.textOf(modelData ? modelData.expires_at : "")
                    textFormat: Text.PlainText
                }
            }
        }
    }

    ActionButton {
        objectName: "sessionPreviousPage"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        text: qsTranslate("ZolteUI", "上一页")
        enabled: sessions.hub.devicePage > 0
        onClicked: sessions.hub.devicePage = sessions.hub.devicePage - 1
    }

    ActionButton {
        objectName: "sessionNextPage"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        text: qsTranslate("ZolteUI", "下一页")
        enabled: (sessions.hub.devicePage + 1) * 3 < sessions.devices.length
        onClicked: sessions.hub.devicePage = sessions.hub.devicePage + 1
    }
}
