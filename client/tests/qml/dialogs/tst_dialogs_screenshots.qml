import QtQuick
import QtTest
import Zolte

// Screenshots of every dialog content for a person to look at (<build>/screenshots/dialogs-*.png): light
// in Chinese and dark in English, the payment channels and phases, the wallet states and the compact sizes.
Item {
    id: root

    DialogScenes {
        id: scenes
    }

    DialogTestCase {
        name: "DialogsScreenshots"

        function variants(make) {
            return [
                {tag: "light-zh", dark: false, language: "zh-Hans", scene: make(false)},
                {tag: "dark-en", dark: true, language: "en", scene: make(true)}
            ]
        }

        function test_shot_data() {
            const rows = []
            const add = function(name, make, height) {
                for (const row of variants(make))
                    rows.push({tag: name + "-" + row.tag, dark: row.dark, language: row.language, scene: row.scene,
                               height: height || 800})
            }
            add("support", scenes.support)
            add("announcements", scenes.notices)
            add("document", scenes.documentScene)
            add("password", scenes.password)
            add("devices", scenes.devices)
            add("unknown", () => ({kind: "receipt", state: {}}))
            add("wechat-pending", english => scenes.payment("wechat", "pending", english, {paymentResumed: true}))
            add("wechat-pending-compact", english => scenes.payment("wechat", "pending", english), 680)
            add("wechat-paid", english => scenes.payment("wechat", "paid", english))
            add("wechat-disabled", english => scenes.payment("wechat", "disabled", english))
            add("alipay-pending", english => scenes.payment("alipay", "pending", english))
            add("alipay-unknown", english => scenes.payment("alipay", "unknown", english,
                                                           {paymentFeedback: english ? "The payment address is invalid; check the order status."
                                                                                     : "支付地址无效，请查询订单状态"}))
            add("gatepay-pending", english => scenes.payment("usdt", "pending", english, {checkoutQuote: {amount: "9.988"}}))
            add("gatepay-closed", english => scenes.payment("usdt", "closed", english))
            add("wallet-pending", english => scenes.transfer("pending", english, {remainingSeconds: 58}))
            add("wallet-pending-compact", english => scenes.transfer("pending", english), 690)
            add("wallet-pending-small", english => scenes.transfer("pending", english), 620)
            add("wallet-review", english => scenes.transfer("manual_review", english))
            add("wallet-paid", english => scenes.transfer("credited", english))
            add("wallet-expired", english => scenes.transfer("verifying", english, {remainingSeconds: 0}))
            return rows
        }

        function test_shot(data) {
            rig.useCatalogue(data.language)
            Tokens.dark = data.dark
            show(data.scene.kind, data.scene.state, 1280, data.height)
            for (const name of ["paymentQrImage", "walletAddressQrImage"]) {
                const image = findChild(hub.contentItem, name)
                if (image && image.visible)
                    tryCompare(image, "status", Image.Ready)
            }
            settle(window)
            compare(squeezedTexts(hub.contentItem), [])
            verify(rig.saveScreenshot(window, "dialogs-" + data.tag) !== "")
        }
    }
}
