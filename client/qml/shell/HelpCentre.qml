import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"
import "../controls/wholeLines.js" as WholeLines
import "website.js" as Website

// The built-in questions and answers with search and categories. An onward step (guide, diagnostics,
// support) is only remembered in `pendingAction`; the popup closes and its owner carries the step out.
Popup {
    id: help

    required property var window
    property string category: "all"
    property string expandedQuestion: ""
    property string pendingAction: ""
    readonly property string referenceWarning: qsTranslate("ZolteUI", "请勿使用公众人物或明星头像。")
    readonly property string referenceRequirement:
        qsTranslate("ZolteUI", "请使用本人或已获授权的清晰单人参考图，不使用他人未授权肖像。")
    readonly property var categories: [{id: "all", label: qsTranslate("ZolteUI", "常用问题")},
                                       {id: "camera", label: qsTranslate("ZolteUI", "摄像头与画面")},
                                       {id: "start", label: qsTranslate("ZolteUI", "AI 连接")},
                                       {id: "billing", label: qsTranslate("ZolteUI", "积分与支付")}]
    readonly property var questions: [
        {id: "prepare", category: "start", action: "guide",
         question: qsTranslate("ZolteUI", "开始 AI 前要准备什么？"),
         answer: qsTranslate("ZolteUI", "先开启本地预览，确认画面正常。选择一张参考图，并检查账户积分。准备好后，点击「开始 AI 创作」。")},
        {id: "black-screen", category: "start", action: "diagnostics",
         question: qsTranslate("ZolteUI", "启动 AI 后黑屏或一直没有画面，怎么办？"),
         lead: qsTranslate("ZolteUI", "先点击「停止 AI 创作」或「取消连接」，避免继续产生会话消耗。请勿长时间等待或反复启动测试。"),
         answer: qsTranslate("ZolteUI", "停止后，确认本地预览有画面，并检查摄像头、网络和参考图。参考图不合适可能导致启动失败，但黑屏也可能由连接或服务异常引起，换图不保证恢复。")
                 + "\n\n"
                 + qsTranslate("ZolteUI", "请在「设置」中点击「导出诊断」，把账号 ID、问题发生时间和诊断文件交给客服；积分变动可在「账单」→「积分明细」查看。"),
         keywords: "黑屏 没有画面 无画面 AI回流 公众人物 明星 参考图 黑屏 沒有畫面 無畫面 AI回傳 公眾人物 明星 參考圖 black screen no video no picture AI output public figure celebrity reference image 黒い画面 真っ黒 映像が出ない AI 映像 公人 著名人 参考画像 검은 화면 영상이 안 나와요 화면 없음 AI 영상 공인 유명인 참조 이미지"},
        {id: "camera", category: "camera",
         question: qsTranslate("ZolteUI", "摄像头最低需要什么配置？"),
         answer: qsTranslate("ZolteUI", "建议使用 1280×720 或更高清的摄像头。若软件提示分辨率过低，请更换高清摄像头后重试。")},
        {id: "win11", category: "camera",
         question: qsTranslate("ZolteUI", "Windows 11 应该选择哪个虚拟摄像头？"),
         answer: qsTranslate("ZolteUI", "优先选择 Zolte Camera win11版。") + "\n"
                 + qsTranslate("ZolteUI", "其他系统或需要兼容时，选择原有的 Zolte 摄像头，名称保持不变。")},
        {id: "external", category: "camera",
         question: qsTranslate("ZolteUI", "为什么其他软件中的显示范围不同？"),
         answer: qsTranslate("ZolteUI", "其他软件或对方设备上的显示方式，由相应应用的采集和显示规则决定。可先检查该应用中的摄像头、画面比例和显示设置。")},
        {id: "billing", category: "billing",
         question: qsTranslate("ZolteUI", "如何充值和查询积分使用记录？"),
         answer: qsTranslate("ZolteUI", "打开「账单」即可选择套餐充值。在「支付订单」查看支付状态，在「积分明细」查询积分变动。")},
        {id: "preview", category: "billing",
         question: qsTranslate("ZolteUI", "本地预览会消耗积分吗？"),
         answer: qsTranslate("ZolteUI", "本地免费预览不消耗 AI 积分。AI 会话按 1 秒 / 积分计费，最终消耗以服务端结算账单为准。")}]
    readonly property string query: searchable(search.text.trim())
    readonly property var filteredQuestions: questions.filter(function(entry) {
        if (query === "")
            return category === "all" || category === entry.category
        return searchable(searchText(entry)).indexOf(query) >= 0
    })
    readonly property bool showReferenceWarning: query !== ""
        ? filteredQuestions.some(function(entry) { return entry.id === "black-screen" })
        : category === "all" || category === "start"

    // Both sides of a search as typed, in small letters: the joiners that keep a katakana word on one
    // line would otherwise stand between the letters of every word typed.
    function searchable(text) {
        return WholeLines.unjoined(text).toLowerCase()
    }

    function searchText(entry) {
        let text = entry.question + " " + entry.answer + " " + (entry.lead || "") + " " + (entry.keywords || "")
        if (entry.id === "black-screen")
            text += " " + referenceWarning + " " + referenceRequirement
        return text
    }

    // Keeps one shown answer open and scrolls back to the top.
    function resetResults() {
        const shown = filteredQuestions
        if (!shown.some(function(entry) { return entry.id === expandedQuestion }))
            expandedQuestion = shown.length > 0 ? shown[0].id : ""
        answers.contentY = 0
    }

    function selectCategory(id) {
        search.clear()
        category = id
        Qt.callLater(resetResults)
    }

    function openGuide() {
        pendingAction = "guide"
        close()
    }

    function openDiagnostics() {
        pendingAction = "diagnostics"
        close()
    }

    function openSupport() {
        pendingAction = "support"
        close()
    }

    objectName: "faqPopup"
    parent: window.contentItem
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(680, window.width - 40)
    height: Math.min(608, window.height - 48)
    x: (window.width - width) / 2
    y: (window.height - height) / 2
    padding: window.compact ? 20 : 24

    onFilteredQuestionsChanged: Qt.callLater(resetResults)
    onAboutToShow: {
        Tokens.closeChoiceMenus()
        pendingAction = ""
        category = "all"
        search.clear()
        expandedQuestion = questions[0].id
    }
    onOpened: search.forceActiveFocus()

    Overlay.modal: Rectangle {
        color: Tokens.dark ? "#88050912" : "#440C1730"
    }

    background: Card {
        radius: 16
    }

    contentItem: ColumnLayout {
        spacing: help.window.compact ? 10 : 12

        RowLayout {
            Layout.fillWidth: true

            Heading {
                text: qsTranslate("ZolteUI", "常见问题")
                font.pixelSize: 22
                Layout.fillWidth: true
            }

            ActionButton {
                objectName: "faqClose"
                text: "×"
                quiet: true
                padding: 0
                implicitWidth: 32
                implicitHeight: 32
                Accessible.name: qsTranslate("ZolteUI", "关闭常见问题")
                onClicked: help.close()
            }
        }

        Field {
            id: search
            objectName: "faqSearch"
            implicitHeight: 40
            placeholderText: qsTranslate("ZolteUI", "搜索问题，如摄像头、积分")
            Accessible.name: qsTranslate("ZolteUI", "搜索常见问题")
            Layout.fillWidth: true
            onTextChanged: if (text.trim() !== "") help.category = "all"
        }

        Flow {
            objectName: "faqCategories"
            spacing: 8
            Layout.fillWidth: true

            Repeater {
                model: help.categories

                ActionButton {
                    required property var modelData
                    objectName: "faqCategory_" + modelData.id
                    text: modelData.label
                    width: Math.max(92, implicitContentWidth + 24)
                    implicitHeight: 32
                    padding: 8
                    selected: help.category === modelData.id
                    onClicked: help.selectCategory(modelData.id)
                }
            }
        }

        Rectangle {
            objectName: "faqReferenceWarning"
            visible: help.showReferenceWarning
            implicitHeight: warningRow.implicitHeight + 20
            radius: 10
            color: Tokens.raised
            Layout.fillWidth: true
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTranslate("ZolteUI", "参考图提醒") + " " + help.referenceWarning + " " + help.referenceRequirement

            Rectangle {
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: 3
                radius: 1.5
                color: Tokens.warning
            }

            RowLayout {
                id: warningRow
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 10
                spacing: 8

                Text {
                    text: "!"
                    font.bold: true
                    color: Tokens.warning
                    horizontalAlignment: Text.AlignHCenter
                    Layout.preferredWidth: 16
                    Layout.alignment: Qt.AlignTop
                }

                ColumnLayout {
                    spacing: 4
                    Layout.fillWidth: true

                    Text {
                        objectName: "faqReferenceTitle"
                        text: help.referenceWarning
                        wrapMode: Text.Wrap
                        font.family: Tokens.fontFamily
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: Tokens.text
                        Layout.fillWidth: true
                    }

                    Text {
                        objectName: "faqReferenceBody"
                        text: help.referenceRequirement
                        wrapMode: Text.Wrap
                        font.family: Tokens.fontFamily
                        font.pixelSize: 13
                        color: Tokens.text
                        Layout.fillWidth: true
                    }
                }
            }
        }

        // Scrolls through the questions, each line it shows whole.
        WholeLinesView {
            id: answers
            objectName: "faqAnswers"
            body: questionList
            scrollBar.active: scrolls
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                id: questionList
                spacing: 8

                Repeater {
                    model: help.filteredQuestions

                    Card {
                        id: card

                        required property var modelData
                        required property int index
                        readonly property bool open: help.expandedQuestion === modelData.id

                        width: parent.width
                        height: entry.implicitHeight + 24
                        color: open ? Tokens.raised : Tokens.surface

                        ColumnLayout {
                            id: entry
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: 12
                            spacing: 10

                            ActionButton {
                                objectName: "faqQuestion" + card.index
                                quiet: true
                                padding: 0
                                implicitHeight: questionText.implicitHeight + 8
                                Layout.fillWidth: true
                                Accessible.name: card.modelData.question
                                Accessible.description: card.open ? qsTranslate("ZolteUI", "收起答案")
                                                                  : qsTranslate("ZolteUI", "展开答案")
                                onClicked: help.expandedQuestion = card.open ? "" : card.modelData.id

                                contentItem: RowLayout {
                                    spacing: 12

                                    Text {
                                        id: questionText
                                        text: card.modelData.question
                                        wrapMode: Text.Wrap
                                        font.family: Tokens.fontFamily
                                        font.pixelSize: 14
                                        font.weight: card.open ? Font.DemiBold : Font.Normal
                                        color: Tokens.text
                                        Layout.fillWidth: true
                                    }

                                    Caption {
                                        text: card.open ? "−" : "⌄"
                                        color: Tokens.brand
                                    }
                                }
                            }

                            Text {
                                objectName: "faqLead_" + card.modelData.id
                                visible: card.open && !!card.modelData.lead
                                text: card.modelData.lead || ""
                                wrapMode: Text.Wrap
                                font.family: Tokens.fontFamily
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                                color: Tokens.text
                                Layout.fillWidth: true
                            }

                            Text {
                                objectName: "faqAnswer_" + card.modelData.id
                                visible: card.open
                                text: card.modelData.answer
                                wrapMode: Text.Wrap
                                font.family: Tokens.fontFamily
                                font.pixelSize: 13
                                color: Tokens.text
                                Layout.fillWidth: true
                            }

                            ActionButton {
                                objectName: "faqOpenGuide"
                                visible: card.open && card.modelData.action === "guide"
                                text: qsTranslate("ZolteUI", "查看使用指引")
                                implicitHeight: 32
                                onClicked: help.openGuide()
                            }

                            ActionButton {
                                objectName: "faqExportDiagnostics"
                                visible: card.open && card.modelData.action === "diagnostics"
                                text: qsTranslate("ZolteUI", "导出诊断")
                                implicitHeight: 32
                                onClicked: help.openDiagnostics()
                            }
                        }
                    }
                }

                Caption {
                    objectName: "faqEmpty"
                    visible: help.filteredQuestions.length === 0
                    width: parent.width
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                    text: qsTranslate("ZolteUI", "没有找到相关问题，请尝试其他关键词或联系客服。")
                }
            }
        }

        Rectangle {
            implicitHeight: 1
            color: Tokens.border
            Layout.fillWidth: true
        }

        RowLayout {
            objectName: "faqFooter"
            spacing: 10
            Layout.fillWidth: true

            Caption {
                text: qsTranslate("ZolteUI", "没有找到答案？")
                color: Tokens.text
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                Layout.fillWidth: true
                Layout.minimumWidth: 0
            }

            ActionButton {
                objectName: "faqWebsite"
                text: qsTranslate("ZolteUI", "查看官网教程")
                implicitHeight: 36
                onClicked: Qt.openUrlExternally(Website.faq)
            }

            ActionButton {
                objectName: "faqContactSupport"
                primary: true
                text: qsTranslate("ZolteUI", "联系客服")
                implicitHeight: 36
                onClicked: help.openSupport()
            }
        }
    }
}
