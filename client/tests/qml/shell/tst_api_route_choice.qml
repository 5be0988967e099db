import QtQuick
import QtTest
import Zolte
import ZolteTest

// The title bar's route selector against the controller's view: the shown route, the switch request,
// the locks and their hints.
Item {
    id: root
    width: 800
    height: 600

    Component {
        id: routeComponent
        ApiRouteChoice {
            objectName: "route"
            x: 400
            y: 20
            stateView: backend.view
        }
    }

    Component {
        id: otherChoiceComponent
        Choice {
            objectName: "other"
            x: 20
            y: 300
            options: ["a", "b"]
        }
    }

    RigTestCase {
        name: "ApiRouteChoice"

        function make(properties) {
            const made = createTemporaryObject(routeComponent, root, properties || {})
            verify(made)
            return made
        }

        function control(route) {
            return findChild(route, "routeControl")
        }

        function test_shown_route_data() {
            return [
                {tag: "2", route: 2, text: "海外线路", index: 1},
                {tag: "text 2", route: "2", text: "海外线路", index: 1},
                {tag: "1", route: 1, text: "线路一", index: 0},
                {tag: "3", route: 3, text: "线路一", index: 0},
                {tag: "missing", route: undefined, text: "线路一", index: 0}
            ]
        }

        function test_shown_route(data) {
            backend.set("apiRoute", data.route)
            const route = make()
            compare(control(route).text, data.text)
            compare(control(route).currentIndex, data.index)
            compare(control(route).Accessible.name, "线路选择 · " + data.text)
            mouseClick(control(route))
            const popup = findChild(route, "routeControlPopup")
            tryCompare(popup, "opened", true)
            verify(findChild(popup.contentItem, "routeControlOption" + data.index).selected, "the check mark row")
            popup.close()
        }

        function test_pick_data() {
            return [
                {tag: "other route", route: 1, pick: 1, sent: [{route: 2}]},
                {tag: "back to route 1", route: 2, pick: 0, sent: [{route: 1}]},
                {tag: "current route", route: 1, pick: 0, sent: []}
            ]
        }

        function test_pick(data) {
            backend.set("apiRoute", data.route)
            const route = make()
            mouseClick(control(route))
            const popup = findChild(route, "routeControlPopup")
            tryCompare(popup, "opened", true)
            mouseClick(findChild(popup.contentItem, "routeControlOption" + data.pick))
            tryCompare(popup, "visible", false)
            const sent = backend.actions.filter(function(call) { return call.name === "apiRoute" })
                                        .map(function(call) { return call.args })
            compare(sent, data.sent)
            compare(control(route).text, data.route === 2 ? "海外线路" : "线路一", "follows the controller only")
        }

        function test_checking_then_accepted() {
            const route = make()
            backend.set("apiRouteChecking", true)
            compare(control(route).text, "检查中…")
            compare(route.hint, "检查中…")
            verify(!control(route).enabled)
            backend.set("apiRoute", 2)
            backend.set("apiRouteChecking", false)
            compare(control(route).text, "海外线路")
            verify(control(route).enabled)
        }

        function test_locks_data() {
            return [
                {tag: "idle signed in", keys: {loggedIn: true}, enabled: true, hint: "线路选择"},
                {tag: "running signed in", keys: {loggedIn: true, liveState: "running"}, enabled: false,
                 hint: "请先停止 AI 并完成核账后再切换。"},
                {tag: "settling signed in", keys: {loggedIn: true, liveState: "settling"}, enabled: false,
                 hint: "请先停止 AI 并完成核账后再切换。"},
                {tag: "running left over, signed out", keys: {liveState: "running"}, enabled: true, hint: "线路选择"},
                {tag: "busy", keys: {busy: true}, enabled: false, hint: "当前操作完成后可切换线路。"},
                {tag: "google pending", keys: {googlePending: true}, enabled: false, hint: "当前操作完成后可切换线路。"},
                {tag: "google terms", keys: {googleNeedsTerms: true}, enabled: false, hint: "当前操作完成后可切换线路。"},
                {tag: "code sending", keys: {registrationCodeSending: true}, enabled: false,
                 hint: "当前操作完成后可切换线路。"},
                {tag: "busy and live", keys: {loggedIn: true, liveState: "connecting", busy: true}, enabled: false,
                 hint: "请先停止 AI 并完成核账后再切换。"},
                {tag: "checking wins", keys: {loggedIn: true, liveState: "running", apiRouteChecking: true},
                 enabled: false, hint: "检查中…"}
            ]
        }

        function test_locks(data) {
            for (const key in data.keys)
                backend.set(key, data.keys[key])
            const route = make()
            compare(control(route).enabled, data.enabled)
            compare(route.hint, data.hint)
            compare(control(route).Accessible.description, data.hint)
            compare(String(findChild(route, "routeControlLabel").color),
                    String(data.enabled ? Tokens.text : Tokens.secondary))
        }

        function test_tooltip_hidden_while_a_list_is_open() {
            backend.set("busy", true)
            const route = make()
            mouseMove(route, route.width / 2, route.height / 2)
            tryCompare(route, "hintShown", true)
            compare(route.hint, "当前操作完成后可切换线路。", "the lock message, also on a disabled control")
            const other = createTemporaryObject(otherChoiceComponent, root)
            other.clicked()
            tryCompare(Tokens, "activeChoicePopup", findChild(other, "otherPopup"))
            compare(route.hintShown, false)
            Tokens.closeChoiceMenus()
        }

        function test_sizes_data() {
            return [
                {tag: "normal", compact: false, width: 116},
                {tag: "compact", compact: true, width: 104}
            ]
        }

        function test_sizes(data) {
            const route = make({compact: data.compact})
            compare(route.implicitWidth, data.width)
            compare(route.implicitHeight, 36)
            mouseClick(control(route))
            const popup = findChild(route, "routeControlPopup")
            tryCompare(popup, "opened", true)
            compare(popup.width, 144)
            compare(popup.x + popup.width, route.x + route.width, "right edges aligned")
            compare(popup.y, route.y + route.height + 4)
            verify(findChild(popup.contentItem, "routeControlOption1"))
            compare(findChild(popup.contentItem, "routeControlNextPage").visible, false, "no page row")
            popup.close()
        }
    }
}
