import QtQuick
import QtTest
import Zolte
import ZolteTest

// What the guide points at looks as it does without the guide: the main window's live page, signed in,
// each step's highlighted part drawn pixel for pixel as before the guide opened, before a session and
// while one runs, though the guide holds the start button and (while a session runs) the modes disabled.
Item {
    id: root

    Component {
        id: mainComponent
        Main {}
    }

    RigTestCase {
        name: "GuideTargets"

        property var window: null

        function tearDown() {
            window = null
        }

        function test_targets_look_as_without_the_guide_data() {
            const rows = []
            for (const language of ["en", "ja"])
                for (const size of [{name: "1280x800", width: 1280, height: 800}, {name: "900x600", width: 900, height: 600}])
                    for (const state of ["idle", "running"])
                        rows.push({tag: language + " " + size.name + " " + state, language: language, size: size,
                                   liveState: state})
            return rows
        }

        // How each shown control and text under `item` is drawn: its fill, its frame, its text's colour and
        // its opacity, by its place in the tree.
        function looks(item, path, found) {
            if (!item.visible)
                return found
            const parts = [item.opacity]
            if (item.background) {
                parts.push(String(item.background.color), String(item.background.border.color))
                if (item.contentItem && item.contentItem.color !== undefined)
                    parts.push(String(item.contentItem.color))
            } else if (item.color !== undefined) {
                parts.push(String(item.color))
            }
            found[path + " " + (item.objectName || item.text || "")] = parts.join(" ")
            for (let i = 0; i < item.children.length; ++i)
                looks(item.children[i], path + "/" + i, found)
            return found
        }

        function test_targets_look_as_without_the_guide(data) {
            rig.useLanguage(data.language)
            window = createTemporaryObject(mainComponent, root, {width: data.size.width, height: data.size.height})
            tryCompare(window, "visible", true)
            const keys = {loggedIn: true, accountId: "acc-guide", name: "Mia", walletReady: true, paid: 3000,
                          gift: 300, accountPoints: 3300, accountPaid: 3000, accountGift: 300,
                          liveStartAllowed: true, liveState: data.liveState, mode: "subject_replacement",
                          cameras: [{id: "usb-1", name: "USB Camera", usb: true}], cameraId: "usb-1"}
            for (const key in keys)
                backend.set(key, keys[key])
            guidePreferences.finish("acc-guide")
            window.page = "live"
            settle(window)
            const tour = findChild(window.contentItem, "guideOverlay")
            const workspace = findChild(window.contentItem, "liveWorkspace")
            const without = []
            for (let step = 0; step <= tour.lastStep; ++step)
                without.push(looks(workspace.guideTargetItem(step), "", {}))
            tour.begin(0)
            tryCompare(tour, "visible", true)
            const found = []
            for (let step = 0; step <= tour.lastStep; ++step) {
                tour.step = step
                settle(window)
                const under = looks(workspace.guideTargetItem(step), "", {})
                for (const part in without[step]) {
                    if (under[part] !== without[step][part])
                        found.push("step " + (step + 1) + ": " + part + " drawn " + under[part] + ", without the guide "
                                   + without[step][part])
                }
            }
            if (found.length > 0)
                rig.saveScreenshot(window, ("guide-target-" + data.tag).replace(/[^A-Za-z0-9-]+/g, "-"))
            for (const line of found)
                console.warn(line)
            compare(found.length, 0, "drawn otherwise under the guide, listed above")
            const start = findChild(window.contentItem, "startLiveButton")
            verify(!start.enabled, "the guide holds the start button disabled")
            tour.finish()
        }
    }
}
