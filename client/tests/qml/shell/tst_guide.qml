import QtQuick
import QtTest
import Zolte
import ZolteTest

// The guide overlay on a stand-in live page: the highlighted rectangle, the bands and the coach-mark's
// size, side and place; begin, finish and the auto-start once per account with the real guide
// preferences; the keyboard cycle and the clicks through the hole.
Item {
    id: root
    width: 1000
    height: 700

    // Counts clicks that the bands let through to whatever lies below the guide.
    property int clicksBelow: 0
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicksBelow += 1
    }

    Item {
        id: stubHost
        property string page: "live"
        readonly property var activeFocusItem: Window.activeFocusItem
        anchors.fill: parent

        StubWorkspace {
            id: stubWorkspace
            anchors.fill: parent
        }

        FocusTarget {
            id: outside
            objectName: "outsideFocus"
            x: 900
            y: 650
        }
    }

    Component {
        id: guideComponent
        GuideOverlay {
            anchors.fill: parent
            workspace: stubWorkspace
            host: stubHost
        }
    }

    TextMetrics {
        id: metrics
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.labelSize
    }

    RigTestCase {
        name: "GuideOverlay"

        function setUp() {
            root.clicksBelow = 0
            stubHost.page = "live"
            stubWorkspace.hasTargets = true
            stubWorkspace.camera = Qt.rect(40, 40, 200, 100)
            stubWorkspace.modes = Qt.rect(40, 160, 200, 100)
            stubWorkspace.references = Qt.rect(40, 280, 200, 100)
            stubWorkspace.start = Qt.rect(40, 400, 200, 40)
        }

        function signIn(account) {
            backend.set("loggedIn", true)
            backend.set("accountId", account)
        }

        // A guide whose auto-start has nothing to do: the account has finished it.
        function guide(step) {
            signIn("seen-account")
            guidePreferences.finish("seen-account")
            const made = createTemporaryObject(guideComponent, root)
            verify(made)
            if (step !== undefined) {
                made.begin(step)
                tryCompare(made, "visible", true)
                settle(made)
            }
            return made
        }

        function part(overlay, name) {
            const found = findChild(overlay, name)
            verify(found, name)
            return found
        }

        function advance(text) {
            metrics.text = text
            return metrics.advanceWidth
        }

        function test_target_rect_data() {
            return [
                {tag: "inside", target: Qt.rect(40, 40, 200, 100), rect: [35, 35, 210, 110]},
                {tag: "touching the top left", target: Qt.rect(0, 0, 100, 50), rect: [0, 0, 105, 55]},
                {tag: "over the bottom right", target: Qt.rect(950, 650, 100, 100), rect: [945, 645, 55, 55]},
                {tag: "outside", target: Qt.rect(1100, 800, 50, 50), rect: [1095, 795, 0, 0]}
            ]
        }

        function test_target_rect(data) {
            stubWorkspace.camera = data.target
            const overlay = guide(0)
            const t = overlay.targetRect
            compare([t.x, t.y, t.width, t.height].map(Math.round), data.rect.map(function(v) { return v }))
        }

        function test_target_follows_its_item() {
            const overlay = guide(0)
            stubWorkspace.camera = Qt.rect(100, 120, 200, 100)
            compare(overlay.targetRect, Qt.rect(95, 115, 210, 110))
            stubWorkspace.anchors.leftMargin = 10
            compare(overlay.targetRect.x, 105, "an ancestor moved")
            stubWorkspace.anchors.leftMargin = 0
            overlay.step = 2
            compare(overlay.targetRect, Qt.rect(35, 275, 210, 110))
        }

        function test_bands() {
            const overlay = guide(0)
            const t = overlay.targetRect
            const bands = {
                guideBandTop: [0, 0, 1000, t.y],
                guideBandLeft: [0, t.y, t.x, t.height],
                guideBandRight: [t.x + t.width, t.y, 1000 - t.x - t.width, t.height],
                guideBandBottom: [0, t.y + t.height, 1000, 700 - t.y - t.height]
            }
            for (const name in bands) {
                const band = part(overlay, name)
                compare([band.x, band.y, band.width, band.height], bands[name], name)
                compare(String(band.color), "#990b1730")
            }
            const frame = part(overlay, "guideHighlight")
            compare([frame.x, frame.y, frame.width, frame.height], [t.x, t.y, t.width, t.height])
            compare(frame.radius, 14)
        }

        function test_no_target_dims_everything() {
            stubWorkspace.hasTargets = false
            const overlay = guide(1)
            compare(overlay.targetRect, Qt.rect(0, 0, 0, 0))
            compare(part(overlay, "guideBandBottom").height, 700)
            mouseClick(part(overlay, "tourNext"))
            compare(overlay.step, 2, "the buttons still work")
        }

        function test_coach_size_data() {
            return [
                {tag: "first step", step: 0, width: 1000, height: 700},
                {tag: "second step", step: 1, width: 1000, height: 700},
                {tag: "narrow", step: 1, width: 300, height: 700},
                {tag: "low", step: 0, width: 1000, height: 150}
            ]
        }

        function test_coach_size(data) {
            root.width = data.width
            root.height = data.height
            const overlay = guide(data.step)
            const labels = advance("跳过") + (data.step > 0 ? advance("上一步") : 0) + advance(data.step === 3 ? "完成" : "下一步")
            compare(overlay.coachWidth, Math.min(Math.max(0, data.width - 32), Math.max(340, labels + 80)))
            verify(overlay.coachHeight <= data.height - 32)
            verify(overlay.coachHeight >= Math.min(184, data.height - 32))
            const tip = part(overlay, "guideCoachmark")
            compare([tip.width, tip.height], [overlay.coachWidth, overlay.coachHeight])
            verify(tip.x >= 16 && tip.x + tip.width <= data.width - 16 || data.width - 32 < overlay.coachWidth + 1)
            verify(tip.y >= 16 || overlay.coachHeight >= data.height - 32)
            root.width = 1000
            root.height = 700
        }

        function test_previous_only_after_the_first_step() {
            const overlay = guide(0)
            verify(!part(overlay, "tourPrevious").visible)
            overlay.step = 1
            verify(part(overlay, "tourPrevious").visible)
        }

        function test_coach_side_data() {
            return [
                {tag: "first step prefers above", step: 0, target: Qt.rect(400, 400, 200, 100), side: "above"},
                {tag: "left first on later steps", step: 1, target: Qt.rect(400, 400, 200, 100), side: "left"},
                {tag: "right when no room on the left", step: 1, target: Qt.rect(40, 300, 200, 100), side: "right"},
                {tag: "above when no room at the sides", step: 1, target: Qt.rect(0, 300, 1000, 100), side: "above"},
                {tag: "below when no room above", step: 1, target: Qt.rect(0, 50, 1000, 100), side: "below"},
                {tag: "more room below", step: 1, target: Qt.rect(0, 100, 1000, 450), side: "below"},
                {tag: "more room above", step: 1, target: Qt.rect(0, 200, 1000, 400), side: "above"},
                {tag: "first step, little room above", step: 0, target: Qt.rect(400, 60, 200, 100), side: "left"}
            ]
        }

        function test_coach_side(data) {
            if (data.step === 0)
                stubWorkspace.camera = data.target
            else
                stubWorkspace.modes = data.target
            const overlay = guide(data.step)
            compare(overlay.coachSide, data.side)
            const t = overlay.targetRect
            const tip = part(overlay, "guideCoachmark")
            const arrow = part(overlay, "guideArrow")
            const cw = overlay.coachWidth
            const ch = overlay.coachHeight
            function clamp(value, low, high) { return Math.max(low, Math.min(high, value)) }
            const x = data.side === "left" ? t.x - cw - 20 : data.side === "right" ? t.x + t.width + 20
                                                                                   : t.x + (t.width - cw) / 2
            const y = data.side === "above" ? t.y - ch - 20 : data.side === "below" ? t.y + t.height + 20
                                                                                    : t.y + (t.height - ch) / 2
            compare(tip.x, clamp(x, 16, 1000 - cw - 16))
            compare(tip.y, clamp(y, 16, 700 - ch - 16))
            const arrowX = data.side === "left" ? cw - 7 : data.side === "right" ? -7
                                                 : clamp(t.x + t.width / 2 - tip.x - 7, 18, cw - 32)
            const arrowY = data.side === "above" ? ch - 7 : data.side === "below" ? -7
                                                  : clamp(t.y + t.height / 2 - tip.y - 7, 18, ch - 32)
            compare([arrow.x, arrow.y], [arrowX, arrowY])
            compare(arrow.rotation, 45)
        }

        function test_begin_data() {
            return [
                {tag: "text 2", n: "2", step: 2},
                {tag: "2.7", n: 2.7, step: 2},
                {tag: "negative", n: -1, step: 0},
                {tag: "9", n: 9, step: 3},
                {tag: "not a number", n: "x", step: 0},
                {tag: "undefined", n: undefined, step: 0},
                {tag: "zero", n: 0, step: 0}
            ]
        }

        function test_begin(data) {
            stubHost.page = "settings"
            const overlay = guide()
            overlay.begin(data.n)
            compare(overlay.step, data.step)
            verify(overlay.active)
            compare(stubHost.page, "live", "begin shows the live page")
            tryCompare(overlay, "visible", true)
            verify(overlay.activeFocus)
            compare(part(overlay, "guideStepTitle").text, (data.step + 1) + " / 4  " + overlay.stepTitles[data.step])
        }

        function test_step_texts() {
            const overlay = guide(0)
            compare(part(overlay, "guideStepTitle").text, "1 / 4  准备本地画面")
            compare(part(overlay, "tourNext").text, "下一步")
            overlay.step = 3
            compare(part(overlay, "tourNext").text, "完成")
            backend.set("liveState", "running")
            compare(part(overlay, "guideStepDescription").text, "会话处理中，指引仅供查看。请关闭指引后，按当前状态操作。")
        }

        function test_buttons() {
            const overlay = guide(1)
            mouseClick(part(overlay, "tourPrevious"))
            compare(overlay.step, 0)
            mouseClick(part(overlay, "tourNext"))
            mouseClick(part(overlay, "tourNext"))
            mouseClick(part(overlay, "tourNext"))
            compare(overlay.step, 3)
            mouseClick(part(overlay, "tourNext"))
            verify(!overlay.active, "Done finishes")
            verify(guidePreferences.seen("seen-account"))
        }

        function test_finishing_data() {
            return [
                {tag: "skip", act: function(o) { mouseClick(findChild(o, "tourSkip")) }},
                {tag: "close", act: function(o) { mouseClick(findChild(o, "tourClose")) }},
                {tag: "escape", act: function(o) { keyClick(Qt.Key_Escape) }}
            ]
        }

        function test_finishing(data) {
            signIn("acc-finish")
            const overlay = createTemporaryObject(guideComponent, root)
            outside.forceActiveFocus()
            overlay.begin(1)
            tryCompare(overlay, "visible", true)
            settle(overlay)
            data.act(overlay)
            verify(!overlay.active)
            compare(overlay.step, 1, "the step stays until the next begin")
            verify(guidePreferences.seen("acc-finish"))
            verify(outside.activeFocus, "focus back where it was before begin")
        }

        function test_auto_start_once_per_account() {
            signIn("acc-1")
            const overlay = createTemporaryObject(guideComponent, root)
            tryCompare(overlay, "visible", true, 30000)
            compare(overlay.step, 0)
            mouseClick(part(overlay, "tourSkip"))
            verify(guidePreferences.seen("acc-1"))
            // Signed out and in again with the same account: it stays away.
            backend.set("loggedIn", false)
            backend.set("loggedIn", true)
            part(overlay, "guideAutoTimer").triggered()
            verify(!overlay.active)
            // Another account sees it.
            backend.set("loggedIn", false)
            signIn("acc-2")
            tryCompare(overlay, "active", true, 30000)
        }

        function test_sign_out_mid_guide_records_nothing() {
            signIn("acc-3")
            const overlay = createTemporaryObject(guideComponent, root)
            tryCompare(overlay, "active", true, 30000)
            overlay.step = 2
            backend.set("loggedIn", false)
            verify(!overlay.active)
            compare(overlay.step, 0)
            verify(!guidePreferences.seen("acc-3"))
            backend.set("loggedIn", true)
            tryCompare(overlay, "active", true, 30000)
            compare(overlay.step, 0)
        }

        function test_no_auto_start_data() {
            return [
                {tag: "no account id", keys: {loggedIn: true, accountId: ""}},
                {tag: "preview", keys: {loggedIn: true, accountId: "acc-4", preview: true}},
                {tag: "session running", keys: {loggedIn: true, accountId: "acc-4", liveState: "running"}},
                {tag: "signed out", keys: {accountId: "acc-4"}},
                {tag: "other page", keys: {loggedIn: true, accountId: "acc-4"}, page: "billing"}
            ]
        }

        function test_no_auto_start(data) {
            for (const key in data.keys)
                backend.set(key, data.keys[key])
            if (data.page)
                stubHost.page = data.page
            const overlay = createTemporaryObject(guideComponent, root)
            part(overlay, "guideAutoTimer").triggered()
            verify(!overlay.active)
        }

        function test_block_hides_and_restarts() {
            signIn("acc-5")
            const overlay = createTemporaryObject(guideComponent, root)
            tryCompare(overlay, "active", true, 30000)
            overlay.step = 2
            overlay.blocked = true
            verify(!overlay.visible)
            verify(overlay.active)
            overlay.blocked = false
            verify(overlay.visible, "shown again at once")
            verify(part(overlay, "guideAutoTimer").running, "and the auto-start runs again")
            tryCompare(overlay, "step", 0, 2000)
        }

        function test_other_page_hides() {
            const overlay = guide(1)
            stubHost.page = "billing"
            verify(!overlay.visible)
            stubHost.page = "live"
            verify(overlay.visible)
            verify(overlay.activeFocus)
        }

        function test_focus_cycle_data() {
            return [
                {tag: "first step forwards", step: 0, live: "idle", backward: false,
                 order: ["tourClose", "stubCameraFirst", "stubCameraNested", "tourSkip", "tourNext", "tourClose"]},
                {tag: "first step backwards", step: 0, live: "idle", backward: true,
                 order: ["tourNext", "tourSkip", "stubCameraNested", "stubCameraFirst", "tourClose", "tourNext"]},
                {tag: "second step", step: 1, live: "idle", backward: false,
                 order: ["tourClose", "stubModeButton", "tourSkip", "tourPrevious", "tourNext", "tourClose"]},
                {tag: "last step leaves the target out", step: 3, live: "idle", backward: false,
                 order: ["tourClose", "tourSkip", "tourPrevious", "tourNext", "tourClose"]},
                {tag: "running leaves the target out", step: 0, live: "running", backward: false,
                 order: ["tourClose", "tourSkip", "tourNext", "tourClose"]}
            ]
        }

        function test_focus_cycle(data) {
            const overlay = guide(data.step)
            backend.set("liveState", data.live)
            const seen = []
            for (let i = 0; i < data.order.length; ++i) {
                keyClick(Qt.Key_Tab, data.backward ? Qt.ShiftModifier : Qt.NoModifier)
                seen.push(stubHost.activeFocusItem ? stubHost.activeFocusItem.objectName : "")
            }
            compare(seen, data.order)
        }

        function test_clicks_through_the_hole_data() {
            return [
                {tag: "first step reaches the card", step: 0, live: "idle", target: "stubCamera", through: 1},
                {tag: "last step stops at the hole", step: 3, live: "idle", target: "stubStart", through: 0},
                {tag: "running stops at the hole", step: 0, live: "running", target: "stubCamera", through: 0}
            ]
        }

        function test_clicks_through_the_hole(data) {
            const overlay = guide(data.step)
            backend.set("liveState", data.live)
            const target = findChild(stubWorkspace, data.target)
            mouseClick(target, target.width - 5, target.height - 5)
            compare(target.clicks, data.through)
            if (data.through === 0)
                verify(part(overlay, "guideCoachmark").activeFocus, "the click moves the focus to the coach-mark")
            target.clicks = 0
            mouseClick(root, 990, 10)
            compare(root.clicksBelow, 0, "the bands take clicks")
        }
    }
}
