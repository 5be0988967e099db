import QtQuick
import QtTest
import Zolte
import ZolteTest

// The notice ticker: rotation of fitting titles, the slide of a long one, pausing, restarts and its two
// signals. Timers are fired by their object names instead of waiting for them.
Item {
    id: root
    width: 800
    height: 200

    Component {
        id: tickerComponent
        NoticeTicker {
            x: 20
            y: 20
            width: 420
            height: 30
        }
    }

    SignalSpy { id: openedSpy; signalName: "opened" }
    SignalSpy { id: closedSpy; signalName: "closed" }

    RigTestCase {
        name: "NoticeTicker"

        function make(items) {
            const ticker = createTemporaryObject(tickerComponent, root, {items: items})
            verify(ticker)
            openedSpy.target = ticker
            closedSpy.target = ticker
            openedSpy.clear()
            closedSpy.clear()
            return ticker
        }

        function part(ticker, name) {
            const found = findChild(ticker, name)
            verify(found, name)
            return found
        }

        // Makes the shown title exactly `overflow` pixels wider than the viewport.
        function overflowBy(ticker, overflow) {
            settle(ticker)
            const message = part(ticker, "message")
            message.width = part(ticker, "viewport").width + overflow
        }

        function notices(count) {
            const list = []
            for (let i = 0; i < count; ++i)
                list.push({id: "n" + i, title: "Notice " + i})
            return list
        }

        function test_one_fitting_notice_stays() {
            const ticker = make(notices(1))
            settle(ticker)
            compare(part(ticker, "message").text, "Notice 0")
            verify(!part(ticker, "rotate").running)
            part(ticker, "delay").triggered()
            verify(!part(ticker, "slide").running, "no slide for a title that fits")
        }

        function test_two_fitting_notices_alternate() {
            const ticker = make(notices(2))
            settle(ticker)
            const rotate = part(ticker, "rotate")
            verify(rotate.running)
            compare(rotate.interval, 14000)
            rotate.triggered()
            compare(ticker.current, 1)
            compare(part(ticker, "message").text, "Notice 1")
            verify(part(ticker, "delay").running, "the slide check starts again")
            rotate.triggered()
            compare(ticker.current, 0)
        }

        function test_hover_pauses_rotation() {
            const ticker = make(notices(2))
            settle(ticker)
            const rotate = part(ticker, "rotate")
            mouseMove(ticker, 100, 15)
            tryCompare(ticker, "paused", true)
            verify(!rotate.running)
            mouseMove(root, 5, 150)
            tryCompare(ticker, "paused", false)
            verify(rotate.running, "the 14 s count starts again")
            part(ticker, "openButton").forceActiveFocus()
            verify(ticker.paused, "keyboard focus on the open button pauses too")
        }

        function test_slide_duration_data() {
            return [
                {tag: "120 px", overflow: 120, duration: 5000},
                {tag: "30 px", overflow: 30, duration: 2000},
                {tag: "49 px", overflow: 49, duration: 2041}
            ]
        }

        function test_slide_duration(data) {
            const ticker = make([{id: "long", title: "A notice title that is rather long for the title bar"}])
            overflowBy(ticker, data.overflow)
            part(ticker, "delay").triggered()
            const slide = part(ticker, "slide")
            verify(slide.running)
            compare(slide.from, 0)
            compare(slide.to, -data.overflow)
            compare(slide.duration, data.duration)
            slide.stop()
        }

        function test_single_long_notice_loops() {
            const ticker = make([{id: "long", title: "A notice title that is rather long for the title bar"}])
            overflowBy(ticker, 30)
            part(ticker, "delay").triggered()
            const message = part(ticker, "message")
            const slide = part(ticker, "slide")
            slide.complete()
            compare(message.x, -30)
            verify(part(ticker, "delayBack").running)
            part(ticker, "delayBack").triggered()
            compare(ticker.current, 0)
            compare(message.x, 0)
            verify(part(ticker, "delay").running)
        }

        function test_long_notice_advances_after_its_slide() {
            const list = [{id: "a", title: "A notice title that is rather long for the title bar"}, {id: "b", title: "B"}]
            const ticker = make(list)
            overflowBy(ticker, 30)
            verify(!part(ticker, "rotate").running, "a title that does not fit is not rotated away")
            part(ticker, "delay").triggered()
            part(ticker, "slide").complete()
            verify(part(ticker, "delayBack").running)
            part(ticker, "delayBack").triggered()
            compare(ticker.current, 1)
        }

        function test_pause_holds_the_slide() {
            const ticker = make([{id: "long", title: "A notice title that is rather long for the title bar"}])
            overflowBy(ticker, 120)
            part(ticker, "delay").triggered()
            const slide = part(ticker, "slide")
            part(ticker, "openButton").forceActiveFocus()
            verify(slide.paused)
            const x = part(ticker, "message").x
            wait(100)
            compare(part(ticker, "message").x, x)
            root.forceActiveFocus()
            verify(!slide.paused)
            verify(slide.running)
            slide.stop()
        }

        function test_items_change_data() {
            return [
                {tag: "shrinks below the shown one", from: 5, at: 3, to: 2, current: 0},
                {tag: "same length", from: 3, at: 2, to: 3, current: 2},
                {tag: "emptied", from: 3, at: 1, to: 0, current: 0}
            ]
        }

        function test_items_change(data) {
            const ticker = make(notices(data.from))
            ticker.current = data.at
            part(ticker, "message").x = -10
            ticker.items = notices(data.to)
            compare(ticker.current, data.current)
            compare(part(ticker, "message").x, 0, "the slide cycle starts again")
            verify(part(ticker, "delay").running)
        }

        function test_width_change_restarts() {
            const ticker = make(notices(1))
            settle(ticker)
            part(ticker, "delay").stop()
            part(ticker, "message").x = -10
            ticker.width = 300
            compare(part(ticker, "message").x, 0)
            verify(part(ticker, "delay").running)
        }

        function test_markup_title_is_text() {
            const ticker = make([{id: "m", title: "<b>x</b><img src=\"https://127.0.0.1/x\">"}])
            const message = part(ticker, "message")
            compare(message.text, "<b>x</b><img src=\"https://127.0.0.1/x\">")
            compare(message.textFormat, Text.PlainText)
            compare(part(ticker, "openButton").Accessible.name, "查看公告：<b>x</b><img src=\"https://127.0.0.1/x\">")
        }

        function test_opened_data() {
            return [
                {tag: "text id", items: [{id: "n7", title: "T"}], id: "n7"},
                {tag: "number id", items: [{id: 42, title: "T"}], id: "42"},
                {tag: "no id", items: [{title: "T"}], id: ""}
            ]
        }

        function test_opened(data) {
            const ticker = make(data.items)
            settle(ticker)
            mouseClick(part(ticker, "openButton"))
            compare(openedSpy.count, 1)
            compare(openedSpy.signalArguments[0][0], data.id)
        }

        function test_close_button() {
            const ticker = make(notices(1))
            settle(ticker)
            const close = part(ticker, "tickerClose")
            compare(close.Accessible.name, "本次登录隐藏公告")
            compare([close.width, close.height], [24, 22], "its focus ring as high as the bar")
            mouseClick(close)
            compare(closedSpy.count, 1)
            compare(openedSpy.count, 0)
        }

        function test_colours_data() {
            return [
                {tag: "light", dark: false, bar: "#fff2dd", title: "#bd671f"},
                {tag: "dark", dark: true, bar: "#3a3026", title: "#f4bc74"}
            ]
        }

        function test_colours(data) {
            const ticker = make(notices(1))
            Tokens.dark = data.dark
            compare(String(ticker.color), data.bar)
            compare(String(part(ticker, "message").color), data.title)
            compare(part(ticker, "message").font.pixelSize, 12)
        }
    }
}
