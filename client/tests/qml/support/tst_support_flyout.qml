import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtTest
import Zolte
import ZolteTest

// The support flyout: its place in the window, the menu built from the contact records, the ways to a
// card or a form, the channel rows with their order, indexes and pages, the card's tips and QR code
// (https only), and its closing rules.
Item {
    id: root

    Component {
        id: hostComponent
        Window {
            id: hostWindow
            property alias flyout: flyoutItem
            readonly property Item overlay: overlayProbe.Overlay.overlay
            width: 900
            height: 600
            visible: true

            SupportFlyout {
                id: flyoutItem
                host: hostWindow
            }

            Item {
                id: overlayProbe
            }
        }
    }

    // Stands in for an open choice menu.
    Component {
        id: menuComponent
        QtObject {
            property bool closed: false
            function close() { closed = true }
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    RigTestCase {
        name: "SupportFlyout"

        property var host: null
        property var flyout: null
        property var requests: null

        function setUp() {
            backend.set("loggedIn", true)
            host = createTemporaryObject(hostComponent, root)
            verify(host)
            flyout = host.flyout
            requests = createTemporaryObject(spyComponent, root, {target: flyout, signalName: "formRequested"})
        }

        function channel(label, value, extra) {
            return Object.assign({label: label, value: value, url: "https://example.com/" + value}, extra)
        }

        function record(id, extra) {
            return Object.assign({id: id, title: "", channels: []}, extra)
        }

        function openFlyout() {
            flyout.open()
            tryCompare(flyout, "opened", true)
            settle(host)
        }

        function inFlyout(name) {
            return findChild(flyout.contentItem, name)
        }

        function item(name) {
            const found = inFlyout(name)
            verify(found, name)
            return found
        }

        function click(name) {
            settle(host)
            const button = item(name)
            verify(button.visible && button.enabled, name + " can be clicked")
            mouseClick(button)
        }

        function menuIds() {
            return flyout.menuEntries.map(function(entry) { return entry.id })
        }

        function openCard(category) {
            flyout.openContact(category)
            settle(host)
        }

        function test_geometry_data() {
            return [
                {tag: "900 x 600", width: 900, height: 600, rect: [168, 56, 716, 516], qr: 160},
                {tag: "1280 x 800", width: 1280, height: 800, rect: [548, 56, 716, 516], qr: 160},
                {tag: "low window", width: 700, height: 560, rect: [16, 56, 668, 484], qr: 128}
            ]
        }

        function test_geometry(data) {
            host.width = data.width
            host.height = data.height
            backend.set("contacts", [record("customer", {qr_image: "file:///qr.png"})])
            openFlyout()
            compare([flyout.x, flyout.y, flyout.width, flyout.height], data.rect)
            compare(flyout.padding, 0)
            verify(flyout.modal)
            compare(item("supportMenu").width, 300)
            openCard("customer")
            compare(item("supportContactCard").width, data.rect[2] - 312)
            compare(item("supportQrTile").width, data.qr)
            compare(item("supportQrTile").height, data.qr)
        }

        function test_menu_entries_data() {
            return [
                {tag: "no records, no forms", contacts: [], forms: false, ids: []},
                {tag: "no records, forms", contacts: [], forms: true, ids: ["complaint", "feedback"]},
                {tag: "disabled business, absent enabled counts", forms: false,
                 contacts: [record("business", {enabled: false}), record("customer")], ids: ["customer"]},
                {tag: "community before customer", forms: true,
                 contacts: [record("community"), record("customer")],
                 ids: ["community", "customer", "complaint", "feedback"]},
                {tag: "records of unknown ids are never shown", forms: false,
                 contacts: [record("sales"), record("business")], ids: ["business"]},
                {tag: "a disabled record still places its entry", forms: true,
                 contacts: [record("customer"), record("feedback", {enabled: false}), record("complaint")],
                 ids: ["customer", "feedback", "complaint"]}
            ]
        }

        function test_menu_entries(data) {
            backend.set("formsEnabled", data.forms)
            backend.set("contacts", data.contacts)
            openFlyout()
            compare(menuIds(), data.ids)
            const names = {customer: "supportCustomerEntry", business: "supportBusinessEntry",
                           complaint: "supportComplaintEntry", feedback: "supportFeedbackEntry",
                           community: "supportCommunityEntry"}
            for (const id in names)
                compare(inFlyout(names[id]) !== null, data.ids.indexOf(id) >= 0, names[id])
            verify(item("supportHistoryEntry").visible)
            compare(item("supportHistoryEntry").text, "我的反馈")
            compare(item("supportCloseButton").Accessible.name, "关闭客服面板")
        }

        function test_titles_and_labels() {
            backend.set("formsEnabled", true)
            backend.set("contacts", [record("customer", {title: "<i>Live</i> help", service_hours: "9:00-18:00"}),
                                     record("business")])
            openFlyout()
            compare(flyout.menuEntries[0].title, "<i>Live</i> help")
            compare(flyout.menuEntries[1].title, "商务合作", "an empty title keeps the default")
            compare(item("supportCustomerEntry").text, "在线客服")
            compare(item("supportBusinessEntry").text, "商务合作咨询")
            compare(item("supportComplaintEntry").text, "填写投诉 / 建议")
            compare(item("supportFeedbackEntry").text, "产品优化 / Bug 反馈")
            compare(item("supportServiceHours").text, "9:00-18:00")
            backend.set("contacts", [record("customer")])
            compare(item("supportServiceHours").text, "服务时间以客服回复为准")
        }

        function test_click_data() {
            return [
                {tag: "complaint with forms: the form", forms: true, id: "complaint", entry: "supportComplaintEntry",
                 form: "complaint"},
                {tag: "feedback with forms: the form", forms: true, id: "feedback", entry: "supportFeedbackEntry",
                 form: "feedback"},
                {tag: "complaint without forms: the card", forms: false, id: "complaint",
                 entry: "supportComplaintEntry", form: ""},
                {tag: "customer: the card", forms: true, id: "customer", entry: "supportCustomerEntry", form: ""}
            ]
        }

        function test_click(data) {
            backend.set("formsEnabled", data.forms)
            backend.set("contacts", [record("customer"), record("complaint")])
            openFlyout()
            click(data.entry)
            if (data.form !== "") {
                tryCompare(flyout, "visible", false)
                compare(requests.count, 1)
                compare(requests.signalArguments[0][0], data.form)
            } else {
                compare(requests.count, 0)
                compare(flyout.selectedCategory, data.id)
                verify(item("supportContactCard").visible)
                verify(item(data.entry).primary, "the chosen entry is drawn as primary")
            }
        }

        function test_right_arrow_data() {
            return [
                {tag: "record: the card", forms: true, contacts: [record("complaint")], form: "", card: "complaint"},
                {tag: "no record, forms: the form", forms: true, contacts: [], form: "complaint", card: ""}
            ]
        }

        function test_right_arrow(data) {
            backend.set("formsEnabled", data.forms)
            backend.set("contacts", data.contacts)
            openFlyout()
            item("supportComplaintEntry").forceActiveFocus()
            keyClick(Qt.Key_Right)
            compare(flyout.selectedCategory, data.card)
            compare(requests.count, data.form !== "" ? 1 : 0)
            if (data.form !== "")
                compare(requests.signalArguments[0][0], data.form)
        }

        function test_history_entry() {
            openFlyout()
            click("supportHistoryEntry")
            tryCompare(flyout, "visible", false)
            compare(requests.signalArguments[0][0], "history")
        }

        function test_hover_opens_a_card_after_the_delay() {
            backend.set("formsEnabled", true)
            backend.set("contacts", [record("customer"), record("business")])
            openFlyout()
            const timer = findChild(flyout.contentItem, "supportHoverTimer")
            compare(timer.interval, 120)
            mouseMove(item("supportComplaintEntry"))
            compare(timer.running, false, "no record: no card")
            mouseMove(item("supportBusinessEntry"))
            compare(flyout.pendingCategory, "business")
            verify(timer.running)
            compare(flyout.selectedCategory, "", "not before the delay")
            tryCompare(flyout, "selectedCategory", "business")
            verify(item("supportContactCard").visible)
            mouseMove(item("supportComplaintEntry"))
            compare(timer.running, false)
            compare(flyout.selectedCategory, "business", "the card stays")
        }

        function test_hovering_the_shown_entry_keeps_the_page() {
            const channels = []
            for (let i = 0; i < 5; ++i)
                channels.push(channel("Line " + i, "v" + i))
            backend.set("contacts", [record("customer", {channels: channels})])
            openFlyout()
            openCard("customer")
            click("channelNext")
            compare(flyout.channelPage, 1)
            mouseMove(item("supportCustomerEntry"))
            findChild(flyout.contentItem, "supportHoverTimer").triggered()
            compare(flyout.channelPage, 1)
        }

        function test_channel_order_and_indexes() {
            backend.set("contacts", [record("customer", {channels: [
                channel("Five", "five", {sort_order: 5}),
                channel("Absent", "absent"),
                channel("Zero", "zero", {sort_order: 0})
            ]})])
            openFlyout()
            openCard("customer")
            compare(flyout.visibleChannels.map(function(c) { return c.originalIndex }), [2, 1, 0])
            const rows = [item("channelCopy2"), item("channelCopy1"), item("channelCopy0")]
            verify(rows[0].mapToItem(null, 0, 0).y < rows[1].mapToItem(null, 0, 0).y)
            verify(rows[1].mapToItem(null, 0, 0).y < rows[2].mapToItem(null, 0, 0).y)
            compare(item("channelValue2").text, "zero")
            click("channelCopy2")
            compare(backend.lastArgs("copyContact"), {id: "customer", index: 2})
            click("channelOpen2")
            compare(backend.lastArgs("openContact"), {id: "customer", index: 2})
        }

        function test_sort_keys_data() {
            return [
                {tag: "null and empty count 0", orders: [3, null, ""], expect: [1, 2, 0]},
                {tag: "text numbers", orders: ["10", "9", 1], expect: [2, 1, 0]},
                {tag: "equal keys keep list order", orders: [1, 1, 0], expect: [2, 0, 1]},
                {tag: "no key but the position", orders: [undefined, undefined, -1], expect: [2, 0, 1]}
            ]
        }

        function test_sort_keys(data) {
            const channels = data.orders.map(function(order, i) {
                const made = channel("C" + i, "c" + i)
                if (order !== undefined)
                    made.sort_order = order
                return made
            })
            backend.set("contacts", [record("customer", {channels: channels})])
            openCard("customer")
            compare(flyout.visibleChannels.map(function(c) { return c.originalIndex }), data.expect)
        }

        function test_disabled_channel_keeps_the_indexes() {
            backend.set("contacts", [record("customer", {channels: [
                channel("A", "a"), channel("B", "b", {enabled: false}), channel("C", "c", {url: ""})
            ]})])
            openFlyout()
            openCard("customer")
            compare(inFlyout("channelCopy1"), null)
            verify(item("channelCopy2").visible)
            compare(item("channelOpen2").visible, false, "no contact button without a link")
            click("channelCopy2")
            compare(backend.lastArgs("copyContact"), {id: "customer", index: 2})
            verify(item("supportCardRule").visible)
        }

        function test_non_https_link_keeps_the_button() {
            backend.set("contacts", [record("customer", {channels: [channel("Mail", "m", {url: "mailto:a@b.c"})]})])
            openFlyout()
            openCard("customer")
            click("channelOpen0")
            compare(backend.lastArgs("openContact"), {id: "customer", index: 0})
        }

        function test_channel_row_icon_and_texts() {
            backend.set("contacts", [record("customer", {channels: [
                channel("微信客服", "<b>zolte</b>", {type: "custom"}), {value: "bare"}
            ]})])
            openFlyout()
            openCard("customer")
            const icon = item("channelIcon0")
            compare(icon.resolvedType, "wechat")
            compare(icon.width, 22)
            compare(icon.channelType, "custom")
            compare(item("channelTile0").Accessible.name, "微信客服")
            compare(item("channelValue0").text, "<b>zolte</b>")
            compare(item("channelValue0").textFormat, Text.PlainText)
            compare(item("channelIcon1").resolvedType, "custom", "empty label, url and type")
            compare(item("channelCopy0").width, 48)
            compare(item("channelCopy0").text, "复制")
            compare(item("channelOpen0").text, "联系")
        }

        function test_label_tooltips_are_plain_text_data() {
            return [
                {tag: "icon tile", hover: "channelTile0", tip: "channelTileTip0"},
                {tag: "value box", hover: "channelValue0", tip: "channelValueTip0"}
            ]
        }

        function test_label_tooltips_are_plain_text(data) {
            const label = "<b>WeChat</b><img src=\"https://127.0.0.1:9/tip.png\">"
            backend.set("contacts", [record("customer", {channels: [channel(label, "zolte")]})])
            openFlyout()
            openCard("customer")
            const tip = findChild(item(data.hover).parent, data.tip) || findChild(item(data.hover), data.tip)
            verify(tip, data.tip)
            compare(tip.visible, false)
            mouseMove(item(data.hover))
            tryCompare(tip, "visible", true)
            compare(tip.contentItem.text, label)
            compare(tip.contentItem.textFormat, Text.PlainText)
            mouseMove(item("supportCardHeading"))
            tryCompare(tip, "visible", false)
        }

        function test_pages_of_three_rows() {
            const seven = []
            for (let i = 0; i < 7; ++i)
                seven.push(channel("Line " + i, "v" + i))
            backend.set("contacts", [record("customer", {channels: seven}), record("business", {channels: seven})])
            openFlyout()
            openCard("customer")
            compare(item("channelPageCaption").text, "1 / 3")
            compare(item("channelPrevious").enabled, false)
            click("channelNext")
            click("channelNext")
            compare(flyout.channelPage, 2)
            compare(item("channelPageCaption").text, "3 / 3")
            compare(item("channelNext").enabled, false)
            verify(item("channelCopy6"))
            compare(inFlyout("channelCopy5"), null, "one row on the last page")
            backend.set("contacts", [record("customer", {channels: seven.slice(0, 4)}),
                                     record("business", {channels: seven})])
            compare(flyout.channelPage, 1, "clamped after the refresh")
            compare(item("channelPageCaption").text, "2 / 2")
            compare(flyout.selectedCategory, "customer")
            openCard("business")
            compare(flyout.channelPage, 0, "a new category starts on its first page")
            backend.set("contacts", [record("customer", {channels: seven.slice(0, 3)})])
            compare(item("channelPrevious").parent.visible, false, "no pager for three channels")
        }

        function test_card_tip_data() {
            return [
                {tag: "loading without a record", state: {experienceLoading: true}, contacts: [],
                 category: "customer", tip: "正在加载联系方式…"},
                {tag: "loading keeps a record's description", state: {experienceLoading: true},
                 contacts: [record("customer", {description: "Ask us"})], category: "customer", tip: "Ask us"},
                {tag: "error", state: {experienceError: true}, contacts: [], category: "customer",
                 tip: "联系方式读取失败，请点击刷新重试。", errorTint: true},
                {tag: "refresh after an error: loading first", state: {experienceError: true, experienceLoading: true},
                 contacts: [], category: "customer", tip: "正在加载联系方式…", errorTint: true},
                {tag: "description as text", state: {}, contacts: [record("customer", {description: "<b>Hi</b>"})],
                 category: "customer", tip: "<b>Hi</b>"},
                {tag: "no record", state: {}, contacts: [], category: "business", tip: "联系方式暂未配置，请稍后查看。"},
                {tag: "no community record", state: {}, contacts: [], category: "community",
                 tip: "暂未配置关注或社群联系方式。"},
                {tag: "a record without description", state: {}, contacts: [record("customer")],
                 category: "customer", tip: ""}
            ]
        }

        function test_card_tip(data) {
            for (const key in data.state)
                backend.set(key, data.state[key])
            backend.set("contacts", data.contacts)
            openFlyout()
            openCard(data.category)
            const tip = item("supportCardTip")
            compare(item("supportCardTipText").text, data.tip)
            compare(item("supportCardTipText").textFormat, Text.PlainText)
            compare(tip.visible, data.tip !== "")
            compare(String(tip.color), data.errorTint ? "#f8e8e4" : String(Tokens.soft))
        }

        function test_card_heading_data() {
            return [
                {tag: "record title", contacts: [record("customer", {title: "Mia"})], category: "customer",
                 heading: "Mia"},
                {tag: "customer", contacts: [], category: "customer", heading: "在线客服"},
                {tag: "business", contacts: [], category: "business", heading: "商务合作"},
                {tag: "complaint", contacts: [], category: "complaint", heading: "投诉建议"},
                {tag: "feedback", contacts: [], category: "feedback", heading: "产品反馈"},
                {tag: "community", contacts: [], category: "community", heading: "关注我们"},
                {tag: "other", contacts: [], category: "sales", heading: "联系我们"}
            ]
        }

        function test_card_heading(data) {
            backend.set("contacts", data.contacts)
            openFlyout()
            openCard(data.category)
            compare(item("supportCardHeading").text, data.heading)
        }

        function test_card_without_record_shows_no_qr_rule_or_rows() {
            openFlyout()
            openCard("business")
            compare(item("supportQrTile").visible, false)
            compare(item("supportCardRule").visible, false)
            compare(item("supportCardHours").visible, false)
        }

        function test_refresh_and_feedback() {
            backend.set("contacts", [record("customer", {service_hours: "9:00-18:00"})])
            openFlyout()
            openCard("customer")
            compare(item("supportCardHours").text, "9:00-18:00")
            compare(item("supportContactFeedback").visible, false)
            click("supportCardRefresh")
            compare(backend.actionNames(), ["refreshExperience"])
            backend.set("contactFeedback", "账号已复制")
            verify(item("supportContactFeedback").visible)
            compare(item("supportContactFeedback").text, "账号已复制")
            compare(String(item("supportContactFeedback").color), String(Tokens.brand))
        }

        function test_qr_image_is_fetched_from_https_only_data() {
            return [
                {tag: "local file", url: "file:///tmp/qr.png", loads: false},
                {tag: "network share", url: "\\\\server\\share\\qr.png", loads: false},
                {tag: "plain http", url: "http://127.0.0.1/qr.png", loads: false},
                {tag: "inline data", url: "data:image/png;base64,iVBORw0KGgo=", loads: false},
                {tag: "https without a host", url: "https:///qr.png", loads: false},
                {tag: "qrc resource", url: "qrc:/assets/channels/qq.svg", loads: false},
                {tag: "https", url: "https://127.0.0.1:9/qr.png", loads: true}
            ]
        }

        function test_qr_image_is_fetched_from_https_only(data) {
            backend.set("contacts", [record("customer", {qr_image: data.url})])
            openFlyout()
            openCard("customer")
            verify(item("supportQrTile").visible)
            const image = item("supportQrImage")
            compare(String(image.source), data.loads ? data.url : "")
            compare(image.smooth, false)
            compare(image.fillMode, Image.PreserveAspectFit)
            // An address that cannot be fetched also ends in the failure text.
            tryCompare(item("supportQrError"), "visible", true)
            compare(item("supportQrError").text, "二维码加载失败")
            compare(String(item("supportQrError").color), "#a13c48")
        }

        function test_closing_rules_data() {
            return [
                {tag: "sign-out", close: function() { backend.set("loggedIn", false) }},
                {tag: "a dialog opens", close: function() { backend.set("modal", "support") }},
                {tag: "close button", close: function() { mouseClick(findChild(flyout.contentItem, "supportCloseButton")) }},
                {tag: "escape", close: function() { keyClick(Qt.Key_Escape) }}
            ]
        }

        function test_closing_rules(data) {
            backend.set("contacts", [record("customer")])
            openFlyout()
            openCard("customer")
            data.close()
            tryCompare(flyout, "visible", false)
            compare(flyout.selectedCategory, "")
            compare(flyout.pendingCategory, "")
            compare(findChild(flyout.contentItem, "supportHoverTimer").running, false)
            compare(requests.count, 0)
            backend.set("loggedIn", true)
            backend.set("modal", "")
            openFlyout()
            compare(flyout.selectedCategory, "", "reopened with the menu alone")
            compare(item("supportContactCard").visible, false)
        }

        function test_empty_area_closes_only_without_a_card() {
            backend.set("contacts", [record("customer")])
            openFlyout()
            openCard("customer")
            const backdrop = item("supportFlyoutBackdrop")
            mouseClick(backdrop, 420, flyout.height - 10)
            compare(flyout.opened, true, "a card is shown: the empty area does nothing")
            flyout.selectedCategory = ""
            mouseClick(backdrop, 200, flyout.height - 10)
            tryCompare(flyout, "visible", false)
        }

        // The menu panel's own area (heading, icons, captions, margins) is not outside the flyout.
        function test_clicks_inside_the_menu_keep_it_open_data() {
            return [
                {tag: "heading", at: function(menu) { return [40, 30] }},
                {tag: "category icon", at: function(menu) {
                    const entry = findChild(flyout.contentItem, "supportCustomerEntry")
                    const place = entry.mapToItem(menu, 0, 0)
                    return [place.x + 10, place.y - 12]
                }},
                {tag: "hours caption", at: function(menu) {
                    const hours = findChild(flyout.contentItem, "supportServiceHours")
                    const place = hours.mapToItem(menu, hours.width / 2, hours.height / 2)
                    return [place.x, place.y]
                }},
                {tag: "left margin", at: function(menu) { return [6, menu.height / 2] }},
                {tag: "bottom margin", at: function(menu) { return [menu.width / 2, menu.height - 6] }}
            ]
        }

        function test_clicks_inside_the_menu_keep_it_open(data) {
            backend.set("contacts", [record("customer", {service_hours: "9:00-18:00"})])
            openFlyout()
            const menu = item("supportMenu")
            const at = data.at(menu)
            mouseClick(menu, at[0], at[1])
            compare(flyout.opened, true, "still open")
            compare(requests.count, 0)
            // Outside both panels it closes.
            mouseClick(item("supportFlyoutBackdrop"), 200, flyout.height - 10)
            tryCompare(flyout, "visible", false)
        }

        function test_opening_closes_a_choice_menu() {
            const menu = createTemporaryObject(menuComponent, root)
            Tokens.activeChoicePopup = menu
            openFlyout()
            verify(menu.closed)
            compare(Tokens.activeChoicePopup, null)
        }

        function test_icons_of_the_entries() {
            backend.set("formsEnabled", true)
            backend.set("contacts", [record("customer"), record("business"), record("community")])
            openFlyout()
            const inks = {customer: String(Tokens.brand), business: "#f08742", complaint: "#f45b75",
                          community: "#f45b75", feedback: "#f45b75"}
            const entries = findChild(flyout.contentItem, "supportMenu")
            let found = 0
            function walk(node) {
                if (node.kind !== undefined && node.ink !== undefined && inks[node.kind] !== undefined) {
                    compare(String(node.ink), inks[node.kind], node.kind)
                    compare(node.width, 20)
                    ++found
                }
                for (let i = 0; i < node.children.length; ++i)
                    walk(node.children[i])
            }
            walk(entries)
            compare(found, 5)
        }

        function test_dimming_and_colours_follow_the_theme_data() {
            return [
                {tag: "light", dark: false, dim: "#550c1730", border: "#d8e5ff"},
                {tag: "dark", dark: true, dim: "#88050912", border: "#35486b"}
            ]
        }

        function test_dimming_and_colours_follow_the_theme(data) {
            Tokens.dark = data.dark
            openFlyout()
            compare(String(item("supportMenu").border.color), data.border)
            // The dimming lies in the window's overlay.
            compare(String(findChild(host.overlay, "supportFlyoutDim").color), data.dim)
        }
    }
}
