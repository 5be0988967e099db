import QtQuick
import QtTest
import Zolte

// The dialog hub's frame: its size and place for each kind, the titles, the closing routes (each sends one
// "closeModal"; a click beside the dialog does nothing), the countdown text, and the state it resets when
// the controller names another content.
Item {
    id: root

    DialogTestCase {
        name: "DialogHub"

        function announcements(count) {
            const list = []
            for (let i = 1; i <= count; ++i)
                list.push({id: i, title: "通知 " + i, body: "正文 " + i, is_read: false, updated_at: "2026-03-0" + (i % 9 + 1)})
            return list
        }

        function test_geometry_data() {
            const wallet = {checkoutWallet: {mode: "gate_wallet"}}
            return [
                {tag: "support in 800 wide", kind: "support", w: 800, h: 800, width: 752, height: 600, padding: 24},
                {tag: "support in 1280 wide", kind: "support", w: 1280, h: 800, width: 820, height: 600, padding: 24},
                {tag: "support in 640 high", kind: "support", w: 1280, h: 640, width: 820, height: 580, padding: 24},
                {tag: "payment in 640 high", kind: "payment", w: 1280, h: 640, width: 540, height: 608, padding: 18},
                {tag: "payment in 699 high", kind: "payment", w: 1280, h: 699, width: 540, height: 620, padding: 18},
                {tag: "payment in 700 high", kind: "payment", w: 1280, h: 700, width: 540, height: 620, padding: 20},
                {tag: "wallet transfer", kind: "payment", state: wallet, w: 1280, h: 800, width: 700, height: 650,
                 padding: 16, spacing: 10},
                {tag: "wallet transfer in 640 high", kind: "payment", state: wallet, w: 1280, h: 640, width: 700,
                 height: 608, padding: 16, spacing: 10},
                {tag: "another wallet mode", kind: "payment", state: {checkoutWallet: {mode: "gate_pay"}}, w: 1280,
                 h: 800, width: 540, height: 620, padding: 20},
                {tag: "announcements", kind: "announcements", w: 1280, h: 800, width: 880, height: 570, padding: 24},
                {tag: "announcements in 900x600", kind: "announcements", w: 900, h: 600, width: 852, height: 540,
                 padding: 24},
                {tag: "document", kind: "document", w: 1280, h: 800, width: 720, height: 570, padding: 24},
                {tag: "password", kind: "password", w: 1280, h: 800, width: 480, height: 460, padding: 24},
                {tag: "devices", kind: "devices", w: 500, h: 500, width: 452, height: 440, padding: 24},
                {tag: "unknown kind", kind: "wallet", w: 1280, h: 800, width: 480, height: 460, padding: 24}
            ]
        }

        function test_geometry(data) {
            show(data.kind, data.state, data.w, data.h)
            compare(hub.width, data.width)
            compare(hub.height, data.height)
            compare(hub.x, (data.w - data.width) / 2)
            compare(hub.y, (data.h - data.height) / 2)
            compare(hub.contentPadding, data.padding)
            compare(hub.frame.width, data.width - 2 * data.padding)
            compare(hub.rowSpacing, data.spacing || 14)
            compare(hub.background.radius, 20)
        }

        function test_size_follows_the_window() {
            show("support", {}, 1280, 800)
            window.width = 700
            window.height = 500
            compare(hub.width, 652)
            compare(hub.height, 440)
            compare(hub.x, 24)
            compare(hub.y, 30)
        }

        function test_titles_data() {
            return [
                {tag: "support", kind: "support", title: "联系与反馈"},
                {tag: "announcements", kind: "announcements", title: "通知中心"},
                {tag: "document with a title", kind: "document", state: {documentTitle: "隐私政策"}, title: "隐私政策"},
                {tag: "document without a title", kind: "document", title: "服务说明"},
                {tag: "password", kind: "password", title: "修改登录密码"},
                {tag: "devices", kind: "devices", title: "当前会话"},
                {tag: "unknown kind", kind: "receipt", title: "Zolte"}
            ]
        }

        function test_titles(data) {
            show(data.kind, data.state)
            compare(item("dialogTitle").text, data.title)
            compare(item("dialogTitle").font.pixelSize, 21)
            compare(item("dialogChannelIcon").visible, false)
            compare(item("dialogTitle").x, 0)
        }

        function test_payment_titles_data() {
            const wallet = {mode: "gate_wallet"}
            return [
                {tag: "preparing", phase: "preparing", channel: "wechat", title: "正在准备支付"},
                {tag: "closing", phase: "closing", channel: "alipay", title: "正在关闭订单"},
                {tag: "credited", phase: "credited", channel: "wechat", title: "积分已到账"},
                {tag: "paid", phase: "paid", channel: "usdt", title: "支付成功"},
                {tag: "closed", phase: "closed", channel: "wechat", title: "订单已关闭"},
                {tag: "verifying", phase: "verifying", channel: "wechat", title: "正在确认支付结果"},
                {tag: "unknown", phase: "unknown", channel: "alipay", title: "暂未确认支付结果"},
                {tag: "disabled", phase: "disabled", channel: "alipay", title: "支付方式暂不可用"},
                {tag: "wallet paid", phase: "paid", channel: "usdt", wallet: wallet, title: "支付成功"},
                {tag: "wallet under review", phase: "manual_review", channel: "usdt", wallet: wallet, title: "付款待核对"},
                {tag: "wallet pending", phase: "pending", channel: "usdt", wallet: wallet, title: "USDT 转账"},
                {tag: "wechat pending", phase: "pending", channel: "wechat", title: "微信扫码支付"},
                {tag: "wechat under review", phase: "manual_review", channel: "wechat", title: "微信扫码支付"},
                {tag: "gate pay pending", phase: "pending", channel: "usdt", title: "Gate Pay 支付"},
                {tag: "alipay pending", phase: "pending", channel: "alipay", title: "支付宝支付"},
                {tag: "no phase: pending", phase: "", channel: "wechat", title: "微信扫码支付"},
                {tag: "no order", phase: "pending", channel: "", title: "支付宝支付"}
            ]
        }

        function test_payment_titles(data) {
            const order = data.channel ? {id: "o-1", channel: data.channel} : {}
            show("payment", {order: order, paymentPhase: data.phase, checkoutWallet: data.wallet || {}})
            compare(item("dialogTitle").text, data.title)
            const icon = item("dialogChannelIcon")
            verify(icon.visible)
            compare(icon.width, 24)
            compare(icon.height, 24)
            compare(icon.channelType, data.channel || "custom")
            compare(item("dialogTitle").x, 34, "the title follows the icon")
        }

        function test_unknown_kind_shows_no_content() {
            show("receipt", {modalFeedback: "未知内容"})
            for (const name of ["supportContent", "noticeContent", "documentContent", "paymentContent",
                                "walletContent", "passwordContent", "devicesContent"])
                compare(item(name).visible, false, name)
            compare(item("modalFeedback").text, "未知内容")
            verify(item("modalFeedback").visible)
            mouseClick(item("dialogCloseButton"))
            compare(backend.actionCount("closeModal"), 1)
        }

        function test_each_kind_shows_one_content_data() {
            return [
                {tag: "support", kind: "support", content: "supportContent"},
                {tag: "announcements", kind: "announcements", content: "noticeContent"},
                {tag: "document", kind: "document", content: "documentContent"},
                {tag: "payment", kind: "payment", content: "paymentContent"},
                {tag: "wallet", kind: "payment", state: {checkoutWallet: {mode: "gate_wallet"}}, content: "walletContent"},
                {tag: "password", kind: "password", content: "passwordContent"},
                {tag: "devices", kind: "devices", content: "devicesContent"}
            ]
        }

        function test_each_kind_shows_one_content(data) {
            show(data.kind, data.state)
            const names = ["supportContent", "noticeContent", "documentContent", "paymentContent", "walletContent",
                           "passwordContent", "devicesContent"]
            for (const name of names)
                compare(item(name).visible, name === data.content, name)
            const content = item(data.content)
            compare(content.width, hub.frame.width)
            verify(content.height > 0)
        }

        function test_escape_sends_one_close() {
            show("support")
            verify(hub.modal)
            verify(hub.activeFocus, "the dialog takes the focus")
            keyClick(Qt.Key_Escape)
            tryCompare(hub, "visible", false)
            compare(backend.actionNames(), ["closeModal"])
            compare(backend.lastArgs("closeModal"), {})
            backend.set("modal", "")
            wait(0)
            compare(backend.actionCount("closeModal"), 1, "the controller's close sends nothing more")
        }

        function test_close_button_sends_one_close() {
            show("document", {documentText: "正文"})
            const close = item("dialogCloseButton")
            compare(close.text, "×")
            verify(close.quiet)
            compare(close.implicitWidth, 32)
            mouseClick(close)
            compare(backend.actionNames(), ["closeModal"])
            verify(hub.visible, "the dialog waits for the controller")
            backend.set("modal", "")
            tryCompare(hub, "visible", false)
            compare(backend.actionCount("closeModal"), 1)
        }

        function test_click_outside_does_nothing() {
            show("password")
            mouseClick(window.contentItem, 10, 10)
            mouseClick(window.contentItem, window.width - 10, window.height - 10)
            verify(hub.visible)
            compare(backend.actions, [])
        }

        function test_backdrop_dims_the_window_data() {
            return [
                {tag: "light", dark: false, colour: "#660E0B20"},
                {tag: "dark", dark: true, colour: "#AA05050A"}
            ]
        }

        function test_backdrop_dims_the_window(data) {
            Tokens.dark = data.dark
            show("devices")
            const dim = Qt.color(data.colour)
            const under = Tokens.background
            const expected = ["r", "g", "b"].map(c => Math.round(255 * (dim.a * dim[c] + (1 - dim.a) * under[c])))
            const image = grabImage(window.contentItem)
            const pixel = image.pixel(8, 8)
            const shown = [pixel.r, pixel.g, pixel.b].map(v => Math.round(255 * v))
            for (let i = 0; i < 3; ++i)
                verify(Math.abs(shown[i] - expected[i]) <= 2, "channel " + i + ": " + shown + " vs " + expected)
        }

        function test_controller_opens_switches_and_closes() {
            show("support")
            backend.set("modal", "payment")
            verify(hub.visible)
            verify(item("paymentContent").visible)
            backend.set("modal", "")
            tryCompare(hub, "visible", false)
            compare(backend.actions, [], "a close by the controller sends nothing")
            backend.set("modal", "devices")
            tryCompare(hub, "opened", true)
            verify(item("devicesContent").visible)
        }

        function test_popup_closed_with_a_kind_reopens_on_the_next() {
            show("support")
            keyClick(Qt.Key_Escape)
            tryCompare(hub, "visible", false)
            backend.set("modal", "document")
            tryCompare(hub, "opened", true)
            compare(item("dialogTitle").text, "服务说明")
        }

        function test_countdown_data() {
            return [
                {tag: "65 s", seconds: 65, text: "01:05"},
                {tag: "0 s", seconds: 0, text: "00:00"},
                {tag: "59 s", seconds: 59, text: "00:59"},
                {tag: "3600 s", seconds: 3600, text: "60:00"},
                {tag: "6000 s", seconds: 6000, text: "100:00"},
                {tag: "missing", seconds: undefined, text: "00:00"}
            ]
        }

        function test_countdown(data) {
            show("payment", data.seconds === undefined ? {} : {remainingSeconds: data.seconds})
            compare(hub.leftSeconds, data.seconds || 0)
            compare(hub.countdown, data.text)
        }

        function test_phase_and_wallet_defaults() {
            show("payment")
            compare(hub.phase, "pending")
            compare(hub.walletData, {})
            compare(hub.walletPayment, false)
            backend.set("checkoutWallet", {mode: "gate_wallet"})
            verify(hub.walletPayment)
            backend.set("modal", "support")
            compare(hub.walletPayment, false, "only a payment is a wallet transfer")
        }

        function test_opening_selects_the_notice_data() {
            return [
                {tag: "the sixth", selected: "6", index: 5, page: 1},
                {tag: "a number id", selected: 6, index: 5, page: 1},
                {tag: "the first", selected: "1", index: 0, page: 0},
                {tag: "the ninth", selected: "9", index: 8, page: 2},
                {tag: "not in the list", selected: "42", index: 0, page: 0},
                {tag: "none", selected: "", index: 0, page: 0}
            ]
        }

        function test_opening_selects_the_notice(data) {
            show("announcements", {announcements: announcements(9), selectedNoticeId: data.selected})
            compare(hub.noticeIndex, data.index)
            compare(hub.noticePage, data.page)
            compare(hub.notice.title, "通知 " + (data.index + 1))
        }

        function test_kind_change_resets_the_lists_and_the_password_form() {
            show("password", {announcements: announcements(9), selectedNoticeId: "7",
                              devices: [{name: "A"}, {name: "B"}, {name: "C"}, {name: "D"}]})
            compare(hub.noticeIndex, 6)
            for (const name of ["dialogCurrentPassword", "dialogNewPassword", "dialogConfirmPassword"])
                item(name).text = "Typed1Text"
            hub.devicePage = 1
            hub.noticeIndex = 2
            hub.noticePage = 0
            backend.set("selectedNoticeId", "9")
            backend.set("modal", "devices")
            compare(hub.devicePage, 0)
            compare(hub.noticeIndex, 8)
            compare(hub.noticePage, 2)
            for (const name of ["dialogCurrentPassword", "dialogNewPassword", "dialogConfirmPassword"])
                compare(item(name).text, "", name)
        }

        function test_closing_resets_too() {
            show("devices", {devices: [{}, {}, {}, {}]})
            hub.devicePage = 1
            item("dialogNewPassword").text = "Secret123"
            backend.set("modal", "")
            compare(hub.devicePage, 0)
            compare(item("dialogNewPassword").text, "")
        }

        function test_support_category_survives_kind_changes() {
            show("support")
            compare(hub.supportCategory, "customer")
            hub.showSupportForm("business")
            backend.set("modal", "devices")
            backend.set("modal", "support")
            compare(hub.supportCategory, "business")
        }

        function test_feedback_line_data() {
            return [
                {tag: "short", text: "当前密码错误", lines: 1},
                {tag: "long: two lines at most",
                 text: "服务暂时不可用，请稍后重试。".repeat(20), lines: 2},
                {tag: "markup stays text", text: "<b>粗体</b><br>第二行", lines: 1}
            ]
        }

        function test_feedback_line(data) {
            show("password", {modalFeedback: data.text})
            const line = item("modalFeedback")
            compare(line.text, data.text)
            compare(line.lineCount, data.lines)
            compare(line.maximumLineCount, 2)
            compare(line.font.pixelSize, 12)
            compare(String(line.color), String(Tokens.warning))
            compare(line.width, hub.frame.width)
            if (data.lines === 2)
                verify(line.truncated, "elided after two lines")
            compare(line.contentWidth <= plainWidth(line) + 1, true)
            verify(line.y + line.height <= hub.frame.height + 1, "inside the dialog")
        }
    }
}
