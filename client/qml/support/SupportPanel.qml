import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"
import "../controls/wholeLines.js" as WholeLines
import "../controls/buttonKeys.js" as ButtonKeys
import "contacts.js" as Contacts

// The support centre of the support dialog: the five categories and "my feedback" on the left, and on
// the right the feedback panel of the chosen category or its contact details. It lives as long as the
// window, so its category, mode and every draft survive closing the dialog.
RowLayout {
    id: support

    property var s: backend.view
    property string category: "customer"
    property bool contactMode: false
    readonly property var entries: [
        {id: "customer", name: qsTranslate("ZolteUI", "客服咨询")},
        {id: "business", name: qsTranslate("ZolteUI", "商务合作")},
        {id: "complaint", name: qsTranslate("ZolteUI", "投诉建议")},
        {id: "feedback", name: qsTranslate("ZolteUI", "产品反馈")},
        {id: "community", name: qsTranslate("ZolteUI", "关注我们")}
    ]
    readonly property bool writing: feedback.screen === "compose" || feedback.screen === "confirm"
    readonly property alias feedbackPanel: feedback

    function showForm(value) {
        category = value
        contactMode = false
        feedback.loadDraft()
    }

    function showHistory() {
        contactMode = false
        feedback.history()
    }

    function chooseEntry(id) {
        category = id
        contactMode = id === "community"
        if (!contactMode)
            feedback.loadDraft()
    }

    function isChosen(id) {
        return id === category && (contactMode || writing)
    }

    objectName: "supportPanel"
    spacing: 16

    Rectangle {
        // 140 wide, or wider where the feedback button's label (a single word in some languages) needs it.
        readonly property real sideWidth: Math.max(140, Math.ceil(feedbackLabelMetrics.advanceWidth)
                                                        + myFeedbackButton.leftPadding + myFeedbackButton.rightPadding
                                                        + 2 + 12)

        radius: 14
        color: Tokens.raised
        Layout.minimumWidth: sideWidth
        Layout.preferredWidth: sideWidth
        Layout.maximumWidth: sideWidth
        Layout.fillHeight: true

        TextMetrics {
            id: feedbackLabelMetrics
            font: myFeedbackButton.font
            text: myFeedbackButton.text
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 6
            spacing: 6

            Caption {
                text: qsTranslate("ZolteUI", "服务中心")
                font.pixelSize: 11
                Layout.leftMargin: 10
                Layout.topMargin: 6
                Layout.bottomMargin: 6
            }

            Repeater {
                model: support.entries

                AbstractButton {
                    id: entryButton

                    required property var modelData
                    readonly property bool chosen: support.isChosen(modelData.id)

                    objectName: "supportPanel" + modelData.id.charAt(0).toUpperCase() + modelData.id.slice(1)
                    hoverEnabled: true
                    implicitHeight: Math.max(44, Math.ceil(entryLabel.implicitHeight) + 12)
                    Accessible.name: modelData.name
                    Layout.fillWidth: true
                    onClicked: support.chooseEntry(modelData.id)
                    Keys.onPressed: function(event) { ButtonKeys.pressed(entryButton, event) }
                    Keys.onReleased: function(event) { ButtonKeys.released(entryButton, event) }

                    background: Rectangle {
                        radius: 10
                        color: entryButton.chosen ? Tokens.surface : entryButton.hovered ? Tokens.soft : "transparent"

                        Rectangle {
                            visible: entryButton.chosen
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            width: 3
                            height: 18
                            radius: 2
                            color: Tokens.brand
                        }
                    }

                    FocusRing {}

                    contentItem: RowLayout {
                        spacing: 9

                        SupportIcon {
                            kind: entryButton.modelData.id
                            ink: entryButton.chosen ? Tokens.brand : Tokens.secondary
                            Layout.preferredWidth: 18
                            Layout.preferredHeight: 18
                            Layout.leftMargin: 9
                        }

                        Text {
                            id: entryLabel
                            text: WholeLines.unbroken(entryButton.modelData.name)
                            font.family: Tokens.fontFamily
                            font.pixelSize: 12
                            font.weight: entryButton.chosen ? Font.DemiBold : Font.Normal
                            color: entryButton.chosen ? Tokens.brand : Tokens.text
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                    }
                }
            }

            Item {
                Layout.fillHeight: true
            }

            ActionButton {
                id: myFeedbackButton
                objectName: "myFeedbackButton"
                text: qsTranslate("ZolteUI", "我的反馈")
                wraps: true
                selected: !support.contactMode && (feedback.screen === "history" || feedback.screen === "detail"
                                                   || feedback.screen === "success")
                Layout.fillWidth: true
                onClicked: support.showHistory()
            }
        }
    }

    Rectangle {
        color: Tokens.border
        implicitWidth: 1
        Layout.fillHeight: true
    }

    ColumnLayout {
        spacing: 8
        Layout.fillWidth: true
        Layout.fillHeight: true

        RowLayout {
            objectName: "supportTabs"
            visible: support.category !== "community" && (support.contactMode || support.writing)
            Layout.fillWidth: true

            ActionButton {
                objectName: "supportFormTab"
                text: qsTranslate("ZolteUI", "在线填写")
                quiet: true
                selected: !support.contactMode
                implicitHeight: 30
                onClicked: {
                    support.contactMode = false
                    feedback.loadDraft()
                }
            }

            ActionButton {
                objectName: "supportContactTab"
                text: qsTranslate("ZolteUI", "联系方式")
                quiet: true
                selected: support.contactMode
                implicitHeight: 30
                onClicked: {
                    support.contactMode = true
                    backend.action("refreshExperience", {})
                }
            }

            Item {
                Layout.fillWidth: true
            }
        }

        FeedbackPanel {
            id: feedback
            objectName: "feedbackPanel"
            category: support.category
            visible: !support.contactMode
            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        ContactPanel {
            objectName: "supportContactPanel"
            visible: support.contactMode
            detailOnly: true
            contacts: Contacts.recordsWithId(support.s.contacts, support.category)
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
