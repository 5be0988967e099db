import QtQuick
import QtTest
import Zolte
import ZolteTest

// The paged document: its counter and page buttons over the native document view, a new text from the
// first page, a larger area keeping the page while it exists, and the text colour of the theme.
Item {
    id: root
    width: 480
    height: 520

    Component {
        id: documentComponent
        PagedDocument {
            x: 10
            y: 10
            width: 320
            height: 220
        }
    }

    RigTestCase {
        name: "PagedDocument"

        property var document: null
        readonly property string longText: {
            let text = ""
            for (let i = 0; i < 60; ++i)
                text += "第 " + i + " 条：内容会自动换行并分页显示。\n"
            return text
        }

        function setUp() {
            document = createTemporaryObject(documentComponent, root)
            verify(document)
            settle(document)
        }

        function caption() {
            return findChild(document, "documentPageCaption").text
        }

        function previous() {
            return findChild(document, "documentPreviousPage")
        }

        function next() {
            return findChild(document, "documentNextPage")
        }

        function test_empty_text() {
            document.text = ""
            compare(caption(), "1 / 1")
            compare(previous().enabled, false)
            compare(next().enabled, false)
            compare(previous().text, "上一页")
            compare(next().text, "下一页")
        }

        function test_turning_pages() {
            document.text = longText
            const pages = document.view.pages
            verify(pages > 2)
            compare(caption(), "1 / " + pages)
            compare(previous().enabled, false)
            mouseClick(next())
            compare(document.view.page, 1)
            compare(caption(), "2 / " + pages)
            verify(previous().enabled)
            for (let i = 1; i < pages - 1; ++i)
                mouseClick(next())
            compare(document.view.page, pages - 1)
            compare(next().enabled, false, "no page after the last")
            mouseClick(previous())
            compare(document.view.page, pages - 2)
        }

        function test_new_text_starts_on_the_first_page() {
            document.text = longText
            document.view.page = 2
            document.text = longText + "另一条"
            compare(document.view.page, 0)
            compare(caption(), "1 / " + document.view.pages)
        }

        function test_larger_area_keeps_an_existing_page_data() {
            return [
                {tag: "page still exists", page: 1, height: 300, expect: 1},
                {tag: "page gone: the last one", page: -1, height: 480, expect: -1}
            ]
        }

        function test_larger_area_keeps_an_existing_page(data) {
            document.text = longText
            document.view.page = data.page < 0 ? document.view.pages - 1 : data.page
            const before = document.view.pages
            document.height = data.height
            settle(document)
            verify(document.view.pages < before, "fewer pages")
            compare(document.view.page, data.expect < 0 ? document.view.pages - 1 : data.expect)
            compare(caption(), (document.view.page + 1) + " / " + document.view.pages)
        }

        function test_text_colour_follows_the_theme() {
            compare(String(document.view.textColor), String(Tokens.text))
            Tokens.dark = true
            compare(String(document.view.textColor), "#f3f2f7")
        }
    }
}
