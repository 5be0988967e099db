import QtQuick
import QtQuick.Layouts
import "../controls"

// Under the sign-in form: the product website and, where the form has no links of its own, the user
// agreement and the privacy policy.
ColumnLayout {
    property bool compact: false
    property bool legalVisible: true

    // The website link's focus ring apart from the links below it.
    spacing: Tokens.focusReach + 1

    ActionButton {
        quiet: true
        text: qsTranslate("ZolteUI", "访问 Zolte 官网 ↗")
        Layout.preferredHeight: 30
        Layout.alignment: Qt.AlignHCenter
        onClicked: backend.action("website", {})
    }

    RowLayout {
        visible: parent.legalVisible
        // A link's focus ring apart from the dot between the links.
        spacing: Tokens.focusReach + 1
        Layout.alignment: Qt.AlignHCenter

        ActionButton {
            quiet: true
            text: qsTranslate("ZolteUI", "用户协议")
            Layout.preferredHeight: 26
            onClicked: backend.action("legal", {key: "terms"})
        }

        Caption {
            text: "·"
        }

        ActionButton {
            quiet: true
            text: qsTranslate("ZolteUI", "隐私政策")
            Layout.preferredHeight: 26
            onClicked: backend.action("legal", {key: "privacy"})
        }
    }
}
