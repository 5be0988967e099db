import QtQuick
import QtQuick.Controls
import "../controls"
import "../controls/buttonKeys.js" as ButtonKeys

// The Google sign-in button: the ready-made artwork under Simplified Chinese, elsewhere drawn with the
// translated label.
Button {
    id: button

    property string lightArtwork
    property string darkArtwork
    property string labelFamily: Tokens.fontFamily
    readonly property bool originalArtwork: interfaceLanguage.activeCode === "zh-Hans"
    // The artwork on show: by theme, and none where the button is drawn.
    readonly property string artwork: originalArtwork ? (Tokens.dark ? darkArtwork : lightArtwork) : ""

    objectName: "googleSignInButton"
    implicitHeight: 44
    implicitWidth: originalArtwork ? 198 : Math.max(198, label.implicitWidth + 54)
    padding: 0
    hoverEnabled: true
    Accessible.name: qsTranslate("ZolteUI", "使用 Google 登录或注册")
    Accessible.description: qsTranslate("ZolteUI", "在系统浏览器中授权，无需填写 Zolte 邮箱验证码")
    Keys.onPressed: function(event) { ButtonKeys.pressed(button, event) }
    Keys.onReleased: function(event) { ButtonKeys.released(button, event) }

    background: Rectangle {
        radius: 6
        color: button.originalArtwork ? "transparent" : Tokens.dark ? "#131314" : "#FFFFFF"
        border.width: 1
        border.color: button.originalArtwork ? "transparent"
                    : Tokens.dark ? "#8E918F" : "#747775"
    }

    contentItem: Item {
        opacity: !button.enabled ? 0.5 : button.pressed ? 0.82 : 1

        Image {
            visible: button.originalArtwork
            anchors.fill: parent
            source: button.artwork
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
        }

        Row {
            visible: !button.originalArtwork
            anchors.centerIn: parent
            spacing: 10

            Image {
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/assets/google-g.png"
                width: 20
                height: 20
                sourceSize: Qt.size(40, 40)
                smooth: true
            }

            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                text: qsTranslate("ZolteUI", "使用 Google 登录")
                font.family: button.labelFamily
                font.pixelSize: 14
                font.weight: Font.Medium
                color: Tokens.dark ? "#E3E3E3" : "#1F1F1F"
            }
        }
    }

    FocusRing {}
}
