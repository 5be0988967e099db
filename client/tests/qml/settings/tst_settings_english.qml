import QtQuick
import QtTest
import Zolte
import ZolteTest

// Under the English catalogue no visible text of the settings page is left in Chinese, in each category
// and in the states that change its texts.
Item {
    id: root

    Component {
        id: mainComponent
        Main {}
    }

    RigTestCase {
        name: "SettingsEnglish"

        // Native names of languages and the product's camera name keep their own script.
        readonly property var allowed: ["简体中文", "繁體中文", "日本語", "한국어", "win11版"]
        property var window: null
        property var page: null

        function setUp() {
            rig.useCatalogue("en")
            window = createTemporaryObject(mainComponent, root)
            tryCompare(window, "visible", true)
            backend.set("loggedIn", true)
            backend.set("name", "Mia")
            backend.set("accountId", "acc-en")
            guidePreferences.finish("acc-en")
            window.page = "settings"
            page = findChild(window.contentItem, "settingsPage")
        }

        function expectTranslated(where) {
            settle(window)
            compare(rig.untranslatedTexts(window, allowed), [], where)
        }

        function test_categories_data() {
            return [
                {tag: "camera off", category: 0, keys: {}},
                {tag: "camera opening", category: 0, keys: {cameraOn: true, cameraPreparing: true}},
                {tag: "camera on, mirrored", category: 0,
                 keys: {cameraOn: true, mirror: true, media: {sourceWidth: 1280, sourceHeight: 720}, rotation: 90}},
                {tag: "camera failed", category: 0, keys: {cameraPreviewFailed: true}},
                {tag: "camera locked", category: 0, keys: {previewControlsEnabled: false, liveState: "running"}},
                {tag: "camera settling", category: 0, keys: {liveState: "settling"}},
                {tag: "virtual camera idle", category: 1, keys: {}},
                {tag: "virtual camera running", category: 1, keys: {liveState: "running"}},
                {tag: "virtual camera settling", category: 1, keys: {liveState: "settling"}},
                {tag: "account", category: 2, keys: {}},
                {tag: "Google-only account", category: 2, keys: {hasLocalPassword: false}, help: true},
                {tag: "Google-only account, recovery", category: 2,
                 keys: {hasLocalPassword: false, authPolicy: {recoveryEnabled: true}}, help: true},
                {tag: "about", category: 3, keys: {}},
                {tag: "about, downloading", category: 3,
                 keys: {updateAvailable: true, updateProgress: 40, updateStatus: "The update is being downloaded..."}},
                {tag: "about, ready, dark", category: 3, keys: {updateReady: true, updateProgress: 100}, dark: true},
                {tag: "about, language failed", category: 3, keys: {}, languageFailed: true}
            ]
        }

        function test_categories(data) {
            page.category = data.category
            for (const key in data.keys)
                backend.set(key, data.keys[key])
            page.passwordHelpVisible = !!data.help
            page.languageSaveFailed = !!data.languageFailed
            Tokens.dark = !!data.dark
            expectTranslated(data.tag)
        }

        // The label keeps the id apart from itself, as the full-width colon does in Chinese.
        function test_account_id_label() {
            page.category = 2
            settle(window)
            verify(shownWithText(page, "Account ID: acc-en"), "label and id")
        }
    }
}
