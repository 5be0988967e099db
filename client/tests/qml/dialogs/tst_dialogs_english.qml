import QtQuick
import QtTest
import Zolte

// Under the English catalogue every visible text of every dialog content, in every payment phase and
// wallet state, is English, and every wrapped text gets the height of its lines.
Item {
    id: root

    DialogScenes {
        id: scenes
    }

    DialogTestCase {
        name: "DialogsEnglish"

        function test_english_data() {
            const rows = [
                {tag: "support", scene: scenes.support(true)},
                {tag: "announcements", scene: scenes.notices(true)},
                {tag: "no announcements", scene: {kind: "announcements", state: {}}},
                {tag: "document", scene: scenes.documentScene(true)},
                {tag: "document without a title", scene: {kind: "document", state: {documentText: "Text"}}},
                {tag: "password", scene: scenes.password(true)},
                {tag: "devices", scene: scenes.devices(true)},
                {tag: "unknown kind", scene: {kind: "receipt", state: {}}}
            ]
            for (const channel of ["wechat", "alipay", "usdt"])
                for (const phase of ["preparing", "pending", "verifying", "closing", "closed", "paid", "credited",
                                     "unknown", "disabled", "manual_review"])
                    rows.push({tag: channel + " " + phase, scene: scenes.payment(channel, phase, true)})
            rows.push({tag: "alipay pending without a link", scene: scenes.payment("alipay", "pending", true,
                                                                                      {checkoutUrl: ""})})
            rows.push({tag: "gate pay without a quote", scene: scenes.payment("usdt", "pending", true,
                                                                                {checkoutQuote: {amount: "0"}})})
            for (const phase of ["pending", "preparing", "verifying", "closing", "closed", "paid", "credited", "unknown",
                                 "disabled", "manual_review"])
                rows.push({tag: "wallet " + phase, scene: scenes.transfer(phase, true, {paymentResumed: true})})
            rows.push({tag: "wallet with bad data", scene: scenes.transfer("pending", true,
                                                                         {checkoutWallet: scenes.wallet({chain: "trx"})})})
            return rows
        }

        function test_english(data) {
            rig.useCatalogue("en")
            show(data.scene.kind, data.scene.state)
            compare(rig.untranslatedTexts(window), [])
            compare(squeezedTexts(hub.contentItem), [], "every wrapped text has the height of its lines")
        }

        function test_walk_finds_chinese() {
            show("password")
            verify(rig.untranslatedTexts(window).length > 0, "the walk reaches the dialog")
        }

        function test_english_texts_data() {
            return [
                {tag: "support title", scene: scenes.support(true), name: "dialogTitle", text: "Contact and feedback"},
                {tag: "wallet title", scene: scenes.transfer("pending", true), name: "dialogTitle", text: "USDT transfer"},
                {tag: "wallet glyph", scene: scenes.transfer("closed", true), name: "walletStateGlyph",
                 text: "Please don’t transfer."},
                {tag: "order number", scene: scenes.payment("alipay", "pending", true), name: "paymentOrderNumber",
                 text: "The order number: ZO-20260302-0042"},
                {tag: "validity", scene: scenes.payment("alipay", "pending", true), name: "paymentValidity",
                 text: "Credit validity: 12 months from payment"},
                {tag: "package", scene: scenes.payment("alipay", "pending", true), name: "paymentPackageSummary",
                 text: "Standard credits · 680 purchased credits + 68 bonus credits"},
                {tag: "countdown", scene: scenes.transfer("pending", true, {paymentResumed: true}),
                 name: "walletCountdown", text: "Payment instructions restored · Time to pay: 12:34"},
                {tag: "password hint", scene: scenes.password(true), name: "passwordRequirement",
                 text: "At least 10 characters, including uppercase and lowercase letters and numbers"}
            ]
        }

        function test_english_texts(data) {
            rig.useCatalogue("en")
            show(data.scene.kind, data.scene.state)
            compare(item(data.name).text, data.text)
        }
    }
}
