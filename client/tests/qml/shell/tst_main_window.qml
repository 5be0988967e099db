import QtQuick
import QtTest
import Zolte
import ZolteTest

// The frameless main window: size rules, the refused close, the window buttons and resize areas, the
// title bar's items and the toast.
Item {
    id: root

    // The window system's move loop is counted here: the offscreen platform has none.
    Component {
        id: mainComponent
        Main {
            property int systemMoves: 0
            function startSystemMove() {
                systemMoves += 1
                return true
            }
        }
    }

    RigTestCase {
        id: testCase
        name: "MainWindow"

        property var window: null

        function setUp() {
            window = createTemporaryObject(mainComponent, root)
            verify(window)
            tryCompare(window, "visible", true)
        }

        function item(name) {
            const found = findChild(window.contentItem, name) || findChild(window, name)
            verify(found, name)
            return found
        }

        function signIn() {
            backend.set("loggedIn", true)
            backend.set("name", "Mia")
            backend.set("accountId", "acc-1")
        }

        function test_window_attributes() {
            compare(window.title, "Zolte · 1.2.32")
            compare([window.width, window.height], [1280, 800])
            compare([window.minimumWidth, window.minimumHeight], [900, 600])
            verify(window.flags & Qt.FramelessWindowHint)
            compare(window.page, "live")
            compare(window.billingSection, 0)
            compare(window.allowClose, false)
            compare(String(window.color), String(Tokens.background))
        }

        function test_compact_data() {
            return [
                {tag: "1100x720", width: 1100, height: 720, compact: false},
                {tag: "1099x720", width: 1099, height: 720, compact: true},
                {tag: "1100x719", width: 1100, height: 719, compact: true},
                {tag: "900x600", width: 900, height: 600, compact: true},
                {tag: "1280x800", width: 1280, height: 800, compact: false}
            ]
        }

        function test_compact(data) {
            window.width = data.width
            window.height = data.height
            compare(window.compact, data.compact)
            compare(item("titleBar").height, data.compact ? 48 : 56)
            compare(item("versionBadge").implicitWidth,
                    Math.min(data.compact ? 150 : 210, item("versionLabel").implicitWidth + 16))
        }

        function test_close_is_refused_and_quits_once_per_click() {
            const close = item("windowClose")
            mouseClick(close)
            compare(backend.quitCount, 1)
            verify(window.visible, "the window stays open")
            mouseClick(close)
            compare(backend.quitCount, 2)
            window.close()
            compare(backend.quitCount, 3)
            verify(window.visible)
        }

        function test_maximize_and_restore() {
            const maximize = item("windowMaximize")
            compare(maximize.Accessible.name, "最大化")
            mouseClick(maximize)
            tryCompare(window, "visibility", Window.Maximized)
            tryCompare(maximize, "maximized", true)
            compare(maximize.Accessible.name, "还原")
            mouseClick(maximize)
            tryCompare(window, "visibility", Window.Windowed)
            tryCompare(maximize, "name", "最大化")
        }

        function test_double_click_on_the_title_bar() {
            const bar = item("titleBarDragArea")
            mouseDoubleClickSequence(bar, 600, 20)
            tryCompare(window, "visibility", Window.Maximized)
            tryCompare(item("titleBar"), "maximized", true)
            mouseDoubleClickSequence(bar, 600, 20)
            tryCompare(window, "visibility", Window.Windowed)
        }

        // The move loop waits for the pressed pointer to move, maximized or not: a loop begun on the
        // press would swallow a quick double click. Then the window system moves the window (with its
        // snapping), never the bar itself.
        function test_title_bar_moves_only_once_the_pointer_moves_data() {
            return [
                {tag: "windowed", maximized: false},
                {tag: "maximized", maximized: true}
            ]
        }

        function test_title_bar_moves_only_once_the_pointer_moves(data) {
            if (data.maximized) {
                window.showMaximized()
                tryCompare(item("titleBar"), "maximized", true)
            }
            const bar = item("titleBarDragArea")
            const reach = Qt.styleHints.startDragDistance
            const place = [window.x, window.y]
            mousePress(bar, 600, 20)
            compare(window.systemMoves, 0, "a press alone does not move the window")
            mouseMove(bar, 600 + reach - 1, 20)
            compare(window.systemMoves, 0, "nor a move within the drag distance")
            mouseMove(bar, 600 + reach, 20)
            compare(window.systemMoves, 1, "a move past it starts the window system's move loop")
            verify(bar.moving)
            mouseMove(bar, 600 + reach + 40, 60)
            compare(window.systemMoves, 1, "once per drag")
            compare([window.x, window.y], place, "the bar never moves the window itself")
            mouseRelease(bar, 600 + reach + 40, 60)
            mouseClick(bar, 600, 20)
            compare(window.systemMoves, 1, "a click never moves it")
            window.showNormal()
        }

        function test_minimize() {
            mouseClick(item("windowMinimize"))
            tryCompare(window, "visibility", Window.Minimized)
            window.showNormal()
        }

        function test_window_button_colours_data() {
            return [
                {tag: "close", name: "windowClose", hover: "#c42b3c", press: "#a82133", ink: "#ffffff"},
                {tag: "maximize", name: "windowMaximize", hover: "raised", press: "soft", ink: "text"},
                {tag: "minimize", name: "windowMinimize", hover: "raised", press: "soft", ink: "text"}
            ]
        }

        function test_window_button_colours(data) {
            function colour(value) { return value.startsWith("#") ? value : String(Tokens[value]) }
            const button = item(data.name)
            compare(String(button.background.color), String(Qt.color("transparent")))
            compare(String(button.ink), String(Tokens.text))
            mouseMove(button, 20, 16)
            tryCompare(button, "hovered", true)
            compare(String(button.background.color), colour(data.hover))
            compare(String(button.ink), colour(data.ink))
            mousePress(button, 20, 16)
            compare(String(button.background.color), colour(data.press))
            // Released outside, so nothing is clicked.
            mouseRelease(button, -200, 16)
            compare([button.implicitWidth, button.implicitHeight], [40, 32])
        }

        function test_resize_areas_data() {
            return [
                {tag: "left", edges: Qt.LeftEdge, rect: [0, 6, 6, 788], cursor: Qt.SizeHorCursor},
                {tag: "right", edges: Qt.RightEdge, rect: [1274, 6, 6, 788], cursor: Qt.SizeHorCursor},
                {tag: "top", edges: Qt.TopEdge, rect: [6, 0, 1268, 6], cursor: Qt.SizeVerCursor},
                {tag: "bottom", edges: Qt.BottomEdge, rect: [6, 794, 1268, 6], cursor: Qt.SizeVerCursor},
                {tag: "top-left", edges: Qt.LeftEdge | Qt.TopEdge, rect: [0, 0, 6, 6], cursor: Qt.SizeFDiagCursor},
                {tag: "bottom-right", edges: Qt.RightEdge | Qt.BottomEdge, rect: [1274, 794, 6, 6],
                 cursor: Qt.SizeFDiagCursor}
            ]
        }

        function test_resize_areas(data) {
            const area = item("resize" + data.edges)
            compare([area.x, area.y, area.width, area.height], data.rect)
            compare(area.cursorShape, data.cursor)
            compare(area.z, 100)
        }

        function test_no_resize_area_at_two_corners_data() {
            return [
                {tag: "top-right", x: 1277, y: 3},
                {tag: "bottom-left", x: 3, y: 797}
            ]
        }

        function test_no_resize_area_at_two_corners(data) {
            for (const edges of [1, 2, 4, 8, 3, 12]) {
                const area = item("resize" + edges)
                const inside = data.x >= area.x && data.x < area.x + area.width && data.y >= area.y
                               && data.y < area.y + area.height
                verify(!inside, "the point lies in the area for edges " + edges)
            }
        }

        function test_signed_in_buttons_data() {
            return [
                {tag: "signed out", signedIn: false},
                {tag: "signed in", signedIn: true}
            ]
        }

        function test_signed_in_buttons(data) {
            if (data.signedIn)
                signIn()
            compare(item("supportButton").visible, data.signedIn)
            compare(item("noticeButton").visible, data.signedIn)
            compare(item("accountButton").visible, data.signedIn)
            compare(item("loginLanguage").visible, !data.signedIn)
            verify(item("themeButton").visible)
            verify(item("headerApiRouteChoice").visible)
            compare(item("supportButton").Accessible.name, "客服与联系")
            compare(item("noticeButton").Accessible.name, "通知中心")
        }

        function test_account_button_text_data() {
            return [
                {tag: "name", name: "Mia", text: "Mia  ⌄"},
                {tag: "empty name", name: "", text: "我的账户  ⌄"},
                {tag: "markup name", name: "<i>x</i>", text: "<i>x</i>  ⌄"}
            ]
        }

        function test_account_button_text(data) {
            signIn()
            backend.set("name", data.name)
            const button = item("accountButton")
            compare(button.text, data.text)
            compare(button.contentItem.textFormat, Text.PlainText)
            backend.set("name", "A rather long display name that will not fit the button")
            tryCompare(button, "width", 170)
            window.width = 1000
            tryCompare(button, "width", 108)
        }

        function test_notice_badge_data() {
            return [
                {tag: "0", count: 0, visible: false},
                {tag: "missing", count: undefined, visible: false},
                {tag: "1", count: 1, visible: true, text: "1"},
                {tag: "9", count: 9, visible: true, text: "9"},
                {tag: "10", count: 10, visible: true, text: "9+"}
            ]
        }

        function test_notice_badge(data) {
            signIn()
            backend.set("noticeCount", data.count)
            compare(item("noticeBadge").visible, data.visible)
            if (data.visible)
                compare(item("noticeBadgeText").text, data.text)
        }

        function test_title_bar_actions() {
            signIn()
            settle(window)
            mouseClick(item("noticeButton"))
            compare(backend.actionNames(), ["notices"])
            compare(backend.lastArgs("notices"), {})
            backend.clearRecords()
            mouseClick(item("supportButton"))
            compare(backend.actionNames(), ["refreshExperience"])
            const flyout = findChild(window, "supportFlyout")
            tryCompare(flyout, "opened", true)
            flyout.close()
        }

        function test_ticker_visibility_data() {
            const notices = [{id: "n1", title: "First"}]
            return [
                {tag: "shown", signedIn: true, ticker: notices, visible: true},
                {tag: "signed out", signedIn: false, ticker: notices, visible: false},
                {tag: "compact", signedIn: true, ticker: notices, width: 1099, visible: false},
                {tag: "dismissed", signedIn: true, ticker: notices, dismissed: true, visible: false},
                {tag: "empty", signedIn: true, ticker: [], visible: false},
                {tag: "missing", signedIn: true, ticker: undefined, visible: false}
            ]
        }

        function test_ticker_visibility(data) {
            if (data.signedIn)
                signIn()
            backend.set("ticker", data.ticker)
            backend.set("noticeDismissed", !!data.dismissed)
            if (data.width)
                window.width = data.width
            const ticker = item("noticeTicker")
            compare(ticker.visible, data.visible)
            if (data.visible) {
                tryCompare(ticker, "width", Math.min(420, 0.27 * window.width))
                compare(ticker.height, 30)
            }
        }

        function test_ticker_signals() {
            signIn()
            backend.set("ticker", [{id: 42, title: "Maintenance"}])
            const ticker = item("noticeTicker")
            ticker.opened("42")
            compare(backend.lastArgs("openNotice"), {id: "42"})
            ticker.closed()
            compare(backend.lastArgs("dismissNotice"), {})
            backend.set("noticeDismissed", true)
            verify(!ticker.visible)
            backend.set("ticker", [{id: 43, title: "Later"}])
            verify(!ticker.visible, "a new list does not bring it back in the same sign-in")
        }

        function test_toast_data() {
            return [
                {tag: "short", text: "已复制", visible: true},
                {tag: "markup", text: "<b>x</b><img src=\"https://127.0.0.1/x\">", visible: true},
                {tag: "empty", text: "", visible: false},
                {tag: "missing", text: undefined, visible: false}
            ]
        }

        function test_toast(data) {
            backend.set("toast", data.text)
            const toast = findChild(window, "feedbackToast")
            compare(toast.visible, data.visible)
            if (!data.visible)
                return
            const label = findChild(toast, "feedbackToastText")
            compare(label.text, data.text, "shown as typed")
            compare(label.textFormat, Text.PlainText)
            compare(label.Accessible.name, data.text)
            compare(toast.width, label.implicitWidth + 32)
            compare(toast.height, label.implicitHeight + 18)
            compare(toast.x, (window.width - toast.width) / 2)
            compare(toast.y, window.height - toast.height - 24)
            compare(toast.z, 10000)
        }

        function test_long_toast_stays_inside() {
            backend.set("toast", "很长的提示".repeat(80))
            const toast = findChild(window, "feedbackToast")
            compare(toast.width, window.width - 48)
            compare(toast.x, 24)
        }

        function test_status_line_data() {
            return [
                {tag: "empty", status: "", visible: false},
                {tag: "message", status: "查询完成", visible: true, colour: "secondary"},
                {tag: "warning", status: "连接异常", warning: true, visible: true, colour: "warning"}
            ]
        }

        function test_status_line(data) {
            signIn()
            backend.set("status", data.status)
            backend.set("connectionWarning", !!data.warning)
            const line = item("statusLine")
            compare(line.visible, data.visible)
            if (data.visible) {
                compare(String(line.color), String(Tokens[data.colour]))
                compare(line.textFormat, Text.PlainText)
            }
        }

        function test_update_banner() {
            signIn()
            const banner = item("updateBanner")
            verify(!banner.visible)
            backend.set("updateAvailable", true)
            backend.set("updateStatus", "发现新版本 1.3.0")
            verify(banner.visible)
            mouseClick(item("updateBannerButton"))
            compare(window.page, "settings")
            compare(item("settingsPage").category, 3)
        }

        function test_theme_button_data() {
            return [
                {tag: "light", dark: false, text: "☾ 深色", top: "#e6edff", bottom: "#f4f7fc"},
                {tag: "dark", dark: true, text: "☀ 浅色", top: "#1a273d", bottom: "#172134"}
            ]
        }

        function test_theme_button(data) {
            const button = item("themeButton")
            if (data.dark)
                mouseClick(button)
            compare(Tokens.dark, data.dark)
            compare(button.text, data.text)
            const bar = item("titleBar")
            compare(String(bar.gradient.stops[0].color), data.top)
            compare(String(bar.gradient.stops[1].color), data.bottom)
            compare(String(window.color), String(Tokens.background))
        }

        function test_logo() {
            const logo = item("brandLogo")
            compare([logo.width, logo.height], [28, 28])
            compare(String(logo.source), "qrc:/assets/zolte-ui.png")
            tryCompare(logo, "status", Image.Ready)
            compare(item("brandWordmark").text, "Zolte")
        }
    }
}
