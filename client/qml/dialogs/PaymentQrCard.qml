import QtQuick
import "../controls"

// The WeChat Pay card of the payment dialog: the QR code of the checkout text on white while the order can
// be paid, else a glyph for the phase on the soft colour.
Rectangle {
    id: card

    property string code: ""
    property bool showCode: false
    property string phase: "pending"
    property int side: 208
    readonly property bool paid: phase === "paid" || phase === "credited"
    readonly property string glyph: paid ? "✓"
                                  : phase === "closed" ? "—"
                                  : phase === "unknown" ? "?"
                                  : phase === "disabled" ? qsTranslate("ZolteUI", "暂停")
                                  : "…"

    implicitWidth: side
    implicitHeight: side
    radius: 16
    color: showCode ? "white" : Tokens.soft

    Image {
        objectName: "paymentQrImage"
        anchors.fill: parent
        anchors.margins: 12
        visible: card.showCode
        // The provider draws the code of the decoded text; nothing is kept once the code is gone.
        source: visible ? "image://qr/" + encodeURIComponent(card.code) : ""
        cache: false
        fillMode: Image.PreserveAspectFit
    }

    Text {
        objectName: "paymentQrGlyph"
        anchors.centerIn: parent
        visible: !card.showCode
        text: card.glyph
        color: card.paid ? Tokens.success : Tokens.brand
        font.family: Tokens.fontFamily
        font.pixelSize: text.length === 1 ? 52 : 24
        font.bold: true
    }
}
