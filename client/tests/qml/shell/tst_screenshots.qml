import QtQuick
import QtTest
import Zolte
import ZolteTest

// Screenshots of the main window for a person to look at (<build>/screenshots/shell-*.png): signed out
// and signed in, with its popups and the guide, light and dark, Chinese and English.
Item {
    id: root

    Component {
        id: mainComponent
        Main {}
    }

    RigTestCase {
        name: "Screenshots"

        property var window: null

        function prepare(data) {
            rig.useCatalogue(data.language)
            Tokens.dark = data.dark
            window = createTemporaryObject(mainComponent, root)
            verify(window)
            tryCompare(window, "visible", true)
        }

        function signIn(english) {
            backend.set("loggedIn", true)
            backend.set("name", english ? "Mia Chen" : "陈米娅")
            backend.set("accountId", "acc-shot")
            backend.set("walletReady", true)
            backend.set("paid", 1234000)
            backend.set("gift", 560)
            backend.set("held", 7)
            backend.set("noticeCount", 12)
            backend.set("ticker", [{id: "n1", title: english ? "Scheduled maintenance tonight 23:00–23:30"
                                                             : "今晚 23:00–23:30 系统维护，届时服务短暂不可用"}])
            backend.set("updateAvailable", true)
            backend.set("updateVersion", "1.3.0")
            backend.set("updateStatus", english ? "Discover a new version. 1.3.0" : "发现新版本 1.3.0")
            backend.set("status", english ? "Query complete" : "查询完成")
            guidePreferences.finish("acc-shot")
        }

        function shoot(name) {
            // Grabbing renders the window as it is now.
            settle(window)
            const path = rig.saveScreenshot(window, "shell-" + name)
            verify(path !== "", "screenshot " + name + " saved")
        }

        function tag(data) {
            return (data.dark ? "dark" : "light") + "-" + data.language
        }

        function test_main_data() {
            return [
                {tag: "light zh", dark: false, language: "zh-Hans"},
                {tag: "dark zh", dark: true, language: "zh-Hans"},
                {tag: "light en", dark: false, language: "en"},
                {tag: "dark en", dark: true, language: "en"}
            ]
        }

        function test_main(data) {
            prepare(data)
            shoot("signed-out-" + tag(data))
            const language = findChild(window.contentItem, "loginLanguage")
            mouseClick(language)
            const menu = findChild(language, "loginLanguagePopup")
            tryCompare(menu, "opened", true)
            shoot("language-menu-" + tag(data))
            verify(menu.visible, "the language menu is in the picture")
            Tokens.closeChoiceMenus()
            signIn(data.language === "en")
            shoot("live-" + tag(data))
            window.openAccountMenu()
            shoot("account-menu-" + tag(data))
            findChild(window, "accountMenu").close()
            window.openHelpCentre()
            const help = findChild(window, "faqPopup")
            shoot("help-centre-" + tag(data))
            help.close()
            backend.set("updateDownloading", true)
            backend.set("updateProgress", 37.6)
            window.openUpdatePrompt()
            const prompt = findChild(window, "releaseUpdatePrompt")
            shoot("update-prompt-" + tag(data))
            prompt.close()
            findChild(window.contentItem, "guideOverlay").begin(1)
            shoot("guide-" + tag(data))
        }

        function test_compact_data() {
            return [
                {tag: "light zh", dark: false, language: "zh-Hans"},
                {tag: "dark en", dark: true, language: "en"}
            ]
        }

        function test_compact(data) {
            prepare(data)
            window.width = 1000
            window.height = 700
            signIn(data.language === "en")
            window.page = "billing"
            shoot("compact-billing-" + tag(data))
        }
    }
}
