import QtQuick
import "../controls"

// The picture of a contact or payment channel: the shipped icon of its type, or a lettered badge for
// USDT. The type is `channelType` as given, or, when that is empty or "custom", guessed from the label
// and the link.
Item {
    id: icon

    property string label: ""
    property string url: ""
    property string channelType: ""
    readonly property string resolvedType: resolveType(channelType, label, url)
    readonly property alias status: picture.status
    // The types with an icon file under qrc:/assets/channels/.
    readonly property var shippedTypes: ["alipay", "custom", "discord", "douyin", "email", "facebook", "instagram",
                                         "line", "phone", "qq", "skype", "telegram", "tiktok", "website", "wechat",
                                         "weibo", "whatsapp", "x", "youtube"]

    // The first rule that matches names the type; the searches ignore case and match anywhere.
    function resolveType(type, label, url) {
        if (type !== "" && type !== "custom")
            return type
        const both = label + url
        const rules = [
            {pattern: /微信|wechat|weixin/i, text: label, type: "wechat"},
            {pattern: /支付宝|alipay/i, text: label, type: "alipay"},
            {pattern: /telegram|t\.me/i, text: both, type: "telegram"},
            {pattern: /whatsapp|wa\.me/i, text: both, type: "whatsapp"},
            {pattern: /qq/i, text: label, type: "qq"},
            {pattern: /邮箱|email|mailto/i, text: both, type: "email"},
            {pattern: /官网|网站|website/i, text: label, type: "website"},
            {pattern: /电话|手机|phone/i, text: label, type: "phone"},
            {pattern: /discord/i, text: both, type: "discord"},
            {pattern: /line/i, text: label, type: "line"}
        ]
        for (let i = 0; i < rules.length; ++i) {
            if (rules[i].pattern.test(rules[i].text))
                return rules[i].type
        }
        return "custom"
    }

    implicitWidth: 22
    implicitHeight: 22

    Image {
        id: picture
        objectName: "channelIconImage"
        anchors.fill: parent
        // Types are used exactly as given: one without a file (a service's new channel, a type written
        // with capitals) stays empty, without asking for a file that is not there.
        source: icon.shippedTypes.indexOf(icon.resolvedType) >= 0
                ? "qrc:/assets/channels/" + icon.resolvedType + ".svg" : ""
        sourceSize: Qt.size(64, 64)
        fillMode: Image.PreserveAspectFit
    }

    Rectangle {
        objectName: "channelIconBadge"
        visible: icon.resolvedType === "usdt"
        anchors.fill: parent
        radius: width / 2
        color: Tokens.dark ? "#204D48" : "#E2F5EE"

        Text {
            objectName: "channelIconLetter"
            anchors.centerIn: parent
            text: "T"
            font.family: Tokens.fontFamily
            font.weight: Font.DemiBold
            font.pixelSize: Math.max(1, Math.floor(icon.width * 0.62))
            color: Tokens.dark ? "#96E2CC" : "#167C61"
        }
    }
}
