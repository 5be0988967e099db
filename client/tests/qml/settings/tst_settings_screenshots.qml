import QtQuick
import QtTest
import Zolte
import ZolteTest

// Screenshots of the settings page for a person to look at (<build>/screenshots/settings-*.png): the four
// categories, normal and compact (1000x700), Chinese and English, light and dark.
Item {
    id: root

    Component {
        id: mainComponent
        Main {}
    }

    RigTestCase {
        name: "SettingsScreenshots"

        property var window: null

        function shoot(name) {
            settle(window)
            verify(rig.saveScreenshot(window, "settings-" + name) !== "", name)
        }

        function test_categories_data() {
            const rows = []
            for (const language of ["zh-Hans", "en"]) {
                for (const compact of [false, true]) {
                    for (const dark of [false, true]) {
                        if (dark && compact)
                            continue
                        rows.push({tag: language + (compact ? " compact" : "") + (dark ? " dark" : ""),
                                   language: language, compact: compact, dark: dark,
                                   name: language + (compact ? "-compact" : "") + (dark ? "-dark" : "")})
                    }
                }
            }
            return rows
        }

        function test_categories(data) {
            const english = data.language === "en"
            rig.useCatalogue(data.language)
            Tokens.dark = data.dark
            window = createTemporaryObject(mainComponent, root)
            window.width = data.compact ? 1000 : 1280
            window.height = data.compact ? 700 : 800
            tryCompare(window, "visible", true)
            backend.set("loggedIn", true)
            backend.set("name", english ? "Mia Chen" : "陈米娅")
            backend.set("accountId", "acc-shot-1024")
            backend.set("cameras", [{id: "usb-1", name: "USB HD Camera", usb: true},
                                    {id: "builtin-2", name: "Integrated Webcam", usb: false}])
            backend.set("cameraId", "usb-1")
            backend.set("cameraOn", true)
            backend.set("media", {sourceWidth: 1280, sourceHeight: 720})
            backend.set("hasLocalPassword", false)
            backend.set("authPolicy", {recoveryEnabled: true})
            backend.set("updateAvailable", true)
            backend.set("updateProgress", 40)
            backend.set("updateStatus", english ? "The update is being downloaded..." : "正在下载更新…")
            guidePreferences.finish("acc-shot-1024")
            window.page = "settings"
            const page = findChild(window.contentItem, "settingsPage")
            page.passwordHelpVisible = true
            const names = ["camera", "virtual-camera", "account", "about"]
            for (let category = 0; category < 4; ++category) {
                page.category = category
                shoot(names[category] + "-" + data.name)
            }
        }
    }
}
