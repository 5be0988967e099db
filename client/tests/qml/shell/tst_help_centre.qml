import QtQuick
import QtTest
import Zolte
import ZolteTest

// The help centre: how it opens, search and categories, the open answer, and the onward steps it
// carries out after it has closed.
Item {
    id: root

    Component {
        id: mainComponent
        Main {}
    }

    RigTestCase {
        name: "HelpCentre"

        property var window: null
        property var help: null

        function setUp() {
            window = createTemporaryObject(mainComponent, root)
            verify(window)
            tryCompare(window, "visible", true)
            backend.set("loggedIn", true)
            backend.set("accountId", "acc-1")
            // The guide has been seen, so it does not start by itself on the live page.
            guidePreferences.finish("acc-1")
            settle(window)
        }

        function open() {
            mouseClick(findChild(window.contentItem, "faqHelp"))
            help = findChild(window, "faqPopup") // built on its first opening
            tryCompare(help, "opened", true)
            settle(window)
        }

        function helpItem(name) {
            return findChild(help.contentItem, name)
        }

        function shownIds() {
            return help.filteredQuestions.map(function(entry) { return entry.id })
        }

        function type(text) {
            const search = helpItem("faqSearch")
            search.forceActiveFocus()
            search.selectAll()
            keySequence(StandardKey.Delete)
            for (let i = 0; i < text.length; ++i)
                search.insert(search.cursorPosition, text[i])
        }

        function test_opening_state() {
            open()
            compare(help.category, "all")
            compare(helpItem("faqSearch").text, "")
            compare(help.expandedQuestion, "prepare")
            verify(helpItem("faqReferenceWarning").visible)
            verify(helpItem("faqSearch").activeFocus)
            // Leave it in another state, then open it again.
            mouseClick(helpItem("faqCategory_billing"))
            mouseClick(helpItem("faqQuestion0"))
            help.close()
            tryCompare(help, "visible", false)
            open()
            compare(help.category, "all")
            compare(help.expandedQuestion, "prepare")
            verify(helpItem("faqSearch").activeFocus)
        }

        function test_filter_data() {
            const all = ["prepare", "black-screen", "camera", "win11", "external", "billing", "preview"]
            return [
                {tag: "all", category: "all", query: "", ids: all, warning: true},
                {tag: "camera", category: "camera", query: "", ids: ["camera", "win11", "external"], warning: false},
                {tag: "start", category: "start", query: "", ids: ["prepare", "black-screen"], warning: true},
                {tag: "billing", category: "billing", query: "", ids: ["billing", "preview"], warning: false},
                {tag: "blank query keeps the category", category: "billing", query: "   ", ids: ["billing", "preview"],
                 warning: false, after: "billing"},
                {tag: "query ignores the category", category: "billing", query: "摄像头",
                 ids: ["black-screen", "camera", "win11", "external"], warning: true, after: "all"},
                {tag: "credits", category: "all", query: "积分", ids: ["prepare", "black-screen", "billing", "preview"],
                 warning: true},
                {tag: "keyword of another language", category: "all", query: "celebrity", ids: ["black-screen"],
                 warning: true},
                {tag: "capital letters", category: "camera", query: "CELEBRITY", ids: ["black-screen"], warning: true,
                 after: "all"},
                {tag: "small letters", category: "all", query: "win11", ids: ["win11"], warning: false},
                {tag: "capitals of the same", category: "all", query: "WIN11", ids: ["win11"], warning: false},
                {tag: "warning text finds its entry", category: "all", query: "公众人物", ids: ["black-screen"],
                 warning: true},
                {tag: "nothing", category: "all", query: "zzz", ids: [], warning: false}
            ]
        }

        function test_filter(data) {
            open()
            help.selectCategory(data.category)
            type(data.query)
            compare(shownIds(), data.ids)
            compare(help.showReferenceWarning, data.warning)
            compare(helpItem("faqReferenceWarning").visible, data.warning)
            compare(help.category, data.after || data.category)
            tryVerify(function() {
                return data.ids.length === 0 ? help.expandedQuestion === "" : data.ids.indexOf(help.expandedQuestion) >= 0
            }, 1000, "one shown answer open, none without results")
            compare(helpItem("faqEmpty").visible, data.ids.length === 0)
            if (data.ids.length === 0)
                compare(helpItem("faqEmpty").text, "没有找到相关问题，请尝试其他关键词或联系客服。")
        }

        // What each entry shows as a person reads it: its question, lead and answer, the invisible
        // joiners aside.
        function shownText(id) {
            const index = help.questions.findIndex(function(entry) { return entry.id === id })
            const question = helpItem("faqQuestion" + index).contentItem.children[0].text
            const lead = helpItem("faqLead_" + id).text
            return (question + "\n" + lead + "\n" + helpItem("faqAnswer_" + id).text).replace(/\u2060/g, "")
        }

        // The words of a text: runs of Latin letters and figures, of katakana, of hiragana, of Han
        // characters or of Hangul.
        function wordsOf(text) {
            return text.match(/[A-Za-z0-9]+|[\u30A1-\u30FA\u30FC]+|[\u3041-\u3096]+|[\u4E00-\u9FFF]+|[\uAC00-\uD7A3]+/g)
                   || []
        }

        function test_shown_words_find_their_entries_data() {
            return [
                {tag: "zh-Hans", language: "zh-Hans"},
                {tag: "en", language: "en"},
                {tag: "ja", language: "ja"},
                {tag: "ko", language: "ko"},
                {tag: "zh-Hant", language: "zh-Hant"},
                {tag: "ja katakana words of the search's own examples", language: "ja",
                 words: ["カメラ", "クレジット", "プレビュー"]}
            ]
        }

        // Every word an entry shows, typed, finds every entry that shows it.
        function test_shown_words_find_their_entries(data) {
            rig.useLanguage(data.language)
            open()
            const ids = help.questions.map(function(entry) { return entry.id })
            compare(shownIds(), ids, "every entry listed before the search")
            const shown = {}
            ids.forEach(function(id) { shown[id] = shownText(id).toLowerCase() })
            let words = data.words
            if (!words) {
                words = []
                ids.forEach(function(id) {
                    wordsOf(shown[id]).forEach(function(word) {
                        if (words.indexOf(word) < 0)
                            words.push(word)
                    })
                })
            }
            verify(words.length > 0, "words to type")
            const unfound = []
            words.forEach(function(word) {
                const showing = ids.filter(function(id) { return shown[id].indexOf(word.toLowerCase()) >= 0 })
                verify(showing.length > 0, "an entry shows " + word)
                type(word)
                const found = shownIds()
                const missed = showing.filter(function(id) { return found.indexOf(id) < 0 })
                if (missed.length > 0)
                    unfound.push(word + " misses " + missed.join(", "))
            })
            compare(unfound, [], "typed words that miss an entry showing them")
        }

        function test_open_answer_follows_the_results() {
            open()
            help.expandedQuestion = "win11"
            type("摄像头")
            wait(0)
            compare(help.expandedQuestion, "win11", "stays open while shown")
            type("积分")
            tryCompare(help, "expandedQuestion", "prepare")
            help.selectCategory("camera")
            tryCompare(help, "expandedQuestion", "camera")
        }

        function test_question_toggles() {
            open()
            const first = helpItem("faqQuestion0")
            compare(first.Accessible.description, "收起答案")
            verify(helpItem("faqAnswer_prepare").visible)
            mouseClick(first)
            compare(help.expandedQuestion, "")
            compare(first.Accessible.description, "展开答案")
            verify(!helpItem("faqAnswer_prepare").visible)
            mouseClick(helpItem("faqQuestion1"))
            compare(help.expandedQuestion, "black-screen")
            verify(helpItem("faqLead_black-screen").visible)
            verify(helpItem("faqAnswer_black-screen").visible)
        }

        function test_layout_data() {
            return [
                {tag: "large", width: 1280, height: 800, popupWidth: 680, popupHeight: 608, padding: 24},
                {tag: "compact", width: 900, height: 600, popupWidth: 680, popupHeight: 552, padding: 20}
            ]
        }

        function test_layout(data) {
            window.width = data.width
            window.height = data.height
            open()
            compare([help.width, help.height], [data.popupWidth, data.popupHeight])
            compare([help.x, help.y], [(data.width - data.popupWidth) / 2, (data.height - data.popupHeight) / 2])
            compare(help.padding, data.padding)
            verify(help.modal)
        }

        function test_guide_step() {
            window.page = "settings"
            open()
            mouseClick(helpItem("faqOpenGuide"))
            tryCompare(help, "visible", false)
            compare(window.page, "live")
            const tour = findChild(window.contentItem, "guideOverlay")
            verify(tour.active)
            compare(tour.step, 0)
            tryCompare(tour, "visible", true)
        }

        function test_diagnostics_step() {
            open()
            type("celebrity")
            settle(window)
            const answers = helpItem("faqAnswers").flickable
            answers.contentY = Math.max(0, answers.contentHeight - answers.height)
            mouseClick(helpItem("faqExportDiagnostics"))
            tryCompare(help, "visible", false)
            compare(window.page, "settings")
            compare(backend.actionNames(), [], "sent at the end of the event")
            tryCompare(backend, "actions", [{name: "diagnostics", args: {}}])
        }

        function test_support_step() {
            open()
            mouseClick(helpItem("faqContactSupport"))
            tryCompare(help, "visible", false)
            tryCompare(findChild(window, "supportFlyout"), "opened", true)
            compare(backend.actionNames(), ["refreshExperience"])
        }

        function test_closing_returns_focus_data() {
            return [
                {tag: "close button", close: function(h) { mouseClick(findChild(h.contentItem, "faqClose")) }},
                {tag: "escape", close: function(h) { keyClick(Qt.Key_Escape) }}
            ]
        }

        function test_closing_returns_focus(data) {
            open()
            data.close(help)
            tryCompare(help, "visible", false)
            verify(findChild(window.contentItem, "faqHelp").activeFocus)
            compare(backend.actionNames(), [])
        }

        function test_modal_drops_the_step() {
            findChild(window.contentItem, "nav_live").forceActiveFocus()
            window.openHelpCentre()
            help = findChild(window, "faqPopup")
            tryCompare(help, "opened", true)
            help.pendingAction = "support"
            backend.set("modal", "announcements")
            tryCompare(help, "visible", false)
            const flyout = findChild(window, "supportFlyout") // built only when it opens
            verify(!flyout || !flyout.visible, "the support menu stays closed")
            verify(!findChild(window.contentItem, "faqHelp").activeFocus)
            compare(help.pendingAction, "")
        }

        function test_website_faq() {
            open()
            mouseClick(helpItem("faqWebsite"))
            compare(rig.openedUrls.length, 1)
            verify(rig.openedUrls[0].startsWith("https://"))
            verify(rig.openedUrls[0].endsWith("/#faq"))
        }
    }
}
