import QtQuick
import QtTest
import Zolte
import ZolteTest

// The about and update category: the update states as the controller publishes them, the update
// actions, the theme button, and the language choice against the real language service, also when its
// settings file cannot be written.
Item {
    id: root

    Component {
        id: windowComponent
        SettingsWindow {}
    }

    RigTestCase {
        name: "SettingsAbout"

        property var window: null
        property var page: null

        function setUp() {
            window = createTemporaryObject(windowComponent, root)
            tryCompare(window, "visible", true)
            page = window.page
            page.category = 3
            settle(window)
        }

        function tearDown() {
            verify(rig.setSettingsWritable("client", true))
            verify(interfaceLanguage.choose(1), "back to the language the rig started with")
        }

        function item(name) {
            const found = findChild(window.contentItem, name)
            verify(found, name)
            return found
        }

        function progressBar() {
            const caption = shownWithText(page, "检查更新").parent
            const column = caption.parent
            for (let i = 0; i < column.children.length; ++i) {
                if (column.children[i].to === 100)
                    return column.children[i]
            }
            fail("no progress bar")
        }

        function shownButtons() {
            return ["下载更新", "退出并安装", "取消下载"].filter(function(text) {
                return itemsWithText(page, text)[0].visible
            })
        }

        function test_update_states_data() {
            return [
                {tag: "nothing checked", keys: {}, caption: "尚未检查更新", progress: -1, buttons: []},
                {tag: "status missing", keys: {updateStatus: ""}, caption: "尚未检查更新", progress: -1, buttons: []},
                {tag: "check running", keys: {updateStatus: "正在检查更新…"}, caption: "正在检查更新…", progress: -1,
                 buttons: []},
                {tag: "newest", keys: {updateStatus: "当前已是最新版本"}, caption: "当前已是最新版本", progress: -1,
                 buttons: []},
                {tag: "newer version", keys: {updateStatus: "发现新版本 1.3.0", updateAvailable: true},
                 caption: "发现新版本 1.3.0", progress: -1, buttons: ["下载更新"]},
                {tag: "downloading", keys: {updateStatus: "正在下载更新…", updateAvailable: true, updateProgress: 40},
                 caption: "正在下载更新…", progress: 40, buttons: ["下载更新", "取消下载"]},
                {tag: "cancelled", keys: {updateStatus: "更新已取消", updateAvailable: true, updateProgress: 40},
                 caption: "更新已取消", progress: 40, buttons: ["下载更新", "取消下载"]},
                {tag: "verified", keys: {updateStatus: "更新已校验，安装会退出客户端", updateAvailable: true,
                                         updateReady: true, updateProgress: 100},
                 caption: "更新已校验，安装会退出客户端", progress: 100, buttons: ["退出并安装"]},
                {tag: "service text as it is", keys: {updateStatus: "<b>检查更新失败</b>"},
                 caption: "<b>检查更新失败</b>", progress: -1, buttons: []}
            ]
        }

        function test_update_states(data) {
            for (const key in data.keys)
                backend.set(key, data.keys[key])
            compare(shownWithText(page, data.caption).textFormat, Text.PlainText)
            const bar = progressBar()
            compare(bar.visible, data.progress > 0)
            if (data.progress > 0)
                compare(bar.value, data.progress)
            compare(shownButtons(), data.buttons)
            verify(shownWithText(page, "检查更新").enabled, "a check is offered in every state")
        }

        function test_update_actions() {
            backend.set("updateAvailable", true)
            backend.set("updateProgress", 10)
            settle(window)
            mouseClick(shownWithText(page, "检查更新"))
            mouseClick(shownWithText(page, "下载更新"))
            mouseClick(shownWithText(page, "取消下载"))
            backend.set("updateReady", true)
            settle(window)
            mouseClick(shownWithText(page, "退出并安装"))
            compare(backend.actionNames(), ["checkUpdate", "downloadUpdate", "cancelUpdate", "installUpdate"])
            for (const name of backend.actionNames())
                compare(backend.lastArgs(name), {})
            compare(shownWithText(page, "退出并安装").height, 38)
            verify(shownWithText(page, "退出并安装").primary)
        }

        function test_appearance() {
            const button = shownWithText(page, "切换为深色")
            mouseClick(button)
            verify(Tokens.dark)
            compare(button.text, "切换为浅色")
            mouseClick(button)
            verify(!Tokens.dark)
            compare(backend.actionNames(), [])
        }

        function caption() {
            return shownWithText(page, "界面语言").parent.children[1].text
        }

        // Picks option `index` of the language menu, which opens above the choice.
        function pickLanguage(index) {
            const choice = item("settingsLanguage")
            mouseClick(choice)
            const menu = findChild(choice, "settingsLanguagePopup")
            tryCompare(menu, "opened", true)
            settle(window)
            mouseClick(findChild(menu.contentItem, "settingsLanguageOption" + index))
            tryCompare(menu, "visible", false)
        }

        function test_language_menu() {
            const choice = item("settingsLanguage")
            compare(choice.width, 216)
            compare(choice.text, "简体中文")
            compare(choice.Accessible.name, "界面语言 · 简体中文")
            mouseClick(choice)
            const menu = findChild(choice, "settingsLanguagePopup")
            tryCompare(menu, "opened", true)
            settle(window)
            compare(menu.y, -menu.height - 4, "it opens above the choice")
            for (let i = 0; i < 6; ++i)
                verify(findChild(menu.contentItem, "settingsLanguageOption" + i).visible)
            verify(!findChild(menu.contentItem, "settingsLanguageNextPage").visible, "six options, one page")
            menu.close()
        }

        function test_language_caption_sequence() {
            compare(caption(), "当前语言 · 简体中文")
            pickLanguage(3)
            compare(caption(), "语言已保存，下次打开 Zolte 时生效。")
            compare(item("settingsLanguage").text, "English")
            pickLanguage(1)
            compare(caption(), "当前语言 · 简体中文", "the language the client started with again")

            verify(rig.setSettingsWritable("client", false))
            pickLanguage(3)
            compare(caption(), "未能保存语言设置，请重试。")
            compare(item("settingsLanguage").text, "简体中文", "the stored choice stays on show")
            verify(page.languageSaveFailed)
            pickLanguage(1)
            compare(caption(), "未能保存语言设置，请重试。", "the language on show emits nothing")
            page.category = 0
            page.category = 3
            compare(caption(), "未能保存语言设置，请重试。", "the failure survives a category switch")

            verify(rig.setSettingsWritable("client", true))
            pickLanguage(4)
            compare(caption(), "语言已保存，下次打开 Zolte 时生效。", "a later pick that saves replaces it")
            verify(!page.languageSaveFailed)
            compare(interfaceLanguage.selectedIndex, 4)
        }
    }
}
