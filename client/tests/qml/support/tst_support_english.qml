import QtQuick
import QtQuick.Window
import QtTest
import Zolte
import ZolteTest

// Under the English catalogue no visible text of the support pages is left in Chinese: the flyout with
// each card, and every screen of the support panel with its messages.
Item {
    id: root

    Component {
        id: mainComponent
        Main {}
    }

    Component {
        id: panelHostComponent
        Window {
            property alias panel: supportPanel
            width: 900
            height: 620
            visible: true
            color: Tokens.surface

            SupportPanel {
                id: supportPanel
                anchors.fill: parent
                anchors.margins: 20
            }
        }
    }

    RigTestCase {
        name: "SupportEnglish"

        readonly property var contacts: [
            {id: "customer", title: "", service_hours: "", channels: [
                {label: "WeChat", value: "zolte-help", url: "https://example.com/wx", sort_order: 1},
                {label: "Email", value: "help@example.com", url: "mailto:help@example.com"},
                {label: "Phone", value: "400-000-0000", url: ""},
                {label: "Telegram", value: "@zolte", url: "https://t.me/zolte"}]},
            {id: "business", title: "", channels: [{label: "Email", value: "biz@example.com"}]},
            {id: "community", title: "", qr_image: "file:///qr.png"},
            {id: "complaint", title: ""}
        ]

        function setUp() {
            rig.useCatalogue("en")
            backend.set("loggedIn", true)
            backend.set("formsEnabled", true)
            backend.set("contacts", contacts)
        }

        function expectTranslated(window, where) {
            settle(window)
            compare(rig.untranslatedTexts(window, []), [], where)
        }

        function test_flyout() {
            const window = createTemporaryObject(mainComponent, root)
            tryCompare(window, "visible", true)
            guidePreferences.finish("")
            window.openSupportFlyout() // built on its first opening
            const flyout = findChild(window, "supportFlyout")
            tryCompare(flyout, "opened", true)
            expectTranslated(window, "menu")
            compare(findChild(flyout.contentItem, "supportCloseButton").Accessible.name,
                    "Closing the customer service panel")
            for (const category of ["customer", "business", "complaint", "community", "feedback", "sales"]) {
                flyout.openContact(category)
                expectTranslated(window, "card " + category)
            }
            flyout.openContact("customer")
            findChild(flyout.contentItem, "channelNext").clicked()
            backend.set("contactFeedback", "Account copied")
            expectTranslated(window, "second page")
            backend.set("experienceError", true)
            expectTranslated(window, "error tip")
            backend.set("contacts", [])
            backend.set("experienceLoading", true)
            expectTranslated(window, "loading tip")
            compare(findChild(flyout.contentItem, "supportCardTipText").text, "Loading contact details…")
        }

        function test_support_panel() {
            const host = createTemporaryObject(panelHostComponent, root)
            tryCompare(host, "visible", true)
            const panel = host.panel
            const feedback = findChild(panel, "feedbackPanel")
            for (const category of ["customer", "business", "complaint", "feedback", "community"]) {
                panel.showForm(category)
                expectTranslated(host, "compose " + category)
            }
            panel.showForm("customer")
            feedback.next()
            expectTranslated(host, "validation")
            compare(findChild(feedback, "feedbackMessage").text,
                    "Enter a title of at least 2 characters and a description of at least 5 characters.")
            feedback.subject.text = "Camera black"
            feedback.body.text = "The AI picture stays black after start."
            feedback.next()
            expectTranslated(host, "confirm")
            feedback.submit()
            expectTranslated(host, "confirm locked")
            backend.set("feedbackBusy", true)
            expectTranslated(host, "submitting")
            backend.set("feedbackBusy", false)
            feedback.loadDraft()
            expectTranslated(host, "compose locked")
            backend.feedbackSubmitted("T-1001")
            expectTranslated(host, "success")
            backend.set("formsEnabled", false)
            feedback.newFeedback()
            expectTranslated(host, "forms closed")
            panel.showHistory()
            expectTranslated(host, "empty history")
            backend.set("feedbackBusy", true)
            expectTranslated(host, "reading history")
            backend.set("feedbackBusy", false)
            backend.set("feedbackItems", [
                {id: "T-1", title: "Camera black", category: "complaint", status: "open",
                 updated_at: "2026-03-01T10:20:30+08:00"},
                {id: "T-2", title: "Invoice", category: "business", status: "processing"},
                {id: "T-3", title: "Join", category: "community", status: "replied"},
                {id: "T-4", title: "Crash", category: "feedback", status: "closed"},
                {id: "T-5", title: "Question", category: "customer", status: "other"}])
            backend.set("feedbackTotal", 7)
            backend.set("feedbackPage", 1)
            expectTranslated(host, "history")
            compare(findChild(feedback, "feedbackPageCaption").text, "Page 1 · Total 7 records")
            feedback.open("T-1", 1)
            backend.set("feedbackDetail", {ticket: {title: "Camera black", status: "replied"},
                                           items: [{author_role: "staff", body: "Please restart."}], page: 1, total: 2})
            expectTranslated(host, "detail")
            feedback.startFollowup()
            expectTranslated(host, "follow-up")
            feedback.submitFollowup()
            expectTranslated(host, "short follow-up")
            backend.set("feedbackDetail", {})
            feedback.followup = false
            expectTranslated(host, "empty detail")
            panel.chooseEntry("community")
            expectTranslated(host, "community contacts")
            panel.chooseEntry("business")
            findChild(panel, "supportContactTab").clicked()
            expectTranslated(host, "business contacts")
            backend.set("contacts", [])
            expectTranslated(host, "no contacts")
        }

        function test_paged_editor_messages() {
            const host = createTemporaryObject(panelHostComponent, root)
            tryCompare(host, "visible", true)
            const body = findChild(host.panel, "feedbackPagedBody")
            let text = ""
            for (let i = 0; i < 200; ++i)
                text += "0123456789"
            body.text = text
            expectTranslated(host, "full editor")
            const editor = findChild(body, "feedbackBodyEditor")
            editor.insert(0, "x")
            compare(body.inputError, "The text exceeds 2000 characters. Your latest input was not saved.")
            expectTranslated(host, "refused input")
        }
    }
}
