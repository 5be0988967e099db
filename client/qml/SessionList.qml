import QtQuick
import QtQuick.Layouts

// The account's sign-in sessions in the dialog hub, three to a page; the page lives in the hub.
ColumnLayout {
    id: sessions

    required property var hub
    readonly property var devices: Array.isArray(hub.s.devices) ? hub.s.devices : []
    readonly property int pageStart: hub.devicePage * 3

    function textOf(value) {
        return value === undefined || value === null ? "" : String(value)
    }

    spacing: 12

    Repeater {
        model: sessions.devices.slice(sessions.pageStart, sessions.pageStart + 3)

        ColumnLayout {
            required property var modelData
            required property int index

            objectName: "session" + index
            spacing: 4
            Layout.fillWidth: true

            // Session names come from the service: plain text, never markup.
            Heading {
                objectName: "sessionName"
                text: modelData && modelData.name ? String(modelData.name) : qsTranslate("ZolteUI", "当前会话")
                textFormat: Text.PlainText
                font.pixelSize: 15
                Layout.fillWidth: true
            }

            Caption {
                objectName: "sessionLastUsed"
                text: qsTranslate("ZolteUI", "最近活跃：") + sessions.textOf(modelData ? modelData.last_used_at : "")
                textFormat: Text.PlainText
                Layout.fillWidth: true
            }

            Caption {
                objectName: "sessionExpires"
                text: qsTranslate("ZolteUI", "到期时间：") + sessions.textOf(modelData ? modelData.expires_at : "")
                textFormat: Text.PlainText
                Layout.fillWidth: true
            }
        }
    }

    Item {
        Layout.fillHeight: true
    }

    RowLayout {
        Layout.fillWidth: true

        ActionButton {
            objectName: "sessionPreviousPage"
            text: qsTranslate("ZolteUI", "上一页")
            enabled: sessions.hub.devicePage > 0
            onClicked: sessions.hub.devicePage = sessions.hub.devicePage - 1
        }

        Item {
            Layout.fillWidth: true
        }

        ActionButton {
            objectName: "sessionNextPage"
            text: qsTranslate("ZolteUI", "下一页")
            enabled: (sessions.hub.devicePage + 1) * 3 < sessions.devices.length
            onClicked: sessions.hub.devicePage = sessions.hub.devicePage + 1
        }
    }
}
