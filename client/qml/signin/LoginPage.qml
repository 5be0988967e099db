import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"
import "googleButtonArtwork.js" as GoogleArtwork

// Sign-in, registration and password recovery with e-mail, and Google sign-in in the system browser.
// The page holds no account state: it shows the controller's view and sends actions. It keeps only what
// belongs to the screen: the mode, the typed texts, an error of its own and the clock of the code
// countdown. The main window creates it once, so all of that survives a sign-in and a later sign-out.
Item {
    id: page

    property bool compact: false
    // 0 sign-in, 1 registration, 2 password recovery.
    property int mode: 0
    readonly property var s: backend.view
    readonly property bool resetting: mode === 2 && !!s.recoverySent
    property string localError: ""
    property bool autofilledPassword: false
    readonly property int minimumPasswordLength: {
        const policy = s.authPolicy
        const value = Number(policy ? policy.minimumPasswordLength : undefined)
        return isNaN(value) ? 8 : Math.max(8, value)
    }
    readonly property string passwordRequirement:
        qsTranslate("ZolteUI", "至少 %n 位，包含大写字母、小写字母和数字", "", minimumPasswordLength)
    property real codeNow: Date.now()
    readonly property int codeRetrySeconds:
        Math.max(0, Math.ceil(((Number(s.registrationResendAt) || 0) - codeNow) / 1000))
    readonly property bool googleEnabled: !!(s.authPolicy && s.authPolicy.googleEnabled)
    readonly property bool googleActive: !!s.googlePending || !!s.googleNeedsTerms
    readonly property string googleButtonLight: GoogleArtwork.light
    readonly property string googleButtonDark: GoogleArtwork.dark

    // Forgets the page's own error and the controller's sign-in feedback.
    function clearError() {
        localError = ""
        backend.action("clearAuthFeedback", {})
    }

    // Stores the two remember choices at once; they reach the stored sign-in with the next sign-in.
    function saveChoices() {
        if (!loginPreferences.setPolicy(form.rememberAccountBox.checked, form.rememberPasswordBox.checked))
            localError = qsTranslate("ZolteUI", "本机保存设置失败，请重试。")
    }

    function textOf(value) {
        return value === undefined || value === null ? "" : String(value)
    }

    function restoreChoices() {
        const stored = loginPreferences.restore() || {}
        form.rememberAccountBox.checked = !!stored.rememberAccount
        form.rememberPasswordBox.checked = !!stored.rememberPassword
        form.identifierField.text = textOf(stored.identifier)
        form.passwordField.text = textOf(stored.password)
        autofilledPassword = form.passwordField.text !== ""
        localError = textOf(stored.storageWarning)
    }

    function untickGoogleTerms() {
        if (googleTermsLoader.item)
            googleTermsLoader.item.untick()
    }

    // The Google button: a flow starts with no typed secret and the consent unticked.
    function startGoogle() {
        localError = ""
        untickGoogleTerms()
        form.clearForGoogle()
        backend.action("googleLogin", {})
    }

    objectName: "loginPage"

    Component.onCompleted: restoreChoices()
    onModeChanged: {
        clearError()
        backend.action("authModeChanged", {mode: mode})
        form.clearSecrets()
        autofilledPassword = false
        form.maskAll()
    }
    onGoogleActiveChanged: if (!googleActive) untickGoogleTerms()

    Connections {
        target: backend
        function onChanged() {
            if (page.s.busy)
                form.maskAll()
        }
        function onAuthenticated() {
            form.clearSecrets()
        }
    }

    Timer {
        objectName: "codeClock"
        interval: 500
        repeat: true
        running: page.visible
        onTriggered: page.codeNow = Date.now()
    }

    RowLayout {
        id: outerRow

        anchors.centerIn: parent
        width: Math.min(page.width - (page.compact ? 48 : 64), 1080)
        height: Math.min(page.height - (page.compact ? 32 : 56), 650)
        spacing: page.compact ? 24 : 32

        LoginBrandPanel {
            compact: page.compact
            Layout.fillHeight: true
            Layout.minimumWidth: page.compact ? 260 : 320
            Layout.preferredWidth: page.compact ? 260 : outerRow.width * 0.4
            Layout.maximumWidth: page.compact ? 260 : 432
        }

        // Scrolls where the form is higher than the row, each line it shows whole.
        WholeLinesView {
            id: formScroll

            objectName: "authFormScroll"
            body: formSide
            // The row gives the view its size; a size from the content would feed back into the content.
            implicitWidth: 0
            implicitHeight: 0
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                id: formSide

                height: Math.max(implicitHeight, formScroll.height)
                spacing: page.compact ? 8 : 14

                Item {
                    Layout.fillHeight: true
                    Layout.maximumHeight: page.compact ? 8 : 24
                }

                ColumnLayout {
                    id: formColumn

                    spacing: page.compact || page.mode !== 0 ? 7 : 12
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 392
                    Layout.maximumWidth: 392
                    Layout.minimumWidth: Math.min(392, formSide.width)

                    LoginTitle {
                        page: page
                        Layout.fillWidth: true
                        Layout.bottomMargin: page.compact ? 8 : 20
                    }

                    LoginForm {
                        id: form
                        page: page
                        visible: !page.googleActive
                        Layout.fillWidth: true
                    }

                    // The steps of a Google sign-in are built when a flow first reaches them.
                    KeptLoader {
                        wanted: visible
                        visible: !!page.s.googlePending && !page.s.googleNeedsTerms
                        Layout.fillWidth: true
                        sourceComponent: Component {
                            GoogleWaitingPanel {}
                        }
                    }

                    KeptLoader {
                        id: googleTermsLoader
                        wanted: visible
                        visible: !!page.s.googleNeedsTerms
                        Layout.fillWidth: true
                        sourceComponent: Component {
                            GoogleTermsPanel {
                                s: page.s
                            }
                        }
                    }

                    // Built once the service offers Google sign-in: until then neither the button nor its
                    // artwork costs anything.
                    KeptLoader {
                        id: googleOptionLoader

                        // Inside the option, its own `page` would hide the page's id.
                        readonly property Item loginPage: page

                        wanted: visible
                        visible: page.googleEnabled && !page.googleActive && page.mode === 0
                        Layout.fillWidth: true
                        sourceComponent: Component {
                            GoogleLoginOption {
                                page: googleOptionLoader.loginPage
                            }
                        }
                    }

                    ActionButton {
                        objectName: "authModeSwitch"
                        visible: !page.googleActive
                        enabled: !page.s.busy
                        quiet: true
                        text: page.mode === 0 ? qsTranslate("ZolteUI", "还没有账号？立即注册")
                                              : qsTranslate("ZolteUI", "返回登录")
                        Layout.fillWidth: true
                        Layout.preferredHeight: 32
                        onClicked: page.mode = page.mode === 0 ? 1 : 0
                    }

                    Text {
                        id: localStatus

                        readonly property bool isError: page.localError !== "" || page.textOf(page.s.authError) !== ""

                        objectName: "authFeedback"
                        text: {
                            const candidates = [page.localError, page.textOf(page.s.authError),
                                                page.googleActive ? "" : page.textOf(page.s.authInfo),
                                                page.mode === 1 && !page.googleActive
                                                    ? page.textOf(page.s.promotionInfo) : ""]
                            return candidates.find(function(value) { return value !== "" }) || ""
                        }
                        // Controller and service messages are shown as they are, never as markup.
                        textFormat: Text.PlainText
                        color: isError ? Tokens.danger : Tokens.secondary
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.captionSize
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        Layout.fillWidth: true
                        Layout.minimumHeight: 32
                    }
                }

                Item {
                    Layout.fillHeight: true
                }

                LoginFooter {
                    compact: page.compact
                    legalVisible: page.mode !== 1 && !page.s.googleNeedsTerms
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: 392
                }
            }
        }
    }
}
