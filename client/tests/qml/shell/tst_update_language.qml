import QtQuick
import QtQuick.Controls
import QtTest
import Zolte
import ZolteTest

// The update prompt and its title-bar button, and the title bar's interface-language choice with its
// notice, against the real interface-language service (and one whose saving fails).
Item {
    id: root

    Component {
        id: mainComponent
        Main {}
    }

    // A language service in any state the button text depends on.
    QtObject {
        id: languageStub
        property var options: interfaceLanguage.options
        property int selectedIndex: 0
        property string activeName: "English"
        property string activeCode: "en"
        property bool pendingRestart: false
        function choose(index) { return true }
    }

    RigTestCase {
        name: "UpdateAndLanguage"

        property var window: null
        // A window made by rig.createInContext; destroyed here even when its test fails half way.
        property var contextWindow: null

        function setUp() {
            window = createTemporaryObject(mainComponent, root)
            verify(window)
            tryCompare(window, "visible", true)
            settle(window)
        }

        function tearDown() {
            if (contextWindow) {
                contextWindow.destroy()
                contextWindow = null
            }
            // Back to the choice the rig starts with (Simplified Chinese), so nothing is pending.
            verify(interfaceLanguage.choose(1))
        }

        function item(name) {
            const found = findChild(window.contentItem, name) || findChild(window, name)
            verify(found, name)
            return found
        }

        function prompt() {
            return findChild(window, "releaseUpdatePrompt")
        }

        function promptItem(name) {
            const found = findChild(prompt().contentItem, name)
            verify(found, name)
            return found
        }

        function offerUpdate(keys) {
            backend.set("updateVersion", "1.3.0")
            backend.set("updateStatus", "发现新版本 1.3.0")
            for (const key in keys)
                backend.set(key, keys[key])
            backend.set("updateAvailable", true)
        }

        function test_request_without_an_update_opens_nothing() {
            backend.set("updatePrompt", true)
            verify(!prompt() || !prompt().visible)
            compare(backend.actionNames(), [])
        }

        function test_requested_prompt_sequence() {
            offerUpdate({})
            verify(!prompt() || !prompt().visible, "an available update alone never opens it")
            backend.set("updatePrompt", true)
            tryCompare(prompt(), "opened", true)
            compare(backend.actionNames(), ["updatePromptShown"])
            compare(backend.lastArgs("updatePromptShown"), {})
            compare(Tokens.overlayCount, 1)
            mouseClick(promptItem("promptLater"))
            tryCompare(prompt(), "visible", false)
            compare(backend.actionNames(), ["updatePromptShown", "dismissUpdatePrompt"])
            compare(Tokens.overlayCount, 0)
        }

        function test_prompt_follows_the_request_not_the_update_data() {
            const rows = []
            for (const built of [false, true]) {
                const where = built ? ", the prompt built before" : ", the prompt never built"
                rows.push({tag: "an update, then the request" + where, built: built, first: "updateAvailable",
                           then: "updatePrompt", opens: true})
                rows.push({tag: "the request, then an update" + where, built: built, first: "updatePrompt",
                           then: "updateAvailable", opens: false})
            }
            return rows
        }

        // The controller's request opens the prompt when an update is known at that moment; an update
        // found after the request never does, whether the window built the prompt before or not.
        function test_prompt_follows_the_request_not_the_update(data) {
            backend.set("updateVersion", "1.3.0")
            if (data.built) {
                window.openUpdatePrompt()
                tryCompare(prompt(), "opened", true)
                prompt().close()
                tryCompare(prompt(), "visible", false)
                backend.clearRecords()
            } else {
                compare(prompt(), null, "built on its first opening")
            }
            backend.set(data.first, true)
            backend.set(data.then, true)
            if (data.opens) {
                tryCompare(prompt(), "opened", true)
                compare(backend.actionNames(), ["updatePromptShown"])
                return
            }
            settle(window)
            verify(!prompt() || !prompt().visible, "an update found after the request does not open it")
            compare(backend.actionNames(), [])
        }

        function test_title_bar_button_sequence() {
            offerUpdate({})
            mouseClick(item("headerUpdateButton"))
            tryCompare(prompt(), "opened", true)
            compare(backend.actionNames(), [], "not requested: no updatePromptShown")
            window.openUpdatePrompt()
            compare(Tokens.overlayCount, 1, "a second show does not count twice")
            keyClick(Qt.Key_Escape)
            tryCompare(prompt(), "visible", false)
            compare(backend.actionNames(), ["dismissUpdatePrompt"])
            compare(Tokens.overlayCount, 0)
        }

        function test_update_withdrawn_while_open() {
            offerUpdate({updatePrompt: true})
            backend.set("updatePrompt", false)
            backend.set("updatePrompt", true)
            tryCompare(prompt(), "opened", true)
            backend.set("updateAvailable", false)
            tryCompare(prompt(), "visible", false)
            compare(backend.actionNames(), ["updatePromptShown", "dismissUpdatePrompt"])
            verify(!item("headerUpdateButton").visible)
        }

        function test_showing_closes_help_and_choice_lists() {
            offerUpdate({})
            mouseClick(item("loginLanguage"))
            tryVerify(function() { return Tokens.activeChoicePopup !== null })
            window.openHelpCentre() // built on its first opening
            const help = findChild(window, "faqPopup")
            tryCompare(help, "opened", true)
            window.openUpdatePrompt()
            tryCompare(help, "visible", false)
            compare(Tokens.activeChoicePopup, null)
            compare(Tokens.overlayCount, 1, "only the prompt is counted")
            prompt().close()
        }

        function test_primary_button_data() {
            return [
                {tag: "download", keys: {}, text: "下载更新", enabled: true, action: "downloadUpdate"},
                {tag: "downloading", keys: {updateDownloading: true}, text: "正在下载…", enabled: false},
                {tag: "ready, idle", keys: {updateReady: true}, text: "安装并重启", enabled: true,
                 action: "installUpdate"},
                {tag: "ready, running", keys: {updateReady: true, liveState: "running"}, text: "安装并重启",
                 enabled: false},
                {tag: "download while running", keys: {liveState: "settling"}, text: "下载更新", enabled: true,
                 action: "downloadUpdate"}
            ]
        }

        function test_primary_button(data) {
            offerUpdate(data.keys)
            window.openUpdatePrompt()
            tryCompare(prompt(), "opened", true)
            const button = promptItem("promptUpdateAction")
            compare(button.text, data.text)
            compare(button.enabled, data.enabled)
            mouseClick(button)
            compare(backend.actionNames(), data.action ? [data.action] : [])
            verify(prompt().opened, "the prompt stays open")
            compare(promptItem("promptInstallNote").text,
                    data.keys.liveState ? "可先下载，AI 停止并完成核账后再安装。" : "更新会保留账户设置，原始素材文件不受影响。")
            prompt().close()
        }

        function test_texts_data() {
            return [
                {tag: "progress", keys: {updateProgress: 37.6, updateDownloading: true, updateStatus: "正在下载更新…"},
                 status: "正在下载更新… · 38%", notes: "修复bug"},
                // The status that a version was found says the title again: the line leaves it out.
                {tag: "no progress", keys: {updateProgress: 0, updateNotes: "Faster start"}, status: "",
                 notes: "Faster start"},
                {tag: "found, progress", keys: {updateProgress: 12.2, updateReady: false}, status: "12%", notes: "修复bug"},
                {tag: "other version", keys: {updateProgress: 0, updateStatus: "发现新版本 1.4.0"}, status: "发现新版本 1.4.0",
                 notes: "修复bug"},
                {tag: "ready hides progress", keys: {updateProgress: 100, updateReady: true,
                 updateStatus: "更新已校验，安装会退出客户端"}, status: "更新已校验，安装会退出客户端", notes: "修复bug"},
                {tag: "markup notes", keys: {updateNotes: "<img src=\"https://127.0.0.1/x\">"}, status: "",
                 notes: "<img src=\"https://127.0.0.1/x\">"}
            ]
        }

        function test_texts(data) {
            offerUpdate(data.keys)
            window.openUpdatePrompt()
            tryCompare(prompt(), "opened", true)
            compare(promptItem("promptTitle").text, "发现新版本 1.3.0")
            compare(promptItem("promptStatus").text, data.status)
            compare(promptItem("promptStatus").visible, data.status !== "")
            compare(promptItem("promptNotes").text, data.notes)
            compare(promptItem("promptNotes").textFormat, Text.PlainText)
            compare(prompt().width, 460)
            prompt().close()
        }

        function test_header_button_data() {
            return [
                {tag: "new", keys: {}, text: "有新版", name: "有新版 · 1.3.0"},
                {tag: "downloading", keys: {updateDownloading: true}, text: "下载中", name: "下载中 · 1.3.0"},
                {tag: "ready", keys: {updateReady: true, updateDownloading: true}, text: "待安装", name: "待安装 · 1.3.0"},
                {tag: "no version", keys: {updateVersion: ""}, text: "有新版", name: "有新版"}
            ]
        }

        function test_header_button(data) {
            offerUpdate(data.keys)
            const button = item("headerUpdateButton")
            verify(button.visible)
            compare(button.text, data.text)
            compare(button.Accessible.name, data.name)
            compare([button.implicitWidth, button.implicitHeight], [76, 36])
        }

        function languageRow(index) {
            const choice = item("loginLanguage")
            mouseClick(choice)
            const popup = findChild(choice, "loginLanguagePopup")
            tryCompare(popup, "opened", true)
            return findChild(popup.contentItem, "loginLanguageOption" + index)
        }

        function test_language_choice_sequence() {
            const choice = item("loginLanguage")
            compare(choice.text, "简体中文")
            compare(choice.Accessible.name, "界面语言 · 简体中文")
            mouseClick(languageRow(3))
            compare(interfaceLanguage.pendingRestart, true)
            const notice = findChild(window, "languageNotice")
            verify(notice, "the notice is built when it first opens")
            tryCompare(notice, "opened", true)
            compare(notice.contentItem.text,
                    "下次启动：English\n语言已保存，下次打开 Zolte 时生效。")
            compare(choice.text, "简体中文 · 待生效")
            compare(choice.menuHint, "下次启动：English\n更改后，下次打开 Zolte 生效")
            mouseClick(findChild(notice.footer, "languageNoticeOk"))
            tryCompare(notice, "visible", false)
            // Back to the language the client started with: saved, nothing pending, no notice.
            mouseClick(languageRow(1))
            compare(interfaceLanguage.pendingRestart, false)
            wait(50)
            compare(notice.visible, false)
            compare(choice.text, "简体中文")
            compare(choice.menuHint, "更改后，下次打开 Zolte 生效")
            compare(window.languageSaveFailed, false)
        }

        function test_choosing_the_current_language_does_nothing() {
            mouseClick(languageRow(1))
            wait(50)
            const notice = findChild(window, "languageNotice")
            verify(!notice || !notice.visible)
            compare(interfaceLanguage.selectedIndex, 1)
        }

        function test_language_menu() {
            const row = languageRow(0)
            compare(row.text, "跟随系统")
            const popup = findChild(item("loginLanguage"), "loginLanguagePopup")
            compare(findChild(popup.contentItem, "loginLanguageStatus").text, "当前界面：简体中文")
            verify(findChild(popup.contentItem, "loginLanguageOption5"), "all six languages on one page")
            compare(popup.y, item("loginLanguage").height + 4, "anchored below the choice")
            popup.close()
        }

        // The tooltip names the choice while the pointer rests on it; beside its own open list it goes.
        function test_language_tooltip_gives_way_to_the_list() {
            const choice = item("loginLanguage")
            mouseMove(choice, 20, 10)
            tryCompare(choice, "hovered", true)
            compare(choice.ToolTip.text, "界面语言 · 简体中文")
            compare(choice.ToolTip.visible, true)
            const popup = findChild(choice, "loginLanguagePopup")
            mouseClick(choice, 20, 10)
            tryCompare(popup, "opened", true)
            compare(choice.ToolTip.visible, false, "no tooltip beside the open list")
            popup.close()
            tryCompare(popup, "visible", false)
        }

        function test_signing_in_hides_the_language_choice() {
            backend.set("loggedIn", true)
            verify(!item("loginLanguage").visible)
            backend.set("loggedIn", false)
            verify(item("loginLanguage").visible)
        }

        function test_language_button_text_data() {
            return [
                {tag: "following the system", index: 0, pending: false, text: "English · 自动"},
                {tag: "chosen", index: 3, pending: false, text: "English"},
                {tag: "pending wins", index: 0, pending: true, text: "English · 待生效"}
            ]
        }

        function test_language_button_text(data) {
            languageStub.selectedIndex = data.index
            languageStub.pendingRestart = data.pending
            contextWindow = rig.createInContext(mainComponent, {interfaceLanguage: languageStub})
            tryCompare(contextWindow, "visible", true)
            const choice = findChild(contextWindow.contentItem, "loginLanguage")
            compare(choice.text, data.text)
            compare(choice.Accessible.name, "界面语言 · " + data.text)
            compare(choice.currentIndex, data.index)
        }

        function test_save_failure() {
            contextWindow = rig.createInContext(mainComponent, {interfaceLanguage: rig.failingLanguage})
            const failing = contextWindow
            verify(failing)
            tryCompare(failing, "visible", true)
            settle(failing)
            const choice = findChild(failing.contentItem, "loginLanguage")
            compare(choice.text, "简体中文")
            mouseClick(choice)
            const popup = findChild(choice, "loginLanguagePopup")
            tryCompare(popup, "opened", true)
            mouseClick(findChild(popup.contentItem, "loginLanguageOption3"))
            compare(rig.failingLanguage.chooseCalls, 1)
            compare(failing.languageSaveFailed, true)
            const notice = findChild(failing, "languageNotice")
            tryCompare(notice, "opened", true)
            compare(notice.contentItem.text, "未能保存语言设置，请重试。")
            compare(choice.currentIndex, 1, "the choice keeps the stored selection")
        }
    }
}
