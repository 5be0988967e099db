import QtQuick
import QtTest
import Zolte.Native 1.0

Item {
    id: root
    width: 800
    height: 600

    NativeViewport {
        id: viewport
        anchors.fill: parent
    }

    SignalSpy {
        id: handlesReady
        target: viewport
        signalName: "handlesReady"
    }

    DocumentView {
        id: document
        width: 300
        height: 200
    }

    Image {
        id: qrCode
        source: "image://qr/" + encodeURIComponent("TQn9Y2khEsLJW1ChVWFMSMeRDow5KcbLSE")
    }

    TestCase {
        name: "NativeItems"
        when: windowShown

        function test_viewport_hands_out_its_windows() {
            tryCompare(handlesReady, "count", 1)
            compare(viewport.localWindow.objectName, "ZolteSdkLocalWindow")
            compare(viewport.remoteWindow.objectName, "ZolteSdkRemoteWindow")
        }

        function test_viewport_shows_nothing_without_a_source() {
            viewport.active = true
            compare(viewport.localShown, false)
            compare(viewport.remoteRect.width, 0)
            viewport.remote = true
            viewport.remotePending = true
            compare(viewport.remoteShown, true)
            viewport.active = false
            compare(viewport.remoteShown, false)
        }

        function test_document_turns_pages() {
            var text = ""
            for (var i = 0; i < 100; ++i)
                text += "第 " + i + " 条：条款会自动换行并分页显示。\n"
            document.text = text
            verify(document.pages > 1)
            document.page = 100000
            compare(document.page, document.pages - 1)
            document.text = text
            compare(document.page, 0)
        }

        function test_qr_image_is_512_square() {
            tryCompare(qrCode, "status", Image.Ready)
            compare(qrCode.implicitWidth, 512)
            compare(qrCode.implicitHeight, 512)
        }
    }
}
