import QtQuick
import QtTest
import Zolte
import ZolteTest

// The theme singleton: colour tokens in both themes, fonts by interface language, and the popup
// bookkeeping every popup follows.
Item {
    id: root

    // A stand-in choice list: records how often it was told to close.
    component FakePopup: QtObject {
        property int closes: 0
        function close() { closes += 1 }
    }

    FakePopup { id: popupA }
    FakePopup { id: popupB }

    QtObject {
        id: languageStub
        property string activeCode: "zh-Hans"
    }

    RigTestCase {
        id: testCase
        name: "Tokens"

        property var savedLanguage

        function tearDown() {
            if (savedLanguage !== undefined) {
                rig.setRootContextProperty("interfaceLanguage", savedLanguage)
                savedLanguage = undefined
            }
            popupA.closes = 0
            popupB.closes = 0
        }

        function test_colours_data() {
            return [
                {tag: "background", token: "background", dark: "#111b2b", light: "#f4f7fc"},
                {tag: "surface", token: "surface", dark: "#17243a", light: "#fbfdff"},
                {tag: "raised", token: "raised", dark: "#1d2c43", light: "#edf3fc"},
                {tag: "border", token: "border", dark: "#34465f", light: "#dce5f3"},
                {tag: "text", token: "text", dark: "#f3f2f7", light: "#28364d"},
                {tag: "secondary", token: "secondary", dark: "#b6b3c4", light: "#6d7a90"},
                {tag: "brand", token: "brand", dark: "#8cacff", light: "#356bfa"},
                {tag: "soft", token: "soft", dark: "#253657", light: "#eaf0ff"},
                {tag: "sidebar", token: "sidebar", dark: "#17243a", light: "#eaf1ff"},
                {tag: "navSelected", token: "navSelected", dark: "#253657", light: "#dbe7ff"},
                {tag: "balanceSurface", token: "balanceSurface", dark: "#1d2c43", light: "#eaf0f7"},
                {tag: "selectedSurface", token: "selectedSurface", dark: "#253657", light: "#edf3ff"},
                {tag: "onBrand", token: "onBrand", dark: "#191326", light: "#fbfdff"},
                {tag: "success", token: "success", dark: "#85cfa6", light: "#26734e"},
                {tag: "warning", token: "warning", dark: "#e6bc73", light: "#986214"},
                {tag: "danger", token: "danger", dark: "#f18d9d", light: "#b33d51"}
            ]
        }

        function test_colours(data) {
            compare(String(Tokens[data.token]), data.light, "light at start")
            Tokens.dark = true
            compare(String(Tokens[data.token]), data.dark)
            Tokens.dark = false
            compare(String(Tokens[data.token]), data.light, "light again after two flips")
        }

        function test_sizes() {
            compare([Tokens.pageSize, Tokens.titleSize, Tokens.sectionSize, Tokens.bodySize, Tokens.labelSize,
                     Tokens.captionSize, Tokens.microSize], [24, 20, 16, 14, 13, 12, 11])
        }

        function test_font_family_data() {
            return [
                {tag: "ja", code: "ja", family: "Yu Gothic UI"},
                {tag: "ko", code: "ko", family: "Malgun Gothic"},
                {tag: "zh-Hans", code: "zh-Hans", family: "Microsoft YaHei UI"},
                {tag: "zh-Hant", code: "zh-Hant", family: "Microsoft YaHei UI"},
                {tag: "en", code: "en", family: "Segoe UI"},
                {tag: "empty", code: "", family: "Segoe UI"}
            ]
        }

        function test_font_family(data) {
            compare(Tokens.fontFamily, "Microsoft YaHei UI", "the rig's language is Simplified Chinese")
            savedLanguage = rig.setRootContextProperty("interfaceLanguage", languageStub)
            languageStub.activeCode = data.code
            compare(Tokens.fontFamily, data.family)
            // Off Windows the figures use the text family.
            compare(Tokens.numberFontFamily, data.family)
            compare(rig.startUpFontFamily(data.code), data.family, "the family the start-up prepares")
        }

        function test_close_with_nothing_recorded_calls_nothing() {
            Tokens.closeChoiceMenus()
            compare(Tokens.activeChoicePopup, null)
            compare(popupA.closes + popupB.closes, 0)
        }

        function test_claim_closes_the_other_list() {
            Tokens.claimChoiceMenu(popupA)
            Tokens.claimChoiceMenu(popupA)
            compare(popupA.closes, 0, "claiming the recorded list again closes nothing")
            Tokens.claimChoiceMenu(popupB)
            compare(popupA.closes, 1)
            compare(Tokens.activeChoicePopup, popupB)
            Tokens.releaseChoiceMenu(popupA)
            compare(Tokens.activeChoicePopup, popupB, "releasing a list that is not recorded keeps the record")
            Tokens.releaseChoiceMenu(popupB)
            compare(Tokens.activeChoicePopup, null)
        }

        function test_record_cleared_before_close() {
            let recordWhileClosing = "unset"
            const closing = Qt.createQmlObject("import QtQml; QtObject { signal closing(); function close() { closing() } }",
                                               root)
            closing.closing.connect(function() { recordWhileClosing = Tokens.activeChoicePopup })
            Tokens.claimChoiceMenu(closing)
            Tokens.closeChoiceMenus()
            compare(recordWhileClosing, null)
            closing.destroy()
        }
    }
}
