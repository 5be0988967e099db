import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../controls"

// A plain-text editor for up to 2000 UTF-16 code units that shows one page at a time. The whole text is
// cut into pages that each fit the text area after every change; the page shown is edited in place and
// the caret follows the edit onto the page where it now lies. An edit that would pass the limit is
// refused as a whole.
ColumnLayout {
    id: paged

    property string text: ""
    property int page: 0
    property var pieces: []
    // Set while the editor itself writes `text` or the text area, so that neither change cuts again.
    property bool syncing: false
    property bool locked: false
    property string inputError: ""
    readonly property int limit: 2000

    // True when `s` fits one page of the text area.
    function fit(s) {
        measure.text = s
        return measure.implicitHeight <= Math.max(26, editor.height - 32)
    }

    // Cuts `text` into pages and shows one: the page holding caret offset `position`, or with -1 the
    // current page index (clamped) with the caret at its start.
    function rebuild(position) {
        if (syncing || editor.width < 30 || editor.height < 30)
            return
        syncing = true
        pieces = cut(text)
        if (position >= 0)
            page = pageAt(position)
        page = Math.min(page, pieces.length - 1)
        showPage(position)
        syncing = false
    }

    // A new size cuts the pages again. While the user edits, the caret stays at its place in the text
    // (the page row appearing at a page break shrinks the text area between two keys); otherwise the
    // page index is kept.
    function relayout() {
        if (syncing || !editor.activeFocus || pieces.length <= page) {
            rebuild(-1)
            return
        }
        rebuild(pieces[page].start + editor.cursorPosition)
    }

    function move(n) {
        page = Math.max(0, Math.min(n, pieces.length - 1))
        rebuild(-1)
    }

    function complete() {
        let joined = ""
        for (let i = 0; i < pieces.length; ++i)
            joined += pieces[i].text
        return joined === text
    }

    // The longest prefix from each offset that fits, never ending between the halves of a surrogate pair;
    // a page holds at least one code unit.
    function cut(whole) {
        const list = []
        let offset = 0
        while (offset < whole.length) {
            const size = longestFit(whole, offset)
            list.push({start: offset, end: offset + size, text: whole.substr(offset, size)})
            offset += size
        }
        if (list.length === 0)
            list.push({start: 0, end: 0, text: ""})
        return list
    }

    function longestFit(whole, offset) {
        let low = 1
        let high = whole.length - offset
        let best = 1
        while (low <= high) {
            const middle = Math.floor((low + high) / 2)
            if (fit(whole.substr(offset, middle))) {
                best = middle
                low = middle + 1
            } else {
                high = middle - 1
            }
        }
        const last = whole.charCodeAt(offset + best - 1)
        if (best > 1 && last >= 0xD800 && last <= 0xDBFF)
            best -= 1
        return best
    }

    // The page holding `position`: a caret on a boundary belongs to the later page, the very end of the
    // text to the last one.
    function pageAt(position) {
        const last = pieces.length - 1
        for (let i = 0; i < pieces.length; ++i) {
            if (position < pieces[i].end || (position === pieces[i].end && i === last))
                return i
        }
        return last
    }

    function showPage(position) {
        const piece = pieces[page]
        editor.text = piece.text
        editor.cursorPosition = position >= 0 ? Math.max(0, Math.min(position - piece.start, editor.text.length))
                                              : 0
    }

    // An edit of the page shown: the whole text with the page replaced, unless that passes the limit.
    function acceptEdit() {
        const piece = pieces.length > page ? pieces[page] : {start: 0, end: 0}
        const caret = piece.start + editor.cursorPosition
        const next = text.substring(0, piece.start) + editor.text + text.substring(piece.end)
        if (next.length > limit) {
            inputError = qsTranslate("ZolteUI", "超过2000字，本次输入未写入")
            rebuild(-1)
            return
        }
        inputError = ""
        syncing = true
        text = next
        syncing = false
        rebuild(caret)
    }

    spacing: 6

    onTextChanged: if (!syncing) rebuild(-1)
    Component.onCompleted: rebuild(-1)

    Text {
        id: measure
        visible: false
        width: Math.max(1, editor.width - 24)
        font: editor.font
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }

    TextArea {
        id: editor
        objectName: "feedbackBodyEditor"
        enabled: !paged.locked
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        clip: true
        padding: 12
        font.family: Tokens.fontFamily
        font.pixelSize: 14
        color: Tokens.text
        selectByMouse: true
        selectionColor: Tokens.brand
        selectedTextColor: Tokens.onBrand
        placeholderText: qsTranslate("ZolteUI", "填写具体情况，长内容会自动分成可编辑页")
        placeholderTextColor: Tokens.secondary
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: 110

        // The style's placeholder keeps to one line: the hint takes the lines it needs instead.
        Component.onCompleted: {
            for (let i = 0; i < children.length; ++i) {
                if (children[i].text === placeholderText && children[i].wrapMode !== undefined)
                    children[i].wrapMode = Text.Wrap
            }
        }
        onTextChanged: if (!paged.syncing) paged.acceptEdit()
        // Tab and Shift+Tab go on to the next control and back, as everywhere in a form: the text takes
        // no tab characters, and the focus never stays caught in it.
        Keys.onPressed: function(event) {
            const backward = event.key === Qt.Key_Backtab
                             || (event.key === Qt.Key_Tab && (event.modifiers & Qt.ShiftModifier))
            if (event.key !== Qt.Key_Tab && !backward)
                return
            event.accepted = true
            editor.nextItemInFocusChain(!backward).forceActiveFocus(backward ? Qt.BacktabFocusReason
                                                                              : Qt.TabFocusReason)
        }
        onWidthChanged: paged.relayout()
        onHeightChanged: paged.relayout()

        background: Rectangle {
            radius: 10
            color: Tokens.surface
            border.width: editor.activeFocus ? 2 : 1
            border.color: editor.activeFocus ? Tokens.brand : Tokens.border
        }
    }

    RowLayout {
        Layout.fillWidth: true

        ActionButton {
            objectName: "editorPreviousPage"
            text: qsTranslate("ZolteUI", "上一页")
            quiet: true
            implicitHeight: 26
            visible: paged.pieces.length > 1
            enabled: paged.page > 0
            onClicked: paged.move(paged.page - 1)
        }

        Caption {
            objectName: "editorCounter"
            text: paged.inputError !== "" ? paged.inputError
                  : (paged.pieces.length > 1
                     ? qsTranslate("ZolteUI", "%1 / %n 页", "", paged.pieces.length).arg(paged.page + 1) + " · " : "")
                    + paged.text.length + qsTranslate("ZolteUI", " / 2000 字")
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }

        ActionButton {
            objectName: "editorNextPage"
            text: qsTranslate("ZolteUI", "下一页")
            quiet: true
            implicitHeight: 26
            visible: paged.pieces.length > 1
            enabled: paged.page + 1 < paged.pieces.length
            onClicked: paged.move(paged.page + 1)
        }
    }
}
