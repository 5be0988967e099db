import QtQuick
import QtQuick.Layouts
import "../controls"

// Below the creation settings, never a scroll away: the controller's reference problem with a warning sign, or, when there is
// none and room enough, how to replace an image.
ColumnLayout {
    id: hints

    required property var page
    readonly property string errorText: page.s.referenceError ? String(page.s.referenceError) : ""
    readonly property bool replaceHintShown: !page.compact && errorText === ""

    // Hidden with its lines: a layout whose last shown item is hidden keeps the height it had, which the
    // settings above would then leave empty.
    visible: errorText !== "" || replaceHintShown
    spacing: 2

    Text {
        objectName: "missingReferenceHint"
        visible: hints.errorText !== ""
        text: "⚠ " + hints.errorText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Tokens.fontFamily
        font.pixelSize: 13
        color: hints.page.s.referenceSwitchState === "unknown" ? Tokens.warning : Tokens.danger
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
        Layout.fillWidth: true
    }

    Caption {
        objectName: "referenceReplaceCaption"
        visible: hints.replaceHintShown
        text: qsTranslate("ZolteUI", "双击已选图片可替换 · 支持 JPG / PNG")
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        Layout.fillWidth: true
    }
}
