import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"
import "../controls/buttonKeys.js" as ButtonKeys

// One announcement title at a time: notices that fit rotate every 14 s, a title too long for the bar
// slides to its end at 24 px/s and then jumps back. Knows nothing of the controller.
Rectangle {
    id: ticker

    property var items: []
    property int current: 0
    readonly property int count: items ? items.length : 0
    readonly property var item: items && current >= 0 && current < items.length ? items[current] : ({})
    readonly property bool paused: hover.hovered || openButton.activeFocus

    signal opened(string noticeId)
    signal closed()

    function restart() {
        slide.stop()
        message.x = 0
        delay.restart()
    }

    function advance() {
        current = (current + 1) % count
        restart()
    }

    function startSlide() {
        if (message.width <= viewport.width)
            return
        const overflow = message.width - viewport.width
        slide.from = 0
        slide.to = -overflow
        slide.duration = Math.floor(Math.max(2000, overflow / 24 * 1000))
        slide.start()
        if (paused)
            slide.pause()
    }

    // The height of the title and of the close button: their focus rings are whole inside the bar.
    readonly property real controlHeight: Math.max(0, height - 2 * Tokens.focusReach)

    implicitHeight: 32
    radius: 10
    clip: true
    color: Tokens.dark ? "#3A3026" : "#FFF2DD"

    onItemsChanged: {
        // `count` may not have followed the new list yet.
        if (current >= (items ? items.length : 0))
            current = 0
        restart()
    }
    onWidthChanged: restart()
    onPausedChanged: {
        if (!slide.running)
            return
        if (paused)
            slide.pause()
        else
            slide.resume()
    }

    Timer {
        id: rotate
        objectName: "rotate"
        interval: 14000
        repeat: true
        running: ticker.visible && !ticker.paused && ticker.count > 1 && message.width <= viewport.width
        onTriggered: ticker.advance()
    }

    Timer {
        id: delay
        objectName: "delay"
        interval: 1600
        onTriggered: ticker.startSlide()
    }

    NumberAnimation {
        id: slide
        objectName: "slide"
        target: message
        property: "x"
        easing.type: Easing.Linear
        onFinished: delayBack.restart()
    }

    Timer {
        id: delayBack
        objectName: "delayBack"
        interval: 1800
        onTriggered: {
            if (ticker.count > 1)
                ticker.current = (ticker.current + 1) % ticker.count
            ticker.restart()
        }
    }

    HoverHandler {
        id: hover
        objectName: "hover"
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 4
        spacing: 5

        Image {
            source: "qrc:/assets/megaphone.svg"
            sourceSize: Qt.size(22, 22)
            fillMode: Image.PreserveAspectFit
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
        }

        Image {
            source: "qrc:/assets/rocket.svg"
            sourceSize: Qt.size(20, 20)
            fillMode: Image.PreserveAspectFit
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
        }

        // The title opens its notice. Its focus ring goes round it, whole inside the bar and apart from the title.
        Button {
            id: openButton
            objectName: "openButton"
            padding: 0
            Layout.fillWidth: true
            Layout.preferredHeight: ticker.controlHeight
            Accessible.name: qsTranslate("ZolteUI", "查看公告：") + message.text
            background: Item {}
            Keys.onPressed: function(event) { ButtonKeys.pressed(openButton, event) }
            Keys.onReleased: function(event) { ButtonKeys.released(openButton, event) }
            onClicked: {
                const id = ticker.item.id
                ticker.opened(id !== undefined && id !== null ? String(id) : "")
            }

            contentItem: Item {
                id: viewport
                objectName: "viewport"
                clip: true

                Text {
                    id: message
                    objectName: "message"
                    anchors.verticalCenter: parent.verticalCenter
                    // Titles come from the service: shown as typed, never as markup.
                    textFormat: Text.PlainText
                    text: ticker.item.title !== undefined && ticker.item.title !== null ? String(ticker.item.title) : ""
                    font.family: Tokens.fontFamily
                    font.pixelSize: 12
                    color: Tokens.dark ? "#F4BC74" : "#BD671F"
                    onTextChanged: ticker.restart()
                }
            }

            FocusRing {
                innerRadius: 4
            }
        }

        ActionButton {
            objectName: "tickerClose"
            text: "×"
            quiet: true
            implicitWidth: 24
            implicitHeight: ticker.controlHeight
            padding: 0
            Accessible.name: qsTranslate("ZolteUI", "本次登录隐藏公告")
            onClicked: ticker.closed()
        }
    }
}
