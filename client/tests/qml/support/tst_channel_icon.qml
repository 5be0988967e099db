import QtQuick
import QtTest
import Zolte
import ZolteTest

// The channel icon: the type from `channelType` or guessed from label and link, each shipped icon
// loading, and the lettered USDT badge in both themes.
Item {
    id: root
    width: 200
    height: 200

    Component {
        id: iconComponent
        ChannelIcon {
            x: 10
            y: 10
        }
    }

    RigTestCase {
        name: "ChannelIcon"

        readonly property var shipped: ["alipay", "custom", "discord", "douyin", "email", "facebook", "instagram",
                                        "line", "phone", "qq", "skype", "telegram", "tiktok", "website", "wechat",
                                        "weibo", "whatsapp", "x", "youtube"]

        function icon(properties) {
            const made = createTemporaryObject(iconComponent, root, properties)
            verify(made)
            return made
        }

        function test_type_data() {
            return [
                {tag: "online chat has line in it", label: "Online chat", url: "", type: "", expect: "line"},
                {tag: "QQ group", label: "QQ群", url: "", type: "", expect: "qq"},
                {tag: "email label, Telegram link", label: "Email", url: "https://t.me/zolte", type: "",
                 expect: "telegram"},
                {tag: "explicit type kept as written", label: "微信", url: "", type: "WeChat", expect: "WeChat"},
                {tag: "custom still guesses", label: "官方微信", url: "", type: "custom", expect: "wechat"},
                {tag: "all empty", label: "", url: "", type: "", expect: "custom"},
                {tag: "mailto link only", label: "Support", url: "mailto:help@example.com", type: "",
                 expect: "email"},
                {tag: "explicit type", label: "Email", url: "", type: "discord", expect: "discord"},
                {tag: "weixin", label: "Weixin ID", url: "", type: "", expect: "wechat"},
                {tag: "alipay", label: "支付宝账号", url: "", type: "", expect: "alipay"},
                {tag: "WhatsApp short link", label: "Chat", url: "https://wa.me/123", type: "", expect: "whatsapp"},
                {tag: "qq before email", label: "QQ邮箱", url: "", type: "", expect: "qq"},
                {tag: "website", label: "官网", url: "", type: "", expect: "website"},
                {tag: "phone", label: "手机", url: "", type: "", expect: "phone"},
                {tag: "discord in the link", label: "Server", url: "https://discord.gg/x", type: "",
                 expect: "discord"},
                {tag: "qq only in the link", label: "Group", url: "https://qq.com/x", type: "", expect: "custom"},
                {tag: "usdt", label: "", url: "", type: "usdt", expect: "usdt"}
            ]
        }

        function test_type(data) {
            const made = icon({label: data.label, url: data.url, channelType: data.type})
            compare(made.resolvedType, data.expect)
        }

        function test_type_follows_changes() {
            const made = icon({label: "Email"})
            compare(made.resolvedType, "email")
            made.url = "https://t.me/x"
            compare(made.resolvedType, "telegram")
            made.channelType = "youtube"
            compare(made.resolvedType, "youtube")
            compare(String(findChild(made, "channelIconImage").source), "qrc:/assets/channels/youtube.svg")
        }

        function test_shipped_icons_load_data() {
            return shipped.map(function(type) { return {tag: type, type: type} })
        }

        function test_shipped_icons_load(data) {
            const made = icon({channelType: data.type})
            const image = findChild(made, "channelIconImage")
            compare(String(image.source), "qrc:/assets/channels/" + data.type + ".svg")
            tryCompare(made, "status", Image.Ready)
            compare(image.sourceSize.width, 64)
            compare(image.fillMode, Image.PreserveAspectFit)
            compare(findChild(made, "channelIconBadge").visible, false)
            // The grab is opaque (the window's background shows through): the glyph is what differs
            // from the same place without the picture.
            const shot = grabImage(made)
            image.visible = false
            const bare = grabImage(made)
            let drawn = 0
            for (let x = 0; x < 22; ++x) {
                for (let y = 0; y < 22; ++y) {
                    if (!Qt.colorEqual(shot.pixel(x, y), bare.pixel(x, y)))
                        ++drawn
                }
            }
            verify(drawn > 20, "the glyph is drawn: " + drawn + " pixels")
        }

        function test_type_without_a_file_stays_empty_data() {
            return [
                {tag: "written with capitals", type: "WeChat"},
                {tag: "a channel the client has no icon for", type: "other"}
            ]
        }

        function test_type_without_a_file_stays_empty(data) {
            failOnWarning(/.?/)
            const made = icon({channelType: data.type})
            compare(made.resolvedType, data.type, "no fallback to custom")
            const image = findChild(made, "channelIconImage")
            compare(String(image.source), "", "no file asked for")
            compare(image.paintedWidth, 0, "nothing drawn")
            compare(findChild(made, "channelIconBadge").visible, false)
        }

        function test_usdt_badge_data() {
            return [
                {tag: "light", dark: false, circle: "#e2f5ee", letter: "#167c61"},
                {tag: "dark", dark: true, circle: "#204d48", letter: "#96e2cc"}
            ]
        }

        function test_usdt_badge(data) {
            Tokens.dark = data.dark
            const made = icon({channelType: "usdt"})
            compare(String(findChild(made, "channelIconImage").source), "")
            const badge = findChild(made, "channelIconBadge")
            verify(badge.visible)
            compare(badge.width, 22)
            compare(badge.radius, 11)
            compare(String(badge.color), data.circle)
            const letter = findChild(made, "channelIconLetter")
            compare(letter.text, "T")
            compare(letter.font.pixelSize, 13)
            compare(letter.font.weight, Font.DemiBold)
            compare(String(letter.color), data.letter)
            const shot = grabImage(made)
            compare(String(shot.pixel(2, 11)), data.circle, "the circle is drawn")
        }

        function test_default_size() {
            const made = icon({})
            compare(made.width, 22)
            compare(made.height, 22)
        }
    }
}
