import QtQuick
import QtQuick.Controls
import "../controls"

// One reference slot: a filled slot shows its image whole and a click selects it (or switches a running
// session to it); an empty slot opens the file chooser for itself; a double-click replaces the image.
// While a native file dialog is open the chooser is never asked for again.
Rectangle {
    id: slot

    required property var page
    required property int index
    readonly property var s: page.s
    readonly property var references: s.references
    readonly property string source: references && typeof references[index] === "string" ? references[index] : ""
    readonly property bool populated: source !== ""
    readonly property bool selectedSlot: index === Math.floor(Number(s.referenceIndex) || 0)
    readonly property bool currentInUse: selectedSlot && page.liveState !== "idle"
    readonly property bool hasError: !!s.referenceError && String(s.referenceError) !== ""
    readonly property alias removeHint: removeHint
    readonly property string stopMessage: qsTranslate("ZolteUI", "AI 运行时不能删除当前选中的参考图，请先停止。")

    function chooseImage() {
        if (s.nativeDialogOpen !== true)
            backend.chooseReference(index)
    }

    function activate() {
        if (!enabled)
            return
        if (populated)
            backend.action("reference", {index: index})
        else
            chooseImage()
    }

    objectName: "referenceSlot" + index
    radius: 12
    color: Tokens.raised
    border.width: selectedSlot ? 2 : 1
    border.color: hasError && selectedSlot && !populated ? Tokens.danger
                : selectedSlot ? Tokens.brand
                : Tokens.border
    enabled: !(page.tourOpen && page.liveState !== "idle") && s.busy !== true && s.referenceSwitchSubmitting !== true
    activeFocusOnTab: true
    // The focus came from a click: the ring shows only for focus a key gave, as on the other controls.
    // A slot locked while its switch goes gets the focus back afterwards: still the click's. One that
    // does not get it back lost it to a key while it was locked, and the click's focus is over.
    property bool focusFromPointer: false
    onActiveFocusChanged: if (!activeFocus && enabled) focusFromPointer = false
    onEnabledChanged: if (enabled && !activeFocus) focusFromPointer = false

    Accessible.role: Accessible.Button
    Accessible.focusable: true
    Accessible.focused: activeFocus
    Accessible.name: (populated ? qsTranslate("ZolteUI", "参考图 ") : qsTranslate("ZolteUI", "选择参考图 ")) + (index + 1)
    Accessible.description: qsTranslate("ZolteUI", "参考图完整显示；删除只影响本地参考图，不改变虚拟摄像头输出")
    Accessible.onPressAction: activate()

    // Held keys repeat: only the first press activates, every one is taken.
    Keys.onPressed: function(event) {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space)
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            activate()
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            slot.focusFromPointer = true
            slot.forceActiveFocus(Qt.MouseFocusReason)
            slot.activate()
        }
        onDoubleClicked: slot.chooseImage()
    }

    // Decoded beside the GUI thread at the tile's own size: the stored picture is up to 2048 pixels a side.
    Image {
        objectName: "referenceSlotImage" + slot.index
        anchors.fill: parent
        anchors.margins: 7
        source: slot.source
        asynchronous: true
        sourceSize: Qt.size(Math.max(1, width), Math.max(1, height))
        fillMode: Image.PreserveAspectFit
        mipmap: true
        cache: true
    }

    Column {
        id: emptyFace
        visible: !slot.populated
        anchors.centerIn: parent
        width: Math.max(0, slot.width - 12)
        spacing: 2

        // The sign keeps its 27 pixels where the tile has the room, and shrinks to what is left above
        // the number in the small tiles of a short page, so the face stays inside the tile.
        Text {
            objectName: "referenceSlotSign" + slot.index
            width: parent.width
            height: Math.max(0, Math.min(fullSign.implicitHeight,
                                         slot.height - 12 - emptyFace.spacing - slotCaption.height))
            text: "＋"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Tokens.fontFamily
            font.pixelSize: 27
            fontSizeMode: Text.VerticalFit
            minimumPixelSize: 6
            color: Tokens.secondary
        }

        Caption {
            id: slotCaption
            objectName: "referenceSlotNumber" + slot.index
            width: parent.width
            text: slot.width < 120 ? String(slot.index + 1) : qsTranslate("ZolteUI", "参考图 ") + (slot.index + 1)
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 12
        }
    }

    // The sign at its full size, measured: its line takes the height of the typeface that draws it.
    Text {
        id: fullSign
        visible: false
        text: "＋"
        font.family: Tokens.fontFamily
        font.pixelSize: 27
    }

    FocusRing {
        shown: slot.activeFocus && !slot.focusFromPointer
        innerRadius: slot.radius
    }

    Rectangle {
        objectName: "referenceSelectedBadge" + slot.index
        visible: slot.selectedSlot && slot.populated
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 6
        width: 18
        height: 18
        radius: 9
        color: Tokens.brand

        Text {
            anchors.centerIn: parent
            text: "✓"
            color: Tokens.onBrand
            font.pixelSize: 12
            font.bold: true
        }
    }

    ActionButton {
        id: removeReference
        objectName: "referenceDeleteButton" + slot.index
        visible: slot.populated
        z: 2
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 5
        width: 24
        height: 24
        implicitWidth: 24
        implicitHeight: 24
        padding: 0
        text: "×"
        font.pixelSize: 17
        enabled: !slot.currentInUse
        Accessible.name: qsTranslate("ZolteUI", "删除参考图 ") + (slot.index + 1)
        Accessible.description: slot.currentInUse ? slot.stopMessage : qsTranslate("ZolteUI", "仅删除此本地参考图")
        onClicked: backend.action("removeReference", {index: slot.index})
    }

    // While AI runs the video area's native windows lie above the scene, and an in-scene tooltip could
    // slip under them: the hint is a window of its own.
    FloatingHint {
        id: removeHint
        objectName: "referenceDeleteHint" + slot.index
        anchorItem: removeReference
        text: slot.currentInUse ? slot.stopMessage : qsTranslate("ZolteUI", "删除本地参考图")
        verticalPadding: 6
        wanted: slot.page.visible && removeReference.visible && !slot.page.modalOpen && !slot.page.tourOpen
                && slot.s.nativeDialogOpen !== true && removeHover.hovered
    }

    // A disabled button hears no hover: the hover of its area is watched beside it, so the stop message
    // still shows while the image is in use.
    Item {
        z: 3
        anchors.fill: removeReference
        visible: removeReference.visible

        HoverHandler {
            id: removeHover
        }
    }
}
