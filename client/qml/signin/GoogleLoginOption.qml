import QtQuick
import QtQuick.Layouts
import "../controls"

// Under the e-mail form: "or", then the Google button.
ColumnLayout {
    id: option

    property Item page

    objectName: "googleLoginOption"
    spacing: 8

    RowLayout {
        spacing: 12
        Layout.fillWidth: true

        Rectangle {
            color: Tokens.border
            Layout.fillWidth: true
            Layout.preferredHeight: 1
        }

        Caption {
            text: qsTranslate("ZolteUI", "或")
            font.pixelSize: 12
        }

        Rectangle {
            color: Tokens.border
            Layout.fillWidth: true
            Layout.preferredHeight: 1
        }
    }

    GoogleSignInButton {
        lightArtwork: option.page.googleButtonLight
        darkArtwork: option.page.googleButtonDark
        enabled: !option.page.s.apiRouteChecking && !option.page.s.busy
        Layout.alignment: Qt.AlignHCenter
        onClicked: option.page.startGoogle()
    }
}
