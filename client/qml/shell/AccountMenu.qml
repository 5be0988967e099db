import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"
import "../controls/numbers.js" as Numbers

// The account popup under the title bar's account button: the account, its balance and the ways to
// top-up, security, orders and sign-out.
Popup {
    id: menu

    required property var window
    required property Item anchorItem
    required property var settingsPage
    readonly property var s: window.s
    readonly property bool signedIn: !!s.loggedIn
    readonly property string balanceText: {
        if (!s.walletReady)
            return "—"
        const sum = Numbers.orZero(s.paid) + Numbers.orZero(s.gift) + Numbers.orZero(s.held)
        return qsTranslate("ZolteUI", "%1 积分", "", Math.round(sum)).arg(Numbers.groupedInteger(sum, Qt.locale()))
    }

    // Right edge on the account button's right edge, 8 px below it, kept 8 px inside the window.
    function place() {
        const corner = anchorItem.mapToItem(parent, anchorItem.width, anchorItem.height)
        x = Math.max(8, Math.min(parent.width - width - 8, corner.x - width))
        y = Math.max(8, Math.min(parent.height - height - 8, corner.y + 8))
    }

    function goTo(page, apply) {
        window.page = page
        apply()
        close()
    }

    objectName: "accountMenu"
    parent: window.contentItem
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(292, window.width - 16)
    height: Math.min(implicitHeight, window.height - 16)
    padding: 16

    onAboutToShow: {
        Tokens.closeChoiceMenus()
        place()
    }
    onSignedInChanged: if (!signedIn) close()

    Connections {
        target: menu.window
        function onWidthChanged() { menu.close() }
        function onHeightChanged() { menu.close() }
    }

    background: Card {
        radius: 18
    }

    contentItem: ColumnLayout {
        spacing: 10

        Caption {
            text: qsTranslate("ZolteUI", "当前登录账号")
            Layout.fillWidth: true
        }

        Heading {
            objectName: "accountMenuName"
            text: menu.s.name ? String(menu.s.name) : ""
            textFormat: Text.PlainText
            font.pixelSize: Tokens.sectionSize
            wrapMode: Text.Wrap
            maximumLineCount: 2
            Layout.fillWidth: true
        }

        ActionButton {
            objectName: "accountCopyId"
            quiet: true
            text: qsTranslate("ZolteUI", "复制账号 ID")
            onClicked: backend.copy(menu.s.accountId === undefined || menu.s.accountId === null
                                    ? "" : String(menu.s.accountId))
        }

        Rectangle {
            objectName: "accountBalancePanel"
            // Taller where the caption takes two lines, so the top-up button stays inside.
            implicitHeight: Math.max(106, Math.ceil(balanceColumn.implicitHeight) + 2 * balanceColumn.anchors.margins)
            radius: 12
            color: Tokens.soft
            Layout.fillWidth: true

            ColumnLayout {
                id: balanceColumn
                anchors.fill: parent
                anchors.margins: 12
                spacing: 4

                Caption {
                    text: qsTranslate("ZolteUI", "账户积分总额（含会话预留）")
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                    Layout.fillWidth: true
                }

                Text {
                    objectName: "accountBalance"
                    text: menu.balanceText
                    color: Tokens.text
                    font.family: Tokens.fontFamily
                    font.pixelSize: 22
                    Layout.fillWidth: true
                }

                ActionButton {
                    objectName: "accountTopUp"
                    primary: true
                    text: qsTranslate("ZolteUI", "快捷充值")
                    implicitHeight: 32
                    Layout.fillWidth: true
                    onClicked: menu.goTo("billing", function() { menu.window.billingSection = 0 })
                }
            }
        }

        ActionButton {
            objectName: "accountSecurity"
            text: qsTranslate("ZolteUI", "账户与安全")
            Layout.fillWidth: true
            onClicked: menu.goTo("settings", function() { menu.settingsPage.category = 2 })
        }

        ActionButton {
            objectName: "accountOrders"
            text: qsTranslate("ZolteUI", "支付订单与积分明细")
            Layout.fillWidth: true
            onClicked: menu.goTo("billing", function() { menu.window.billingSection = 1 })
        }

        ActionButton {
            objectName: "accountSignOut"
            quiet: true
            text: qsTranslate("ZolteUI", "退出登录")
            Layout.fillWidth: true
            onClicked: {
                menu.close()
                backend.action("logout")
            }
        }
    }
}
