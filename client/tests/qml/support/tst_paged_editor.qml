import QtQuick
import QtTest
import Zolte
import ZolteTest

// The paged editor: pages that fit and join up to the whole text, the caret following an edit across
// pages, the 2000-unit limit for typing and pasting, surrogate pairs kept whole, and paging while locked.
Item {
    id: root
    width: 480
    height: 420

    Component {
        id: editorComponent
        PagedEditor {
            x: 10
            y: 10
            width: 300
            height: 200
        }
    }

    // The source of real clipboard pastes.
    TextEdit {
        id: clipSource
        visible: false
    }

    RigTestCase {
        name: "PagedEditor"

        property var paged: null

        function setUp() {
            paged = createTemporaryObject(editorComponent, root)
            verify(paged)
            settle(paged)
        }

        function editor() {
            return findChild(paged, "feedbackBodyEditor")
        }

        function counter() {
            return findChild(paged, "editorCounter").text
        }

        function repeat(text, count) {
            let made = ""
            for (let i = 0; i < count; ++i)
                made += text
            return made
        }

        function paste(text) {
            clipSource.text = text
            clipSource.selectAll()
            clipSource.copy()
            editor().paste()
        }

        // Pieces join without gap from 0 to the end, each fits and takes as much as fits, and no piece
        // ends between the halves of a surrogate pair.
        function checkPieces(where) {
            const pieces = paged.pieces
            verify(pieces.length >= 1, where + ": at least one piece")
            compare(pieces[0].start, 0, where + ": starts at 0")
            compare(pieces[pieces.length - 1].end, paged.text.length, where + ": ends at the end")
            for (let i = 0; i < pieces.length; ++i) {
                const piece = pieces[i]
                compare(piece.text, paged.text.substring(piece.start, piece.end), where + ": text of piece " + i)
                if (i > 0)
                    compare(piece.start, pieces[i - 1].end, where + ": piece " + i + " follows")
                if (paged.text.length > 0)
                    verify(piece.end > piece.start, where + ": piece " + i + " is not empty")
                verify(paged.fit(piece.text) || piece.end - piece.start === 1, where + ": piece " + i + " fits")
                const last = paged.text.charCodeAt(piece.end - 1)
                verify(!(last >= 0xD800 && last <= 0xDBFF), where + ": piece " + i + " keeps its pair whole")
                if (i + 1 < pieces.length) {
                    const longer = paged.text.substring(piece.start, piece.end + 1)
                    const pairCut = last >= 0xD800 && last <= 0xDBFF
                    verify(!paged.fit(longer) || paged.text.charCodeAt(piece.end) >= 0xDC00 || pairCut,
                           where + ": piece " + i + " takes all that fits")
                }
            }
            verify(paged.complete(), where + ": complete")
            verify(paged.page >= 0 && paged.page < pieces.length, where + ": page in range")
        }

        function test_empty_text() {
            compare(paged.pieces.length, 1)
            compare(paged.pieces[0].start, 0)
            compare(paged.pieces[0].end, 0)
            compare(paged.pieces[0].text, "")
            compare(findChild(paged, "editorPreviousPage").visible, false)
            compare(findChild(paged, "editorNextPage").visible, false)
            compare(counter(), "0 / 2000 字")
            compare(editor().placeholderText, "填写具体情况，长内容会自动分成可编辑页")
        }

        function test_cut_data() {
            return [
                {tag: "words", text: repeat("The quick brown fox jumps over the lazy dog. ", 40)},
                {tag: "Chinese without spaces", text: repeat("这是一段没有空格的中文说明文字", 60)},
                {tag: "astral characters", text: repeat("😀𝄞字", 300)},
                {tag: "one long word", text: repeat("x", 1900)},
                {tag: "line breaks", text: repeat("line\n", 200)},
                {tag: "one page", text: "Fifty-six characters of text on one page, no more, no!!!"}
            ]
        }

        function test_cut(data) {
            paged.text = data.text
            checkPieces(data.tag)
            if (paged.pieces.length > 1) {
                compare(counter(), "1 / " + paged.pieces.length + " 页 · " + data.text.length + " / 2000 字")
                verify(findChild(paged, "editorNextPage").visible)
            } else {
                compare(counter(), data.text.length + " / 2000 字")
            }
            compare(editor().text, paged.pieces[0].text)
        }

        function test_caret_position_data() {
            return [
                {tag: "on a boundary: the later page", at: function(p) { return p[1].start }, page: 1, caret: 0},
                {tag: "inside the first page", at: function(p) { return 3 }, page: 0, caret: 3},
                {tag: "the very end: the last page", at: function(p) { return p[p.length - 1].end },
                 page: -1, caret: -1}
            ]
        }

        function test_caret_position(data) {
            paged.text = repeat("这是一段没有空格的中文说明文字", 60)
            verify(paged.pieces.length > 2)
            const position = data.at(paged.pieces)
            paged.rebuild(position)
            const last = paged.pieces.length - 1
            compare(paged.page, data.page < 0 ? last : data.page)
            compare(editor().cursorPosition, data.caret < 0 ? paged.pieces[last].text.length : data.caret)
        }

        // The page that holds a caret offset: a boundary belongs to the later page.
        function pageHolding(position) {
            const pieces = paged.pieces
            for (let i = 0; i < pieces.length; ++i) {
                if (position < pieces[i].end || (position === pieces[i].end && i === pieces.length - 1))
                    return i
            }
            return pieces.length - 1
        }

        function test_typing_at_the_end_of_a_full_page_data() {
            return [
                {tag: "a key", type: function(e) { keyClick(Qt.Key_A) }, typed: "a"},
                {tag: "a wide character", type: function(e) { e.insert(e.cursorPosition, "字") }, typed: "字",
                 page: 1, caret: 1}
            ]
        }

        function test_typing_at_the_end_of_a_full_page(data) {
            paged.text = repeat("这是一段没有空格的中文说明文字", 60)
            const end = paged.pieces[0].end
            editor().forceActiveFocus()
            editor().cursorPosition = editor().text.length
            data.type(editor())
            compare(paged.text.charAt(end), data.typed)
            compare(paged.text.length, 901)
            checkPieces("after typing")
            compare(paged.page, pageHolding(end + 1), "the page that now holds the caret")
            const piece = paged.pieces[paged.page]
            compare(piece.start + editor().cursorPosition, end + 1, "the caret is after the new character")
            compare(editor().text, piece.text)
            if (data.page !== undefined) {
                compare(paged.page, data.page, "continues on the next page")
                compare(editor().cursorPosition, data.caret)
            }
        }

        // At the first page break the page row appears and the text area shrinks between two keys: the
        // keys typed after it must still follow the earlier ones.
        function test_typing_across_the_first_page_break_data() {
            return [
                {tag: "words", text: repeat("the quick brown fox jumps over the lazy dog ", 20)},
                {tag: "one long word", text: repeat("x", 900)}
            ]
        }

        function test_typing_across_the_first_page_break(data) {
            let fits = 1
            while (fits < data.text.length && paged.fit(data.text.substring(0, fits + 1)))
                ++fits
            verify(fits < data.text.length, "the text is longer than a page")
            const start = data.text.substring(0, fits - 8)
            const typed = data.text.substring(fits - 8, fits + 24)
            paged.text = start
            compare(paged.pieces.length, 1)
            const before = editor().height
            editor().forceActiveFocus()
            editor().cursorPosition = editor().text.length
            for (let i = 0; i < typed.length; ++i)
                keyClick(typed.charAt(i), Qt.NoModifier, 15) // a person's pace: the layout settles
            verify(paged.pieces.length > 1, "the text went onto a second page")
            verify(editor().height < before, "the page row took its place")
            compare(paged.text, start + typed)
            const piece = paged.pieces[paged.page]
            compare(piece.start + editor().cursorPosition, paged.text.length, "the caret is after the last key")
        }

        function test_typing_changes_the_owner_text() {
            const spy = createTemporaryObject(signalSpyComponent, root, {target: paged, signalName: "textChanged"})
            editor().forceActiveFocus()
            keyClick(Qt.Key_H)
            keyClick(Qt.Key_I)
            compare(paged.text, "hi")
            compare(spy.count, 2)
            compare(counter(), "2 / 2000 字")
        }

        function test_paste_at_the_limit_data() {
            return [
                {tag: "up to 2000 accepted", paste: "0123456789", accepted: true},
                {tag: "one unit beyond refused", paste: "0123456789a", accepted: false},
                {tag: "an astral character beyond refused", paste: "012345678😀", accepted: false},
                {tag: "astral characters within accepted", paste: "01234😀😀", accepted: true}
            ]
        }

        function test_paste_at_the_limit(data) {
            const stored = repeat("abcdefghij", 199)
            paged.text = stored
            paged.move(paged.pieces.length - 1)
            editor().forceActiveFocus()
            editor().cursorPosition = editor().text.length
            paste(data.paste)
            if (data.accepted) {
                compare(paged.text, stored + data.paste)
                compare(paged.inputError, "")
                verify(counter().endsWith(paged.text.length + " / 2000 字"))
            } else {
                compare(paged.text, stored, "nothing written")
                compare(paged.inputError, "超过2000字，本次输入未写入")
                compare(counter(), "超过2000字，本次输入未写入")
                compare(editor().text, paged.pieces[paged.page].text, "the stored page is shown again")
                compare(editor().cursorPosition, 0)
            }
            checkPieces(data.tag)
        }

        function test_refusal_message_stays_until_an_accepted_edit() {
            paged.text = repeat("abcdefghij", 200)
            editor().forceActiveFocus()
            keyClick(Qt.Key_Z)
            compare(paged.inputError, "超过2000字，本次输入未写入")
            compare(paged.text.length, 2000)
            paged.move(1)
            paged.text = repeat("abcdefghij", 150)
            compare(paged.inputError, "超过2000字，本次输入未写入", "paging and owner writes keep it")
            editor().forceActiveFocus()
            keyClick(Qt.Key_Z)
            compare(paged.inputError, "")
            compare(paged.text.length, 1501)
            verify(counter().endsWith("1501 / 2000 字"))
        }

        function test_pasting_astral_characters_in_the_middle() {
            paged.text = repeat("这是一段没有空格的中文说明文字", 40)
            paged.move(1)
            editor().forceActiveFocus()
            editor().cursorPosition = 2
            paste(repeat("😀𝄞", 60))
            compare(paged.text.length, 600 + 240)
            checkPieces("after the paste")
            const piece = paged.pieces[paged.page]
            compare(piece.start + editor().cursorPosition, paged.pieces[1].start + 2 + 240)
        }

        function test_locked_editor_still_pages() {
            paged.text = repeat("这是一段没有空格的中文说明文字", 60)
            paged.locked = true
            settle(paged)
            compare(editor().enabled, false)
            const next = findChild(paged, "editorNextPage")
            mouseClick(next)
            compare(paged.page, 1)
            compare(editor().text, paged.pieces[1].text)
            mouseClick(findChild(paged, "editorPreviousPage"))
            compare(paged.page, 0)
            editor().forceActiveFocus()
            keyClick(Qt.Key_Q)
            compare(paged.text, repeat("这是一段没有空格的中文说明文字", 60), "nothing typed")
        }

        function test_page_buttons_at_the_ends() {
            paged.text = repeat("这是一段没有空格的中文说明文字", 60)
            settle(paged)
            const previous = findChild(paged, "editorPreviousPage")
            const next = findChild(paged, "editorNextPage")
            compare(previous.enabled, false)
            verify(next.enabled)
            paged.move(100)
            compare(paged.page, paged.pieces.length - 1, "clamped to the last page")
            compare(next.enabled, false)
            verify(previous.enabled)
            paged.move(-3)
            compare(paged.page, 0)
        }

        function test_owner_text_keeps_the_page_index_data() {
            return [
                {tag: "enough pages", count: 60, expect: 3},
                {tag: "fewer pages", count: 12, expect: -1}
            ]
        }

        function test_owner_text_keeps_the_page_index(data) {
            paged.text = repeat("这是一段没有空格的中文说明文字", 80)
            paged.move(3)
            compare(paged.page, 3)
            paged.text = repeat("另一段没有空格的说明文字啊", data.count)
            compare(paged.page, data.expect < 0 ? paged.pieces.length - 1 : data.expect)
            compare(editor().cursorPosition, 0)
            compare(editor().text, paged.pieces[paged.page].text)
        }

        function test_taller_editor_merges_pages() {
            paged.text = repeat("这是一段没有空格的中文说明文字", 60)
            const before = paged.pieces.length
            paged.move(before - 1)
            paged.height = 380
            settle(paged)
            verify(paged.pieces.length < before, "fewer pages")
            compare(paged.page, paged.pieces.length - 1, "the old index is gone: the last page")
            checkPieces("taller")
        }

        function test_no_cut_while_too_small() {
            paged.text = "short"
            paged.width = 20
            settle(paged)
            paged.text = repeat("这是一段没有空格的中文说明文字", 60)
            compare(paged.pieces.length, 1, "nothing cut while too narrow")
            compare(paged.pieces[0].text, "short")
            paged.width = 300
            settle(paged)
            checkPieces("after growing")
        }
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }
}
