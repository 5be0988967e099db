import QtQuick
import QtTest
import Zolte
import ZolteTest
import "pictures.js" as Pictures

// The live page as a person sees it, in Chinese and in English, at the three page heights of its size
// steps (roomy, dense, tight) and in both themes; under English no visible text is left in Chinese (the
// full-width plus of an empty reference slot is a sign, not a word).
Item {
    id: root

    Component {
        id: windowComponent
        LiveWindow {}
    }

    LiveTestCase {
        name: "LiveScreenshots"
        windowComponent: windowComponent

        // A signed-in account with two references, a camera and a balance, before any session.
        readonly property var ready: ({
            loggedIn: true, walletReady: true, accountPoints: 123456, accountPaid: 100000, accountGift: 23456,
            liveStartAllowed: true, cameras: [{id: "usb-1", name: "USB Camera", usb: true}], cameraId: "usb-1",
            cameraOn: true, mediaReady: true, references: [Pictures.wideRed, Pictures.tallBlue, "", ""],
            referenceIndex: 0, media: {sourceWidth: 1280, sourceHeight: 720, captureFps: 30}
        })

        function test_views_data() {
            const rows = []
            for (const height of [800, 650, 590])
                for (const dark of [false, true])
                    for (const english of [false, true])
                        rows.push({tag: height + (dark ? " dark" : " light") + (english ? " en" : " zh"),
                                   height: height, dark: dark, english: english})
            return rows
        }

        function test_views(data) {
            if (data.english)
                rig.useCatalogue("en")
            Tokens.dark = data.dark
            resize(1280, data.height + 40)
            show(ready)
            compare(page.height, data.height)
            const name = "live-" + data.height + (data.dark ? "-dark" : "-light") + (data.english ? "-en" : "")
            verify(rig.saveScreenshot(window, name) !== "")
            if (data.english)
                compare(rig.untranslatedTexts(window, ["＋"]), [])
        }

        function test_states_in_english_data() {
            return [
                {tag: "camera off", keys: {cameraOn: false}},
                {tag: "blocked start", keys: {liveStartAllowed: false, cameraQualityBlocked: true,
                                              cameraQualityNotice: "Current picture 640 × 480."}},
                {tag: "connecting", keys: {liveState: "connecting", remote: true, elapsed: null,
                                           sessionBilledPoints: null}},
                {tag: "running", keys: {liveState: "running", remote: true, elapsed: 3725,
                                        media: {sourceWidth: 1280, sourceHeight: 720, captureFps: 30,
                                                remoteWidth: 1280, remoteHeight: 720}}},
                {tag: "settling", keys: {liveState: "settling", elapsed: 61}},
                {tag: "billed", keys: {sessionBilledPoints: 61, walletStale: true, balanceCompositionKnown: false}},
                {tag: "no balance yet", keys: {walletReady: false}},
                {tag: "reference problem", keys: {referenceIndex: 2, referenceError: "Select a reference image first."}},
                {tag: "narrow", keys: {}, width: 760}
            ]
        }

        function test_states_in_english(data) {
            rig.useCatalogue("en")
            if (data.width)
                resize(data.width, 800)
            show(ready)
            show(data.keys)
            compare(rig.untranslatedTexts(window, ["＋"]), [], data.tag)
            verify(rig.saveScreenshot(window, "live-en-" + data.tag.replace(/ /g, "-")) !== "")
        }
    }
}
