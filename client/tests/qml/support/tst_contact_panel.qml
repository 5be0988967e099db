import QtQuick
import QtTest
import Zolte
import ZolteTest

// The contact panel: every record in the column, the shown record and its channels one at a time with
// unfiltered indexes, the empty states, https-only QR codes and plain service texts.
Item {
    id: root
    width: 760
    height: 460

    Component {
        id: panelComponent
        ContactPanel {
            x: 10
            y: 10
            width: 740
            height: 440
        }
    }

    RigTestCase {
        name: "ContactPanel"

        property var panel: null
        readonly property var threeChannels: [
            {label: "WeChat", value: "zolte-cs", url: "https://example.com/wx"},
            {label: "Mail", value: "cs@example.com", url: "", enabled: false},
            {label: "Phone", value: "400-000", url: "tel:400000"}
        ]

        function setUp() {
            backend.set("loggedIn", true)
        }

        function make(properties) {
            panel = createTemporaryObject(panelComponent, root, properties)
            verify(panel)
            settle(panel)
            return panel
        }

        function item(name) {
            const found = findChild(panel, name)
            verify(found, name)
            return found
        }

        function click(name) {
            settle(panel)
            const button = item(name)
            verify(button.visible && button.enabled, name + " can be clicked")
            mouseClick(button)
        }

        function test_empty_state_data() {
            return [
                {tag: "loading", state: {experienceLoading: true}, text: "正在获取联系方式…"},
                {tag: "failed, not loading", state: {experienceError: true}, text: "联系方式暂时无法获取，请刷新重试。"},
                {tag: "failed while loading again", state: {experienceError: true, experienceLoading: true},
                 text: "联系方式暂时无法获取，请刷新重试。"},
                {tag: "loaded, nothing configured", state: {}, text: "暂未配置联系方式"}
            ]
        }

        function test_empty_state(data) {
            for (const key in data.state)
                backend.set(key, data.state[key])
            make({})
            compare(item("contactHeading").text, "联系与帮助")
            verify(item("contactEmpty").visible)
            compare(item("contactEmpty").text, data.text)
            compare(item("contactQrTile").visible, false)
            compare(item("contactChannel").visible, false)
            compare(item("contactHours").visible, false)
        }

        function test_column_lists_every_record() {
            backend.set("contacts", [{id: "customer", title: "客服", enabled: false},
                                     {id: "sales", title: "<b>Sales</b>"}, {id: "community", title: "社群"}])
            make({})
            compare(item("contactCategory0").text, "客服")
            compare(item("contactCategory1").text, "<b>Sales</b>")
            compare(item("contactCategory1").contentItem.textFormat, Text.PlainText)
            verify(item("contactCategory0").selected, "the first record is shown")
            click("contactCategory2")
            compare(panel.selectedId, "community")
            verify(item("contactCategory2").selected)
            compare(item("contactCategory0").selected, false)
            compare(item("contactHeading").text, "社群")
            click("contactRefresh")
            compare(backend.actionNames(), ["refreshExperience"])
            compare(item("contactRefresh").text, "刷新联系方式")
        }

        function test_selected_id_without_a_record() {
            backend.set("contacts", [{id: "customer", title: "客服"}, {id: "business", title: "商务"}])
            make({selectedId: "missing"})
            compare(panel.selected.id, "customer", "the first record")
            compare(panel.selectedId, "missing")
            backend.set("contacts", [{id: "business", title: "商务"}, {id: "customer", title: "客服"}])
            compare(panel.selectedId, "business", "rewritten by the next list")
        }

        function test_channels_one_at_a_time_unfiltered() {
            backend.set("contacts", [{id: "customer", title: "客服", channels: threeChannels}])
            make({})
            compare(item("contactPageCaption").text, "1 / 3")
            compare(item("contactPrevious").enabled, false)
            compare(item("contactChannelLabel").text, "WeChat")
            compare(item("contactChannelValue").text, "zolte-cs")
            click("contactNext")
            compare(item("contactPageCaption").text, "2 / 3")
            compare(item("contactChannelLabel").text, "Mail", "a disabled channel is reachable")
            compare(item("contactOpen").visible, false, "no link, no contact button")
            click("contactCopy")
            compare(backend.lastArgs("copyContact"), {id: "customer", index: 1})
            click("contactNext")
            compare(item("contactNext").enabled, false)
            click("contactOpen")
            compare(backend.lastArgs("openContact"), {id: "customer", index: 2})
            click("contactPrevious")
            compare(panel.channelIndex, 1)
        }

        function test_one_channel_has_no_pager() {
            backend.set("contacts", [{id: "customer", channels: [threeChannels[0]]}])
            make({})
            verify(item("contactChannel").visible)
            compare(item("contactPageCaption").parent.visible, false)
            verify(item("contactOpen").visible)
        }

        function test_channel_index_outside_the_list() {
            backend.set("contacts", [{id: "customer", channels: threeChannels}])
            make({})
            panel.channelIndex = 7
            compare(item("contactChannelLabel").text, "")
            compare(item("contactChannelValue").text, "")
            compare(item("contactOpen").visible, false)
        }

        function test_new_list_keeps_the_record_and_resets_the_channel() {
            backend.set("contacts", [{id: "customer", channels: threeChannels}, {id: "business", channels: threeChannels}])
            make({})
            click("contactCategory1")
            click("contactNext")
            compare(panel.channelIndex, 1)
            backend.set("contacts", [{id: "business", channels: threeChannels, title: "new"}])
            compare(panel.selectedId, "business")
            compare(panel.channelIndex, 0)
        }

        function test_detail_only() {
            make({detailOnly: true, contacts: [{id: "community", title: "关注我们 · 社群", service_hours: "9:00-18:00",
                                                description: "<i>scan</i> the code"}]})
            compare(item("contactCategories").visible, false)
            compare(item("contactHeading").text, "关注我们 · 社群")
            compare(item("contactHours").text, "服务时间：9:00-18:00")
            compare(item("contactDescription").text, "<i>scan</i> the code")
            compare(item("contactDescription").textFormat, Text.PlainText)
            compare(item("contactDescription").maximumLineCount, 3)
            let dividers = 0
            for (let i = 0; i < panel.children.length; ++i) {
                const child = panel.children[i]
                if (child.width === 1 && child.visible)
                    ++dividers
            }
            compare(dividers, 0, "no divider")
        }

        function test_values_are_plain_text() {
            backend.set("contacts", [{id: "customer", channels: [{label: "<b>L</b>", value: "<img src=x>"}]}])
            make({})
            compare(item("contactChannelValue").text, "<img src=x>")
            compare(item("contactChannelValue").textFormat, Text.PlainText)
            compare(item("contactChannelLabel").textFormat, Text.PlainText)
            compare(item("contactEmpty").textFormat, Text.PlainText)
        }

        function test_qr_image_data() {
            return [
                {tag: "local file", url: "file:///etc/qr.png", loads: false},
                {tag: "network share", url: "//server/share/qr.png", loads: false},
                {tag: "plain http", url: "http://127.0.0.1/qr.png", loads: false},
                {tag: "inline data", url: "data:image/png;base64,iVBORw0KGgo=", loads: false},
                {tag: "https", url: "https://127.0.0.1:9/qr.png", loads: true}
            ]
        }

        function test_qr_image(data) {
            backend.set("contacts", [{id: "customer", qr_image: data.url}])
            make({})
            const tile = item("contactQrTile")
            verify(tile.visible)
            compare(tile.width, 168)
            compare(tile.height, 168)
            const image = item("contactQrImage")
            compare(String(image.source), data.loads ? data.url : "")
            compare(image.cache, false)
            compare(image.smooth, false)
            tryCompare(item("contactQrError"), "visible", true)
            compare(item("contactQrError").text, "二维码加载失败")
            compare(String(item("contactQrError").color), "#777777")
            compare(item("contactQrError").font.pixelSize, 13)
        }

        function test_feedback_line_keeps_its_place() {
            make({})
            const line = item("contactFeedback")
            verify(line.visible)
            compare(line.text, "")
            compare(line.height, 18)
            backend.set("contactFeedback", "已打开联系页面")
            compare(line.text, "已打开联系页面")
            compare(String(line.color), String(Tokens.brand))
        }
    }
}
