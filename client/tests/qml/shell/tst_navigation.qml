import QtQuick
import QtTest
import Zolte
import ZolteTest

// Below the title bar: the sign-in gate, the sidebar and the page host, the controller's navigation
// signals, the account popup, the covered state and the support form hand-off.
Item {
    id: root

    Component {
        id: mainComponent
        Main {}
    }

    Component {
        id: anchorComponent
        Item {
            width: 20
            height: 20
        }
    }

    RigTestCase {
        name: "Navigation"

        property var window: null

        function setUp() {
            window = createTemporaryObject(mainComponent, root)
            verify(window)
            tryCompare(window, "visible", true)
            backend.set("loggedIn", true)
            backend.set("name", "Mia")
            backend.set("accountId", "acc-1")
            settle(window)
        }

        function item(name) {
            const found = findChild(window.contentItem, name) || findChild(window, name)
            verify(found, name)
            return found
        }

        // Pages are built on their first show: one never shown is not there, and not shown either.
        function pageShown(name) {
            const found = findChild(window.contentItem, name)
            return !!found && found.visible
        }

        function popupItem(popup, name) {
            const found = findChild(popup.contentItem, name)
            verify(found, name)
            return found
        }

        function openAccountMenu() {
            mouseClick(item("accountButton"))
            const menu = findChild(window, "accountMenu")
            tryCompare(menu, "opened", true)
            return menu
        }

        function test_sign_in_gate() {
            verify(!item("loginPage").visible)
            verify(item("nav_live").visible)
            backend.set("loggedIn", false)
            verify(item("loginPage").visible)
            verify(!item("nav_live").visible)
        }

        function test_sidebar_data() {
            return [
                {tag: "billing always opens top-up", entry: "billing", page: "billing", section: 0},
                {tag: "live keeps the section", entry: "live", page: "live", section: 2},
                {tag: "settings keeps the section", entry: "settings", page: "settings", section: 2}
            ]
        }

        function test_sidebar(data) {
            window.page = "settings"
            window.billingSection = 2
            mouseClick(item("nav_" + data.entry))
            compare(window.page, data.page)
            compare(window.billingSection, data.section)
            for (const id of ["live", "billing", "settings"])
                compare(item("nav_" + id).selected, id === data.page)
            compare(pageShown("liveWorkspace"), data.page === "live")
            compare(pageShown("billingPage"), data.page === "billing")
            compare(pageShown("settingsPage"), data.page === "settings")
        }

        // The sign-in page is all a signed-out start builds; each page comes with its first show (the
        // live page's video area, which starts the media engine, only once signed in) and is kept with
        // its state.
        function test_pages_built_on_first_show_and_kept() {
            backend.set("loggedIn", false)
            backend.clearRecords()
            const fresh = createTemporaryObject(mainComponent, root)
            tryCompare(fresh, "visible", true)
            const find = function(name) { return findChild(fresh.contentItem, name) }
            verify(find("loginPage"))
            for (const name of ["liveWorkspace", "billingPage", "settingsPage", "nav_live", "guideOverlay"])
                compare(find(name), null, name + " waits for its first show")
            for (const name of ["accountMenu", "faqPopup", "supportFlyout", "releaseUpdatePrompt", "languageNotice"])
                compare(findChild(fresh, name), null, name + " waits for its first opening")
            compare(backend.attachCount, 0, "no video area registered while signed out")
            backend.set("loggedIn", true)
            const live = find("liveWorkspace")
            verify(live)
            verify(find("guideOverlay"), "the first-run guide comes with the sign-in")
            tryVerify(function() { return backend.attachCount > 0 }, 5000, "the live page's video area registered")
            compare(find("billingPage"), null)
            fresh.page = "settings"
            const settings = find("settingsPage")
            verify(settings)
            settings.category = 2
            fresh.page = "billing"
            verify(find("billingPage"))
            fresh.page = "live"
            compare(find("liveWorkspace"), live, "the live page is kept")
            backend.set("loggedIn", false)
            verify(find("loginPage").visible)
            backend.set("loggedIn", true)
            fresh.page = "settings"
            compare(find("settingsPage"), settings, "the settings page is kept")
            compare(settings.category, 2, "with its state")
        }

        // Where every visible item of `page` lies, in the page's coordinates.
        function geometryOf(page) {
            const rows = []
            const walk = function(item, path) {
                if (!item.visible)
                    return
                const at = item.mapToItem(page, 0, 0)
                rows.push(path + " " + Math.round(at.x) + "," + Math.round(at.y) + " " + Math.round(item.width) + "x"
                          + Math.round(item.height))
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i], path + "/" + (item.children[i].objectName || i))
            }
            walk(page, page.objectName)
            return rows
        }

        function test_pages_built_on_first_show_are_laid_out_whole_data() {
            const rows = []
            for (const language of ["en", "ja"])
                for (const size of [[900, 600], [1280, 800]])
                    for (const page of [["live", "liveWorkspace"], ["billing", "billingPage"],
                                        ["settings", "settingsPage"]])
                        rows.push({tag: page[0] + " " + language + " " + size[0] + "x" + size[1], language: language,
                                   width: size[0], height: size[1], page: page[0], name: page[1]})
            return rows
        }

        // Reads the page's geometry once nothing moves any more: some parts measure themselves a turn of
        // the event loop later.
        function settledGeometry(window, page) {
            settle(window)
            let rows = geometryOf(page)
            for (let turn = 0; turn < 20; ++turn) {
                wait(20)
                settle(window)
                const again = geometryOf(page)
                if (again.join("\n") === rows.join("\n"))
                    break
                rows = again
            }
            return rows
        }

        // A page built while the window is on screen (signed in, then opened) is laid out whole: a window
        // size change, which lays every layout out again, moves nothing.
        function test_pages_built_on_first_show_are_laid_out_whole(data) {
            rig.useLanguage(data.language)
            backend.set("loggedIn", false)
            const fresh = createTemporaryObject(mainComponent, root, {width: data.width, height: data.height})
            tryCompare(fresh, "visible", true)
            settle(fresh)
            backend.set("loggedIn", true)
            settle(fresh)
            fresh.page = data.page
            const page = findChild(fresh.contentItem, data.name)
            verify(page, data.name)
            const firstShown = settledGeometry(fresh, page)
            fresh.width = data.width + 1
            settle(fresh)
            fresh.width = data.width
            const laidOutAgain = settledGeometry(fresh, page)
            for (let i = 0; i < Math.max(firstShown.length, laidOutAgain.length); ++i)
                compare(firstShown[i], laidOutAgain[i], "item " + i)
        }

        function test_live_page_built_at_sign_in_lies_as_one_built_with_the_window_data() {
            const rows = []
            for (const language of ["en", "ja"])
                for (const size of [[900, 600], [1280, 800]])
                    rows.push({tag: language + " " + size[0] + "x" + size[1], language: language, width: size[0],
                               height: size[1]})
            return rows
        }

        // The live page, built when the account signs in while the window is on screen, lies exactly as
        // one built before the window shows. (The account figure sizes its type to the room it finds, so
        // that row may differ by a few pixels: left out.)
        function test_live_page_built_at_sign_in_lies_as_one_built_with_the_window(data) {
            rig.useLanguage(data.language)
            const laidOut = function(signedInAtStart) {
                backend.set("loggedIn", signedInAtStart)
                const fresh = createTemporaryObject(mainComponent, root, {width: data.width, height: data.height})
                tryCompare(fresh, "visible", true)
                settle(fresh)
                backend.set("loggedIn", true)
                const page = findChild(fresh.contentItem, "liveWorkspace")
                verify(page)
                const rows = settledGeometry(fresh, page).filter(function(row) { return row.indexOf("/accountRechargeRow/") < 0 })
                fresh.destroy()
                return rows
            }
            const withTheWindow = laidOut(true)
            const atSignIn = laidOut(false)
            for (let i = 0; i < Math.max(withTheWindow.length, atSignIn.length); ++i)
                compare(atSignIn[i], withTheWindow[i], "item " + i)
        }

        function test_unknown_page_shows_none() {
            for (const page of ["billing", "settings"])
                window.page = page
            window.page = "elsewhere"
            verify(!item("liveWorkspace").visible)
            verify(!item("billingPage").visible)
            verify(!item("settingsPage").visible)
            verify(item("nav_live").visible, "the sidebar stays")
        }

        function test_navigate_over_a_chosen_tab() {
            mouseClick(item("nav_billing"))
            settle(window)
            mouseClick(item("billingTab2"))
            compare(window.billingSection, 2, "a tab chosen on the page is written back")
            window.page = "live"
            backend.navigate("billing", 1)
            compare(window.page, "billing")
            compare(window.billingSection, 1)
            compare(item("billingPage").section, 1)
            verify(item("billingTab1").selected)
            backend.navigate("billing", 0)
            compare(item("billingPage").section, 0)
        }

        function test_authenticated_shows_the_live_page() {
            window.page = "settings"
            backend.set("loggedIn", false)
            compare(window.page, "settings", "sign-out keeps the page")
            backend.set("loggedIn", true)
            backend.authenticated()
            compare(window.page, "live")
        }

        function test_page_signals() {
            item("liveWorkspace").rechargeRequested()
            compare([window.page, window.billingSection], ["billing", 0])
            window.page = "settings"
            item("settingsPage").goLive()
            compare(window.page, "live")
        }

        function test_account_menu_placement() {
            const menu = openAccountMenu()
            const button = item("accountButton")
            const corner = button.mapToItem(window.contentItem, button.width, button.height)
            compare(menu.x + menu.width, corner.x, "right edges aligned")
            compare(menu.y, corner.y + 8)
            compare(menu.width, 292)
            compare(menu.height, menu.implicitHeight)
        }

        function test_account_menu_clamping() {
            const anchor = createTemporaryObject(anchorComponent, window.contentItem, {x: window.width - 20, y: window.height - 20})
            const menu = openAccountMenu() // built on its first opening
            menu.close()
            window.minimumHeight = 200
            window.height = 300
            menu.anchorItem = anchor
            menu.open()
            tryCompare(menu, "opened", true)
            compare(menu.height, 300 - 16, "shortened to the window")
            compare(menu.x + menu.width, window.width - 8)
            compare(menu.y, 8)
            menu.close()
        }

        function test_account_menu_closes_data() {
            return [
                {tag: "width", act: function(w) { w.width = 1200 }},
                {tag: "height", act: function(w) { w.height = 700 }},
                {tag: "maximized", act: function(w) { w.showMaximized() }},
                {tag: "signed out", act: function(w) { backend.set("loggedIn", false) }},
                {tag: "escape", act: function(w) { keyClick(Qt.Key_Escape) }}
            ]
        }

        function test_account_menu_closes(data) {
            const menu = openAccountMenu()
            data.act(window)
            tryCompare(menu, "visible", false)
        }

        function test_balance_data() {
            return [
                {tag: "not ready", ready: false, paid: 100, gift: 20, held: 5, text: "—"},
                {tag: "missing ready", ready: undefined, paid: 100, gift: 0, held: 0, text: "—"},
                {tag: "sum", ready: true, paid: 100, gift: 20, held: 5, text: "125 积分"},
                {tag: "grouped", ready: true, paid: 1234567, gift: 0, held: 0, text: "1,234,567 积分"},
                {tag: "missing parts", ready: true, paid: 7, gift: undefined, held: "x", text: "7 积分"},
                {tag: "zero", ready: true, paid: 0, gift: 0, held: 0, text: "0 积分"}
            ]
        }

        function test_balance(data) {
            backend.set("walletReady", data.ready)
            backend.set("paid", data.paid)
            backend.set("gift", data.gift)
            backend.set("held", data.held)
            const menu = openAccountMenu()
            compare(popupItem(menu, "accountBalance").text, data.text)
            menu.close()
        }

        function test_account_menu_entries_data() {
            return [
                {tag: "top-up", entry: "accountTopUp", page: "billing", section: 0, closed: true},
                {tag: "security", entry: "accountSecurity", page: "settings", category: 2, closed: true},
                {tag: "orders", entry: "accountOrders", page: "billing", section: 1, closed: true},
                {tag: "copy id", entry: "accountCopyId", page: "live", closed: false, copied: ["acc-1"]},
                {tag: "sign out", entry: "accountSignOut", page: "live", closed: true, actions: ["logout"]}
            ]
        }

        function test_account_menu_entries(data) {
            window.billingSection = 2
            const menu = openAccountMenu()
            mouseClick(popupItem(menu, data.entry))
            compare(window.page, data.page)
            if (data.section !== undefined)
                compare(window.billingSection, data.section)
            if (data.category !== undefined)
                compare(item("settingsPage").category, data.category)
            tryCompare(menu, "visible", !data.closed)
            compare(backend.copied, data.copied || [])
            compare(backend.actionNames(), data.actions || [])
            menu.close()
        }

        function test_account_menu_texts() {
            backend.set("name", "<b>Mia</b>")
            const menu = openAccountMenu()
            const name = popupItem(menu, "accountMenuName")
            compare(name.text, "<b>Mia</b>")
            compare(name.textFormat, Text.PlainText)
            compare(name.maximumLineCount, 2)
            menu.close()
        }

        function test_covered_state_data() {
            return [
                {tag: "modal", open: function(w) { backend.set("modal", "support") },
                 close: function(w) { backend.set("modal", "") }},
                {tag: "support flyout", open: function(w) { w.openSupportFlyout() },
                 close: function(w) { findChild(w, "supportFlyout").close() }},
                {tag: "account popup", open: function(w) { w.openAccountMenu() },
                 close: function(w) { findChild(w, "accountMenu").close() }},
                {tag: "help centre", open: function(w) { w.openHelpCentre() },
                 close: function(w) { findChild(w, "faqPopup").close() }},
                {tag: "counted popup", open: function(w) { Tokens.overlayCount = 1 },
                 close: function(w) { Tokens.overlayCount = 0 }}
            ]
        }

        function test_covered_state(data) {
            const live = item("liveWorkspace")
            const tour = item("guideOverlay")
            verify(!live.modalOpen)
            verify(!tour.blocked)
            data.open(window)
            tryCompare(live, "modalOpen", true)
            verify(tour.blocked)
            data.close(window)
            tryCompare(live, "modalOpen", false)
            verify(!tour.blocked)
        }

        function test_support_form_hand_off_data() {
            return [
                {tag: "history", category: "history", screen: "history", form: "customer"},
                {tag: "complaint", category: "complaint", screen: "compose", form: "complaint"},
                {tag: "feedback", category: "feedback", screen: "compose", form: "feedback"}
            ]
        }

        function test_support_form_hand_off(data) {
            // The dialog hub and the support menu are built when they first open.
            backend.set("modal", "support")
            backend.set("modal", "")
            window.openSupportFlyout()
            findChild(window, "supportFlyout").close()
            tryCompare(findChild(window, "supportFlyout"), "visible", false)
            backend.clearRecords()
            const dialogs = findChild(window, "dialogs")
            const feedback = findChild(dialogs.contentItem, "feedbackPanel")
            feedback.screen = "success"
            findChild(window, "supportFlyout").formRequested(data.category)
            compare(backend.actionNames(), ["support"])
            compare(feedback.screen, "success", "the panel switches on the next turn of the event loop")
            tryCompare(feedback, "screen", data.screen)
            compare(dialogs.supportCategory, data.form)
            compare(feedback.category, data.form)
        }

        // What the controller does at once for an action, as the fake controller does not.
        function followController(name, args) {
            if (name === "support")
                backend.set("modal", "support")
        }

        function announcements(count) {
            const list = []
            for (let i = 1; i <= count; ++i)
                list.push({id: "n-" + i, title: "通知 " + i, body: "正文 " + i, is_read: false})
            return list
        }

        function handOffRow(category, screen, form) {
            return {
                tag: "support hand-off: " + category, built: ["supportFlyout", "dialogs"],
                use: function(w) {
                    w.openSupportFlyout()
                    backend.actionCalled.connect(followController)
                    findChild(w, "supportFlyout").formRequested(category)
                    backend.actionCalled.disconnect(followController)
                },
                served: function(w) {
                    const dialogs = findChild(w, "dialogs")
                    const feedback = findChild(dialogs.contentItem, "feedbackPanel")
                    tryCompare(feedback, "screen", screen)
                    tryCompare(dialogs, "supportCategory", form)
                    compare(feedback.category, form)
                    tryCompare(dialogs, "opened", true)
                }
            }
        }

        // The dialog the controller asks for, shown with what it was asked with.
        function dialogRow(tag, keys, content, check) {
            return {
                tag: tag, built: ["dialogs"],
                use: function(w) {
                    for (const key in keys)
                        backend.set(key, keys[key])
                },
                served: function(w) {
                    const dialogs = findChild(w, "dialogs")
                    verify(dialogs, "the dialog hub is built")
                    tryCompare(dialogs, "opened", true)
                    verify(findChild(dialogs.contentItem, content).visible, content)
                    check(dialogs)
                }
            }
        }

        function test_first_use_data() {
            return [
                handOffRow("history", "history", "customer"),
                handOffRow("complaint", "compose", "complaint"),
                handOffRow("feedback", "compose", "feedback"),
                dialogRow("an announcement", {announcements: announcements(9), selectedNoticeId: "n-6",
                                              modal: "announcements"}, "noticeContent", function(dialogs) {
                    compare(dialogs.noticeIndex, 5)
                    compare(dialogs.noticePage, 1)
                    compare(findChild(dialogs.contentItem, "noticeTitle").text, "通知 6")
                }),
                dialogRow("a password change", {modalFeedback: "请先修改密码", modal: "password"}, "passwordContent",
                          function(dialogs) {
                    compare(dialogs.title, "修改登录密码")
                    compare(findChild(dialogs.contentItem, "modalFeedback").text, "请先修改密码")
                    compare(findChild(dialogs.contentItem, "dialogCurrentPassword").text, "")
                }),
                dialogRow("a payment", {order: {id: "o-1", channel: "wechat", status: "pending"}, paymentPhase: "pending",
                                        modal: "payment"}, "paymentContent", function(dialogs) {
                    compare(dialogs.title, "微信扫码支付")
                }),
                {tag: "the account menu opening a settings category", built: ["accountMenu", "settingsPage"],
                 use: function(w) {
                     w.openAccountMenu()
                     tryCompare(findChild(w, "accountMenu"), "opened", true)
                     mouseClick(popupItem(findChild(w, "accountMenu"), "accountSecurity"))
                 },
                 served: function(w) {
                     compare(w.page, "settings")
                     compare(findChild(w.contentItem, "settingsPage").category, 2)
                     tryCompare(findChild(w, "accountMenu"), "visible", false)
                 }}
            ]
        }

        // Every path to what the window builds on first need, taken in a window where it was never built,
        // is served as it is once built: a first use that is dropped shows nothing at all.
        function test_first_use(data) {
            for (const name of data.built)
                compare(findChild(window.contentItem, name) || findChild(window, name), null, name + " was never built")
            data.use(window)
            data.served(window)
        }

        function test_overlays_closed_data() {
            return [
                {tag: "page change", act: function(w) { w.page = "settings" }},
                {tag: "modal opens", act: function(w) { backend.set("modal", "devices") }},
                {tag: "sign-out", act: function(w) { backend.set("loggedIn", false) }}
            ]
        }

        function test_overlays_closed(data) {
            window.openHelpCentre()
            const help = findChild(window, "faqPopup")
            tryCompare(help, "opened", true)
            data.act(window)
            tryCompare(help, "visible", false)
            backend.set("modal", "")
            backend.clearRecords()
        }

        function test_choice_menus_closed_on_page_change() {
            backend.set("loggedIn", false)
            settle(window)
            const language = item("loginLanguage")
            mouseClick(language)
            tryVerify(function() { return Tokens.activeChoicePopup !== null })
            window.page = "billing"
            compare(Tokens.activeChoicePopup, null)
            compare(Tokens.overlayCount, 0)
        }
    }
}
