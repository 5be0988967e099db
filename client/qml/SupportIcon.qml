import QtQuick

// A small line glyph by `kind`. Placeholder until the support icons land: the navigation's "live" and
// "settings" glyphs and the document glyph for every other kind.
Canvas {
    id: icon

    property string kind: "customer"
    property color ink: Tokens.brand

    implicitWidth: 20
    implicitHeight: 20

    onKindChanged: requestPaint()
    onInkChanged: requestPaint()
    // The drawing scales with the size.
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.scale(width / 20, height / 20)
        ctx.strokeStyle = ink
        ctx.lineWidth = 1.6
        ctx.lineJoin = "round"
        ctx.lineCap = "round"
        ctx.beginPath()
        if (kind === "live") {
            ctx.roundedRect(2, 5, 11, 10, 2, 2)
            ctx.moveTo(13, 9)
            ctx.lineTo(18, 6)
            ctx.lineTo(18, 14)
            ctx.lineTo(13, 11)
        } else if (kind === "settings") {
            ctx.arc(10, 10, 3, 0, 2 * Math.PI)
            ctx.moveTo(17, 10)
            ctx.arc(10, 10, 7, 0, 2 * Math.PI)
        } else {
            ctx.roundedRect(4, 2, 12, 16, 2, 2)
            ctx.moveTo(7, 7)
            ctx.lineTo(13, 7)
            ctx.moveTo(7, 10)
            ctx.lineTo(13, 10)
            ctx.moveTo(7, 13)
            ctx.lineTo(11, 13)
        }
        ctx.stroke()
    }
}
