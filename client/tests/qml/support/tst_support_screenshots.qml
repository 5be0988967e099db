import QtQuick
import QtQuick.Window
import QtTest
import Zolte
import ZolteTest

// Screenshots of the support pages for a person to look at (<build>/screenshots/support-*.png): the
// flyout in the main window, every screen of the support panel, and the icon sets, light and dark,
// Chinese and English.
Item {
    id: root

    Component {
        id: mainComponent
        Main {}
    }

    Component {
        id: panelHostComponent
        Window {
            property alias panel: supportPanel
            width: 860
            height: 600
            visible: true
            color: Tokens.background

            Card {
                anchors.fill: parent
                anchors.margins: 10
                radius: 18

                SupportPanel {
                    id: supportPanel
                    anchors.fill: parent
                    anchors.margins: 20
                }
            }
        }
    }

    Component {
        id: iconsComponent
        Window {
            property alias glyphs: glyphRepeater
            width: 620
            height: 150
            visible: true
            color: Tokens.surface

            Column {
                x: 10
                y: 10
                spacing: 12

                Row {
                    spacing: 6
                    Repeater {
                        model: ["alipay", "custom", "discord", "douyin", "email", "facebook", "instagram", "line",
                                "phone", "qq", "skype", "telegram", "tiktok", "website", "wechat", "weibo",
                                "whatsapp", "x", "youtube", "usdt"]
                        ChannelIcon {
                            required property string modelData
                            width: 24
                            height: 24
                            channelType: modelData
                        }
                    }
                }

                Row {
                    spacing: 10
                    Repeater {
                        id: glyphRepeater
                        model: ["live", "settings", "download", "customer", "business", "complaint", "feedback",
                                "community", "check", "billing"]
                        SupportIcon {
                            required property string modelData
                            property int paints: 0
                            width: 32
                            height: 32
                            kind: modelData
                            onPainted: ++paints
                        }
                    }
                }

                Row {
                    spacing: 10
                    FeedbackBadge { status: "open" }
                    FeedbackBadge { status: "processing" }
                    FeedbackBadge { status: "replied" }
                    FeedbackBadge { status: "closed" }
                }
            }
        }
    }

    RigTestCase {
        name: "SupportScreenshots"

        function prepare(data) {
            rig.useCatalogue(data.language)
            Tokens.dark = data.dark
            const english = data.language === "en"
            backend.set("loggedIn", true)
            backend.set("formsEnabled", true)
            backend.set("name", english ? "Mia Chen" : "陈米娅")
            backend.set("contacts", [
                {id: "customer", title: english ? "Live support" : "在线客服",
                 service_hours: english ? "Mon–Fri 9:00–18:00" : "周一至周五 9:00–18:00",
                 description: english ? "Replies within one working day." : "工作日一天内回复。",
                 channels: [
                     {type: "wechat", label: english ? "WeChat" : "微信", value: "zolte-help", url: "https://example.com/wx"},
                     {label: english ? "Email" : "邮箱", value: "help@example.com", url: "mailto:help@example.com"},
                     {label: "Telegram", value: "@zolte_support", url: "https://t.me/zolte_support"},
                     {label: english ? "Phone" : "电话", value: "400-000-0000", url: ""}]},
                {id: "business", title: "", channels: [{label: english ? "Email" : "邮箱", value: "biz@example.com"}]},
                {id: "community", title: "", qr_image: "file:///community-qr.png",
                 description: english ? "Scan to join the user group." : "扫码加入用户交流群。"}
            ])
        }

        function shoot(window, name) {
            settle(window)
            verify(rig.saveScreenshot(window, "support-" + name) !== "", "screenshot " + name)
        }

        // Fills the editor to a few characters short of a page, then types on as a person would, past the
        // first page break.
        function typeAcrossThePageBreak(editor, sentence) {
            let text = sentence
            while (editor.fit(text + sentence))
                text += sentence
            let fits = text.length
            while (editor.fit(text + sentence.substring(0, fits - text.length + 1)))
                ++fits
            const whole = text + sentence + sentence
            editor.text = whole.substring(0, fits - 6)
            const area = findChild(editor, "feedbackBodyEditor")
            // Keys go to the active window: on a real display that takes asking.
            area.Window.window.requestActivate()
            tryCompare(area.Window.window, "active", true)
            area.forceActiveFocus()
            tryCompare(area, "activeFocus", true)
            area.cursorPosition = area.text.length
            for (let i = fits - 6; i < fits + 20; ++i)
                keyClick(whole.charAt(i), Qt.NoModifier, 15)
            compare(editor.text, whole.substring(0, fits + 20), "typed in order")
        }

        function tag(data) {
            return (data.dark ? "dark" : "light") + "-" + data.language
        }

        function variants() {
            return [
                {tag: "light zh", dark: false, language: "zh-Hans"},
                {tag: "dark en", dark: true, language: "en"}
            ]
        }

        function test_flyout_data() {
            return variants()
        }

        function test_flyout(data) {
            prepare(data)
            const window = createTemporaryObject(mainComponent, root)
            tryCompare(window, "visible", true)
            guidePreferences.finish("")
            window.openSupportFlyout() // built on its first opening
            const flyout = findChild(window, "supportFlyout")
            tryCompare(flyout, "opened", true)
            shoot(window, "flyout-menu-" + tag(data))
            flyout.openContact("customer")
            shoot(window, "flyout-customer-" + tag(data))
            flyout.channelPage = 1
            backend.set("contactFeedback", data.language === "en" ? "Account copied" : "账号已复制")
            shoot(window, "flyout-customer-page2-" + tag(data))
            flyout.openContact("community")
            shoot(window, "flyout-community-" + tag(data))
            backend.set("experienceError", true)
            flyout.openContact("business")
            shoot(window, "flyout-error-" + tag(data))
        }

        function test_panel_data() {
            return variants()
        }

        function test_panel(data) {
            prepare(data)
            const english = data.language === "en"
            const host = createTemporaryObject(panelHostComponent, root)
            tryCompare(host, "visible", true)
            const panel = host.panel
            const feedback = findChild(panel, "feedbackPanel")
            panel.showForm("complaint")
            shoot(host, "panel-compose-empty-" + tag(data))
            feedback.subject.text = english ? "Camera picture stays black" : "摄像头画面一直是黑的"
            feedback.contact.text = "mia@example.com"
            // Keys type Latin-1 only: the words are English in both variants.
            typeAcrossThePageBreak(feedback.body, "The AI picture stays black after starting. ")
            shoot(host, "panel-compose-page-break-" + tag(data))
            let body = ""
            for (let i = 1; i <= 40; ++i)
                body += (english ? "Step " + i + ": the AI picture stays black after starting. "
                                 : "第 " + i + " 步：启动后 AI 画面一直是黑的。")
            feedback.body.text = body
            shoot(host, "panel-compose-" + tag(data))
            feedback.next()
            shoot(host, "panel-confirm-" + tag(data))
            feedback.submit()
            backend.set("feedbackError", english ? "The service is temporarily unavailable; try again later."
                                                 : "服务暂时不可用，请稍后重试")
            shoot(host, "panel-confirm-failed-" + tag(data))
            backend.set("feedbackError", "")
            backend.feedbackSubmitted("FB-20260301-0042")
            shoot(host, "panel-success-" + tag(data))
            panel.showHistory()
            backend.set("feedbackItems", [
                {id: "T-1", title: english ? "Camera picture stays black" : "摄像头画面一直是黑的", category: "complaint",
                 status: "replied", updated_at: "2026-03-01T10:20:30+08:00"},
                {id: "T-2", title: english ? "Invoice for March" : "三月发票", category: "business", status: "processing",
                 updated_at: "2026-02-27T08:00:00+08:00"},
                {id: "T-3", title: english ? "Crash when switching camera" : "切换摄像头时崩溃", category: "feedback",
                 status: "closed", updated_at: "2026-02-11T18:45:00+08:00"},
                {id: "T-4", title: english ? "How do I top up?" : "如何充值？", category: "customer", status: "open"}])
            backend.set("feedbackTotal", 9)
            backend.set("feedbackPage", 1)
            shoot(host, "panel-history-" + tag(data))
            feedback.open("T-1", 1)
            backend.set("feedbackDetail", {
                ticket: {title: english ? "Camera picture stays black" : "摄像头画面一直是黑的", status: "replied",
                         updated_at: "2026-03-01T10:20:30+08:00"},
                items: [{author_role: "staff", created_at: "2026-03-01T10:20:30+08:00",
                         body: english ? "Please stop AI, check the local preview and export the diagnostics."
                                       : "请先停止 AI，确认本地预览正常后导出诊断文件发给我们。"}],
                page: 2, total: 3})
            shoot(host, "panel-detail-" + tag(data))
            feedback.startFollowup()
            feedback.extra.text = english ? "Diagnostics attached as asked." : "已按要求导出诊断文件。"
            shoot(host, "panel-followup-" + tag(data))
            panel.chooseEntry("community")
            shoot(host, "panel-community-" + tag(data))
            panel.chooseEntry("customer")
            panel.contactMode = true
            shoot(host, "panel-contacts-" + tag(data))
        }

        function test_icons_data() {
            return [
                {tag: "light", dark: false, language: "zh-Hans"},
                {tag: "dark", dark: true, language: "zh-Hans"}
            ]
        }

        function test_icons(data) {
            Tokens.dark = data.dark
            const window = createTemporaryObject(iconsComponent, root)
            tryCompare(window, "visible", true)
            for (let i = 0; i < window.glyphs.count; ++i)
                tryVerify(function() { return window.glyphs.itemAt(i).paints > 0 }, 5000, "glyph " + i + " painted")
            shoot(window, "icons-" + (data.dark ? "dark" : "light"))
        }
    }
}
