import QtQuick
import QtTest
import Zolte
import ZolteTest

// The support panel: five fixed categories, the feedback panel or the contact panel of the chosen one,
// the tab row, "my feedback", and drafts that outlive a closed dialog.
Item {
    id: root
    width: 860
    height: 620

    Component {
        id: panelComponent
        SupportPanel {
            x: 10
            y: 10
            width: 840
            height: 600
        }
    }

    RigTestCase {
        name: "SupportPanel"

        property var panel: null
        readonly property var entryNames: ["supportPanelCustomer", "supportPanelBusiness", "supportPanelComplaint",
                                           "supportPanelFeedback", "supportPanelCommunity"]

        function setUp() {
            backend.set("loggedIn", true)
            backend.set("formsEnabled", true)
            backend.set("contacts", [{id: "customer", title: "在线客服"}, {id: "community", title: "社群 A"},
                                     {id: "community", title: "社群 B"}])
            panel = createTemporaryObject(panelComponent, root)
            verify(panel)
            settle(panel)
        }

        function item(name) {
            const found = findChild(panel, name)
            verify(found, name)
            return found
        }

        function click(name) {
            settle(panel)
            const button = item(name)
            verify(button.visible && button.enabled, name + " can be clicked")
            mouseClick(button)
            settle(panel)
        }

        function feedback() {
            return item("feedbackPanel")
        }

        function chosenEntries() {
            return entryNames.filter(function(name) { return item(name).chosen })
        }

        function test_five_entries_always() {
            backend.set("contacts", [])
            backend.set("formsEnabled", false)
            const texts = ["客服咨询", "商务合作", "投诉建议", "产品反馈", "关注我们"]
            for (let i = 0; i < entryNames.length; ++i) {
                const entry = item(entryNames[i])
                verify(entry.visible && entry.enabled)
                compare(entry.Accessible.name, texts[i])
                compare(entry.height, 44)
            }
            compare(item("myFeedbackButton").text, "我的反馈")
            compare(panel.objectName, "supportPanel")
            compare(panel.spacing, 16)
            compare(chosenEntries(), ["supportPanelCustomer"])
        }

        function test_community_shows_its_contacts_only() {
            click("supportPanelCommunity")
            verify(panel.contactMode)
            compare(feedback().visible, false)
            const contacts = item("supportContactPanel")
            verify(contacts.visible)
            compare(contacts.contacts.length, 2)
            compare(contacts.contacts[0].title, "社群 A")
            verify(contacts.detailOnly)
            compare(item("supportTabs").visible, false)
            compare(backend.actions.length, 0, "no action")
            compare(chosenEntries(), ["supportPanelCommunity"])
        }

        function test_contact_tab_refreshes_each_time() {
            click("supportPanelBusiness")
            verify(item("supportTabs").visible)
            verify(item("supportFormTab").selected)
            click("supportContactTab")
            verify(panel.contactMode)
            verify(item("supportContactTab").selected)
            compare(item("supportContactPanel").contacts, [], "no business record: an empty list")
            compare(findChild(item("supportContactPanel"), "contactHeading").text, "联系与帮助")
            click("supportContactTab")
            compare(backend.actionNames(), ["refreshExperience", "refreshExperience"])
            compare(backend.lastArgs("refreshExperience"), {})
            click("supportFormTab")
            compare(panel.contactMode, false)
            compare(feedback().screen, "compose")
            compare(feedback().category, "business")
        }

        function test_missing_contacts_give_an_empty_list() {
            backend.set("contacts", undefined)
            click("supportContactTab")
            compare(item("supportContactPanel").contacts, [])
            verify(findChild(item("supportContactPanel"), "contactEmpty").visible)
        }

        function test_show_form_for_community() {
            click("supportPanelCommunity")
            panel.showForm("community")
            compare(panel.contactMode, false)
            compare(feedback().screen, "compose")
            compare(findChild(feedback(), "feedbackHeading").text, "在线反馈")
            compare(findChild(feedback(), "feedbackHint").visible, false)
            compare(chosenEntries(), ["supportPanelCommunity"])
            compare(item("supportTabs").visible, false)
        }

        function test_show_form_and_history() {
            panel.showForm("complaint")
            compare(panel.category, "complaint")
            compare(feedback().category, "complaint")
            compare(feedback().screen, "compose")
            compare(chosenEntries(), ["supportPanelComplaint"])
            panel.showHistory()
            compare(feedback().screen, "history")
            compare(backend.lastArgs("feedbackList"), {page: 1, status: ""})
            compare(chosenEntries(), [], "no entry is chosen on the history")
            verify(item("myFeedbackButton").selected)
            compare(item("supportTabs").visible, false)
        }

        function test_chosen_entry_returns_to_its_draft() {
            click("supportPanelFeedback")
            feedback().subject.text = "Crash on start"
            click("myFeedbackButton")
            compare(feedback().screen, "history")
            click("supportPanelFeedback")
            compare(feedback().screen, "compose")
            compare(feedback().subject.text, "Crash on start")
        }

        function test_draft_survives_a_closed_dialog() {
            panel.showForm("customer")
            feedback().subject.text = "Billing question"
            const key = feedback().draft.key
            panel.visible = false
            panel.visible = true
            panel.showForm("customer")
            compare(feedback().subject.text, "Billing question")
            compare(feedback().draft.key, key)
        }

        function test_chosen_entry_is_drawn_chosen() {
            click("supportPanelBusiness")
            const entry = item("supportPanelBusiness")
            verify(entry.chosen)
            compare(String(entry.background.color), String(Tokens.surface))
            verify(entry.background.children[0].visible, "the bar")
            compare(entry.background.children[0].width, 3)
            const other = item("supportPanelCustomer")
            compare(other.background.children[0].visible, false)
            compare(String(other.background.color), "#00000000")
        }

        function test_success_screen_lights_my_feedback() {
            backend.feedbackSubmitted("T-5")
            compare(feedback().screen, "success")
            verify(item("myFeedbackButton").selected)
            compare(chosenEntries(), [])
        }
    }
}
