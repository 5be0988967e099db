import QtQuick
import QtTest
import Zolte
import ZolteTest

// A toast carrying markup from the controller is shown as typed, and the image it names is never
// fetched: the local service stand-in, listening where the address points, sees no connection. A text
// that does interpret markup, made at the same time for another address of the stand-in, shows that
// such a fetch would reach it.
Item {
    id: root

    Component {
        id: mainComponent
        Main {}
    }

    Component {
        id: markupComponent
        Text {
            textFormat: Text.AutoText
            text: "<img src=\"https://127.0.0.2/control\">"
        }
    }

    RigTestCase {
        name: "ToastMarkup"

        function test_markup_toast_fetches_nothing() {
            verify(rig.startLocalService(), "the stand-in listens on 127.0.0.1:443 and 127.0.0.2:443")
            compare(rig.serviceContacts("127.0.0.1"), 0)
            const window = createTemporaryObject(mainComponent, root)
            tryCompare(window, "visible", true)
            const markup = "<b>x</b><img src=\"https://127.0.0.1/x\">"
            backend.set("toast", markup)
            const toast = findChild(window, "feedbackToast")
            verify(toast.visible)
            const label = findChild(toast, "feedbackToastText")
            compare(label.text, markup)
            verify(waitForRendering(label))
            // The control is laid out after the toast, so its fetch starts after any fetch of the toast.
            const control = createTemporaryObject(markupComponent, window.contentItem)
            tryVerify(function() { return rig.serviceContacts("127.0.0.2") > 0 }, 10000,
                      "the control's fetch reaches the stand-in")
            compare(rig.serviceContacts("127.0.0.1"), 0, "nothing fetched for the toast")
            verify(control)
        }
    }
}
