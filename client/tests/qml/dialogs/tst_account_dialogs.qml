import QtQuick
import QtTest
import Zolte

// The password and session contents of the dialog hub: the save button follows the controller's own
// password rule (length in code points, upper- and lower-case letters and a digit of any script), an exact
// confirmation and a current password; the change goes out untrimmed. The sessions page three at a time.
Item {
    id: root

    DialogTestCase {
        name: "AccountDialogs"

        function type(current, next, confirm) {
            item("dialogCurrentPassword").text = current
            item("dialogNewPassword").text = next
            item("dialogConfirmPassword").text = confirm === undefined ? next : confirm
        }

        function sessions(count) {
            const list = []
            for (let i = 1; i <= count; ++i)
                list.push({name: "设备 " + i, last_used_at: "2026-03-0" + i, expires_at: "2026-04-0" + i})
            return list
        }

        function test_form() {
            show("password")
            compare(item("dialogCurrentPassword").placeholderText, "当前密码")
            compare(item("dialogNewPassword").placeholderText, "新密码")
            compare(item("dialogConfirmPassword").placeholderText, "确认新密码")
            for (const name of ["dialogCurrentPassword", "dialogNewPassword", "dialogConfirmPassword"])
                compare(item(name).echoMode, TextInput.Password, name)
            compare(item("passwordRequirement").font.pixelSize, 13)
            const save = item("savePasswordButton")
            compare(save.text, "保存新密码")
            verify(save.primary)
            compare(save.enabled, false)
            const fields = ["dialogCurrentPassword", "passwordRequirement", "dialogNewPassword", "dialogConfirmPassword",
                            "savePasswordButton"].map(item)
            for (let i = 1; i < fields.length; ++i)
                verify(fields[i].y > fields[i - 1].y, "in order")
            compare(save.y + save.height, item("passwordContent").height, "the button sits at the foot")
        }

        // Only the new password may be revealed; the reveal ends when the field loses the focus.
        function test_only_the_new_password_reveals() {
            show("password")
            verify(item("dialogNewPassword").hasOwnProperty("revealed"))
            verify(!item("dialogCurrentPassword").hasOwnProperty("revealed"))
            verify(!item("dialogConfirmPassword").hasOwnProperty("revealed"))
            const field = item("dialogNewPassword")
            field.forceActiveFocus()
            field.toggleReveal()
            compare(field.echoMode, TextInput.Normal)
            item("dialogConfirmPassword").forceActiveFocus()
            compare(field.echoMode, TextInput.Password)
        }

        function test_save_enabled_data() {
            const astral = String.fromCodePoint(0x1F600)
            return [
                {tag: "eight lower-case letters", next: "abcdefgh", enabled: false},
                {tag: "eight letters without a digit", next: "Abcdefgh", enabled: false},
                {tag: "no lower-case letter", next: "ABCDEFG1", enabled: false},
                {tag: "upper, six lower and a digit", next: "Abcdefg1", enabled: true},
                {tag: "seven characters", next: "Abcdef1", enabled: false},
                {tag: "128 characters", next: "Ab1" + "x".repeat(125), enabled: true},
                {tag: "129 characters: no upper bound", next: "Ab1" + "x".repeat(126), enabled: true},
                {tag: "Greek capital", next: "Ωbcdefg1", enabled: true},
                {tag: "Cyrillic capital", next: "Жbcdefg1", enabled: true},
                {tag: "Arabic-Indic digit", next: "Abcdefg٣", enabled: true},
                {tag: "astral character counts once: 8", next: "Abcdef1" + astral, enabled: true},
                {tag: "astral character counts once: 7", next: "Abcde1" + astral, enabled: false},
                {tag: "127 and an astral character", next: "Ab1" + "x".repeat(124) + astral, enabled: true},
                {tag: "128 and an astral character", next: "Ab1" + "x".repeat(125) + astral, enabled: true},
                {tag: "confirmation differs in case", next: "Abcdefg1", confirm: "abcdefg1", enabled: false},
                {tag: "confirmation with a blank", next: "Abcdefg1", confirm: "Abcdefg1 ", enabled: false},
                {tag: "no current password", next: "Abcdefg1", current: "", enabled: false},
                {tag: "busy", next: "Abcdefg1", busy: true, enabled: false},
                {tag: "minimum 12: 11 characters", next: "Abcdefghij1", policy: {minimumPasswordLength: 12},
                 enabled: false},
                {tag: "minimum 12: 12 characters", next: "Abcdefghijk1", policy: {minimumPasswordLength: 12},
                 enabled: true},
                {tag: "minimum 6: 8 suffice", next: "Abcdefg1", policy: {minimumPasswordLength: 6}, enabled: true},
                {tag: "minimum 6: 7 do not", next: "Abcdef1", policy: {minimumPasswordLength: 6}, enabled: false}
            ]
        }

        function test_save_enabled(data) {
            show("password", {authPolicy: data.policy || {}, busy: !!data.busy})
            type(data.current === undefined ? "old-Secret1" : data.current, data.next, data.confirm)
            compare(item("savePasswordButton").enabled, data.enabled)
        }

        function test_new_minimum_judges_again() {
            show("password")
            type("old", "Abcdefghij1")
            verify(item("savePasswordButton").enabled)
            backend.set("authPolicy", {minimumPasswordLength: 12})
            compare(item("savePasswordButton").enabled, false)
        }

        function test_hint_data() {
            return [
                {tag: "12", policy: {minimumPasswordLength: 12}, length: 12},
                {tag: "6", policy: {minimumPasswordLength: 6}, length: 8},
                {tag: "0", policy: {minimumPasswordLength: 0}, length: 8},
                {tag: "missing", policy: {}, length: 8},
                {tag: "not a number", policy: {minimumPasswordLength: "many"}, length: 8},
                {tag: "a number as text", policy: {minimumPasswordLength: "10"}, length: 10}
            ]
        }

        function test_hint(data) {
            show("password", {authPolicy: data.policy})
            compare(item("passwordRequirement").text, "至少 " + data.length + " 位，包含大写字母、小写字母和数字")
        }

        function test_change_goes_out_untrimmed() {
            show("password")
            type("  old secret  ", " Abcdefg1 ")
            mouseClick(item("savePasswordButton"))
            compare(backend.actionNames(), ["changePassword"])
            compare(backend.lastArgs("changePassword"), {current_password: "  old secret  ", new_password: " Abcdefg1 "})
        }

        function test_refusal_keeps_the_typed_texts() {
            show("password")
            type("old", "Abcdefg1")
            mouseClick(item("savePasswordButton"))
            backend.set("modalFeedback", "当前密码错误")
            compare(item("modalFeedback").text, "当前密码错误")
            compare(item("dialogCurrentPassword").text, "old")
            compare(item("dialogNewPassword").text, "Abcdefg1")
        }

        function test_session_pages_data() {
            return [
                {tag: "7 make three pages", count: 7, pages: [3, 3, 1]},
                {tag: "6 make two pages", count: 6, pages: [3, 3]},
                {tag: "none", count: 0, pages: [0]}
            ]
        }

        function test_session_pages(data) {
            show("devices", {devices: sessions(data.count)})
            const next = item("sessionNextPage")
            const previous = item("sessionPreviousPage")
            for (let page = 0; page < data.pages.length; ++page) {
                settle(window)
                let shown = 0
                for (let i = 0; i < 3; ++i)
                    if (findChild(hub.contentItem, "session" + i))
                        ++shown
                compare(shown, data.pages[page], "page " + page)
                if (shown > 0)
                    compare(findChild(item("session0"), "sessionName").text, "设备 " + (page * 3 + 1))
                compare(previous.enabled, page > 0)
                compare(next.enabled, page < data.pages.length - 1)
                if (next.enabled)
                    mouseClick(next)
            }
            verify(previous.x < next.x)
        }

        function test_session_lines_data() {
            return [
                {tag: "named", session: {name: "Windows 11 · Edge", last_used_at: "2026-03-02 10:00",
                                         expires_at: "2026-04-01"},
                 lines: ["Windows 11 · Edge", "最近活跃：2026-03-02 10:00", "到期时间：2026-04-01"]},
                {tag: "without a name", session: {name: "", last_used_at: "2026-03-02", expires_at: "2026-04-01"},
                 lines: ["当前会话", "最近活跃：2026-03-02", "到期时间：2026-04-01"]},
                {tag: "without dates", session: {name: "PC"}, lines: ["PC", "最近活跃：", "到期时间："]},
                {tag: "markup stays text", session: {name: "<b>PC</b>"}, lines: ["<b>PC</b>", "最近活跃：", "到期时间："]}
            ]
        }

        function test_session_lines(data) {
            show("devices", {devices: [data.session]})
            const block = item("session0")
            const name = findChild(block, "sessionName")
            compare([name.text, findChild(block, "sessionLastUsed").text, findChild(block, "sessionExpires").text],
                    data.lines)
            compare(name.font.pixelSize, 15)
            fuzzyCompare(name.contentWidth, Math.min(plainWidth(name), name.width), 1)
        }

        function test_reopening_starts_on_the_first_page() {
            show("devices", {devices: sessions(7)})
            mouseClick(item("sessionNextPage"))
            compare(hub.devicePage, 1)
            backend.set("modal", "")
            backend.set("modal", "devices")
            compare(hub.devicePage, 0)
            compare(findChild(item("session0"), "sessionName").text, "设备 1", "the list loaded before")
        }
    }
}
