import QtQuick
import QtTest
import Zolte
import ZolteTest

// The focus looks otherwise than a control's chosen and hovered looks, in both themes: each control that
// has a chosen look is drawn unchosen and chosen, each with and without the focus Tab gave it, and
// hovered. Round it, a line at least as long as its outline changes clearly from its unfocused picture
// as the focus comes, chosen or not, and the focused unchosen control differs as much from the chosen
// one and from the hovered one.
Item {
    id: root

    KeysTestCase {
        id: testCase
        name: "FocusLooks"

        // Each control: the scene it is in, its object name (or its text), and how to make it chosen or not.
        readonly property var choosable: ({
            "package card": ["billing top-up", "packageChoice_p-200", function(chosen) {
                backend.set("selectedPackage", packages()[chosen ? 1 : 0])
            }],
            "currency": ["billing top-up", "currencyUSD", function(chosen) {
                backend.set("currency", chosen ? "USD" : "CNY")
            }],
            "payment method": ["billing top-up", "wechatChannel", function(chosen) {
                backend.set("channel", chosen ? "wechat" : "alipay")
            }],
            "terms box": ["billing top-up", "purchaseAgreementConsent", function(chosen) {
                backend.set("purchaseAgreementAccepted", chosen)
            }],
            "billing tab": ["billing top-up", "billingTab1", function(chosen) { window.billingSection = chosen ? 1 : 0 }],
            "page": ["live", "nav_billing", function(chosen) {
                window.page = chosen ? "billing" : "live"
                window.billingSection = 0
            }],
            "mode": ["live", "◇  " + qsTranslate("ZolteUI", "虚拟试衣"), function(chosen) {
                backend.set("mode", chosen ? "virtual_tryon" : "subject_replacement")
            }],
            "reference": ["live", "referenceSlot1", function(chosen) { backend.set("referenceIndex", chosen ? 1 : 0) }],
            "support category": ["contact and feedback", "supportPanelBusiness", function(chosen) {
                findChild(window, "dialogs").showSupportForm(chosen ? "business" : "customer")
            }],
            "remembered account": ["sign-in", "rememberAccount", function(chosen) {
                findChild(window.contentItem, "rememberAccount").checked = chosen
            }]
        })

        function test_looks_data() {
            const rows = []
            for (const name in choosable)
                for (const dark of [false, true])
                    rows.push({tag: name + (dark ? " dark" : " light"), name: name, dark: dark})
            return rows
        }

        function test_looks(data) {
            const row = choosable[data.name]
            open(row[0], data.dark)
            const control = function() {
                const found = shownItem(row[1])
                verify(found, row[1] + " is shown")
                return found
            }
            const pictures = {}
            for (const chosen of [false, true]) {
                row[2](chosen)
                settle(window)
                const box = focusArea(control()).box
                pictures[chosen ? "chosen" : "plain"] = pictureFocused(null, box)
                pictures[chosen ? "chosen, focused" : "focused"] = pictureFocused(control(), box)
                if (!chosen) {
                    // Hovered without the focus.
                    pictureFocused(null, box)
                    mouseMove(control(), control().width / 2, control().height / 2)
                    pictures.hovered = steadyPicture(box)
                    mouseMove(window.contentItem, window.width - 3, window.height - 3)
                }
            }
            const item = control()
            const area = focusArea(item)
            const box = area.box
            const faults = [tooFewChanged(pictures.focused, pictures.plain, item, box, "as it takes the focus", area.least),
                            tooFewChanged(pictures["chosen, focused"], pictures.chosen, item, box,
                                          "as it takes the focus chosen", area.least),
                            tooFewChanged(pictures.focused, pictures.chosen, item, box,
                                          "between focused and chosen", area.least),
                            tooFewChanged(pictures.focused, pictures.hovered, item, box,
                                          "between focused and hovered", area.least)].filter(function(f) { return f !== "" })
            if (faults.length > 0)
                rig.saveScreenshot(window, ("focus-looks-" + data.tag).replace(/[^A-Za-z0-9-]+/g, "-"))
            for (const fault of faults)
                console.warn(fault)
            compare(faults.length, 0, "looks the focus does not stand apart from, listed above")
        }
    }
}
