import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"

// Announces a new version with its notes and download state, and starts the download or installation.
// It opens when the controller asks (`updatePrompt`) or from the title bar; every close is reported.
Popup {
    id: prompt

    required property var window
    // The help centre, closed when the prompt shows.
    property var helpCentre: null
    readonly property var s: window.s
    readonly property bool requested: !!s.updatePrompt
    readonly property bool available: !!s.updateAvailable
    property bool counted: false
    readonly property bool idle: s.liveState === "idle"

    objectName: "releaseUpdatePrompt"
    parent: Overlay.overlay
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    width: Math.min(460, window.width - 40)
    padding: 24
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onRequestedChanged: if (requested && available) open()
    onAvailableChanged: if (!available && visible) close()
    onAboutToShow: {
        if (requested)
            backend.action("updatePromptShown")
        Tokens.closeChoiceMenus()
        if (helpCentre)
            helpCentre.close()
        if (!counted) {
            counted = true
            Tokens.overlayCount += 1
        }
    }
    onClosed: {
        if (counted) {
            counted = false
            Tokens.overlayCount = Math.max(0, Tokens.overlayCount - 1)
        }
        backend.action("dismissUpdatePrompt")
    }

    background: Card {
        radius: 18
    }

    contentItem: ColumnLayout {
        spacing: 16

        Heading {
            id: title

            objectName: "promptTitle"
            text: qsTranslate("ZolteUI", "发现新版本 ") + (prompt.s.updateVersion ? String(prompt.s.updateVersion) : "")
            textFormat: Text.PlainText
            font.pixelSize: 22
            Layout.fillWidth: true
        }

        Caption {
            objectName: "promptNotes"
            text: prompt.s.updateNotes ? String(prompt.s.updateNotes) : qsTranslate("ZolteUI", "修复bug")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            Layout.fillWidth: true
        }

        Caption {
            objectName: "promptInstallNote"
            text: prompt.idle ? qsTranslate("ZolteUI", "更新会保留账户设置，原始素材文件不受影响。")
                              : qsTranslate("ZolteUI", "可先下载，AI 停止并完成核账后再安装。")
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            Layout.fillWidth: true
        }

        Caption {
            objectName: "promptStatus"
            readonly property real progress: Number(prompt.s.updateProgress) || 0
            // The status that only says a version was found says what the title says: it is not repeated.
            readonly property string status: prompt.s.updateStatus && String(prompt.s.updateStatus) !== title.text
                                             ? String(prompt.s.updateStatus) : ""
            readonly property string percent: progress > 0 && !prompt.s.updateReady ? Math.round(progress) + "%" : ""
            text: status && percent ? status + " · " + percent : status || percent
            visible: text !== ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            Layout.fillWidth: true
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight

            ActionButton {
                objectName: "promptLater"
                text: qsTranslate("ZolteUI", "稍后")
                onClicked: prompt.close()
            }

            ActionButton {
                objectName: "promptUpdateAction"
                primary: true
                text: prompt.s.updateDownloading ? qsTranslate("ZolteUI", "正在下载…")
                    : prompt.s.updateReady ? qsTranslate("ZolteUI", "安装并重启")
                    : qsTranslate("ZolteUI", "下载更新")
                enabled: !prompt.s.updateDownloading && (!prompt.s.updateReady || prompt.idle)
                onClicked: backend.action(prompt.s.updateReady ? "installUpdate" : "downloadUpdate")
            }
        }
    }
}
