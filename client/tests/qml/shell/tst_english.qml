import QtQuick
import QtTest
import Zolte
import ZolteTest

// Under the English catalogue no visible text of the shell is left in Chinese: the window signed out and
// signed in on every page, and each popup, every help answer and every guide step.
Item {
    id: root

    Component {
        id: mainComponent
        Main {}
    }

    Component {
        id: labelsComponent

        Column {
            property alias buttonText: button.text
            property alias headingText: heading.text

            ActionButton {
                id: button
            }

            Heading {
                id: heading
            }
        }
    }

    RigTestCase {
        name: "EnglishCatalogue"

        // Native names of languages and the product's camera name keep their own script.
        readonly property var allowed: ["简体中文", "繁體中文", "日本語", "한국어", "win11版"]
        property var window: null

        function setUp() {
            rig.useCatalogue("en")
            window = createTemporaryObject(mainComponent, root)
            verify(window)
            tryCompare(window, "visible", true)
            settle(window)
        }

        function signIn() {
            backend.set("loggedIn", true)
            backend.set("name", "Mia")
            backend.set("accountId", "acc-en")
            backend.set("walletReady", true)
            backend.set("paid", 1234567)
            backend.set("noticeCount", 3)
            backend.set("ticker", [{id: "n1", title: "Maintenance tonight"}])
            backend.set("updateAvailable", true)
            backend.set("updateVersion", "1.3.0")
            backend.set("updateStatus", "Discover a new version. 1.3.0")
            backend.set("status", "Query complete")
            guidePreferences.finish("acc-en")
            settle(window)
        }

        function expectTranslated(where) {
            settle(window)
            compare(rig.untranslatedTexts(window, allowed), [], where)
        }

        function openPopup(name) {
            // Popups built on their first opening open the window's way.
            const openers = {accountMenu: "openAccountMenu", faqPopup: "openHelpCentre",
                             releaseUpdatePrompt: "openUpdatePrompt", languageNotice: "openLanguageNotice"}
            if (openers[name])
                window[openers[name]]()
            else
                findChild(window, name).open()
            const popup = findChild(window, name)
            tryCompare(popup, "opened", true)
            return popup
        }

        function test_translation_is_on() {
            compare(qsTranslate("ZolteUI", "关闭"), "Close")
            compare(findChild(window.contentItem, "windowClose").Accessible.name, "Close")
        }

        function test_signed_out() {
            expectTranslated("signed out")
            const language = findChild(window.contentItem, "loginLanguage")
            mouseClick(language)
            const menu = findChild(language, "loginLanguagePopup")
            tryCompare(menu, "opened", true)
            expectTranslated("language menu")
            compare(findChild(menu.contentItem, "loginLanguageOption0").text, "System default")
            menu.close()
        }

        function test_language_notice() {
            const notice = openPopup("languageNotice")
            expectTranslated("language notice")
            notice.close()
        }

        function test_pages_data() {
            return [{tag: "live", page: "live"}, {tag: "billing", page: "billing"}, {tag: "settings", page: "settings"}]
        }

        function test_pages(data) {
            signIn()
            window.page = data.page
            expectTranslated(data.page)
            for (let category = 0; category < 4 && data.page === "settings"; ++category) {
                findChild(window.contentItem, "settingsPage").category = category
                expectTranslated("settings category " + category)
            }
        }

        function test_account_menu() {
            signIn()
            openPopup("accountMenu")
            expectTranslated("account menu")
            compare(findChild(findChild(window, "accountMenu").contentItem, "accountBalance").text, "1,234,567 credits")
        }

        // The prompt reads as an English program's: its title said once, its buttons as labels.
        function test_update_prompt_data() {
            const found = qsTranslate("ZolteUI", "发现新版本 ") + "1.3.0"
            return [
                {tag: "download", keys: {updateStatus: found}, status: "", action: "Download update"},
                {tag: "downloading", keys: {updateDownloading: true, updateProgress: 40,
                                            updateStatus: qsTranslate("ZolteUI", "正在下载更新…")},
                 status: "The update is being downloaded... · 40%", action: "Is downloading..."},
                {tag: "ready while running", keys: {updateReady: true, updateDownloading: false, liveState: "running",
                                                    updateStatus: qsTranslate("ZolteUI", "更新已校验，安装会退出客户端")},
                 status: "Update verified. Installation will close the client.", action: "Install and restart"}
            ]
        }

        function test_update_prompt(data) {
            signIn()
            for (const key in data.keys)
                backend.set(key, data.keys[key])
            const prompt = openPopup("releaseUpdatePrompt")
            expectTranslated("update prompt")
            const text = name => findChild(prompt.contentItem, name).text
            compare(text("promptTitle"), "Discover a new version. 1.3.0")
            compare(text("promptStatus"), data.status)
            compare(text("promptLater"), "Later")
            compare(text("promptUpdateAction"), data.action)
            compare(findChild(window.contentItem, "headerUpdateButton").text,
                    data.keys.updateReady ? "Ready to install" : data.keys.updateDownloading ? "Downloading" : "There is a new version")
            compare(rig.labelFaults(prompt.contentItem), [])
            prompt.close()
        }

        // A button or a heading reads as no label when it begins with a small letter or ends with a full
        // stop; a stop inside it and an ellipsis of three stops read as a label's.
        function test_label_rule_data() {
            return [
                {tag: "small first letter", text: "later", why: "begins with a small letter"},
                {tag: "closing full stop", text: "View the update.", why: "ends with a full stop"},
                {tag: "closing full stop, trailing space", text: "Order is closed. ", why: "ends with a full stop"},
                {tag: "stop inside", text: "Discover a new version. 1.3.0", why: ""},
                {tag: "three stops", text: "Is downloading...", why: ""},
                {tag: "figure first", text: "10 credits", why: ""},
                {tag: "label", text: "Later", why: ""}
            ]
        }

        function test_label_rule(data) {
            const labels = createTemporaryObject(labelsComponent, root, {buttonText: data.text, headingText: data.text})
            verify(labels)
            const faults = rig.labelFaults(labels)
            compare(faults.length, data.why ? 2 : 0, faults.join("\n"))
            for (const fault of faults)
                verify(fault.endsWith(data.why), fault)
        }

        function test_help_centre() {
            signIn()
            const help = openPopup("faqPopup")
            for (const entry of help.questions) {
                help.expandedQuestion = entry.id
                expectTranslated("answer " + entry.id)
            }
            help.selectCategory("camera")
            expectTranslated("camera category")
            findChild(help.contentItem, "faqSearch").text = "zzz"
            expectTranslated("no result")
        }

        function test_guide_steps_data() {
            return [
                {tag: "idle", liveState: "idle"},
                {tag: "running", liveState: "running"}
            ]
        }

        function test_guide_steps(data) {
            signIn()
            backend.set("liveState", data.liveState)
            const tour = findChild(window.contentItem, "guideOverlay")
            tour.begin(0)
            for (let step = 0; step <= tour.lastStep; ++step) {
                tour.step = step
                expectTranslated("guide step " + step)
            }
        }
    }
}
