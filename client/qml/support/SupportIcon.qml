import QtQuick
import "../controls"

// A line icon drawn by code in any colour and size: one of ten glyphs on a 24 x 24 grid, stretched to
// the item. Unknown kinds (names are compared exactly) draw the document.
Canvas {
    id: icon

    property string kind: "customer"
    property color ink: Tokens.brand

    // Straight segments through `points` ([x, y] pairs), each piece starting with a move.
    function polyline(ctx, points, closed) {
        ctx.moveTo(points[0][0], points[0][1])
        for (let i = 1; i < points.length; ++i)
            ctx.lineTo(points[i][0], points[i][1])
        if (closed)
            ctx.closePath()
    }

    function circle(ctx, x, y, radius) {
        ctx.moveTo(x + radius, y)
        ctx.arc(x, y, radius, 0, 2 * Math.PI)
    }

    function drawLive(ctx) {
        ctx.rect(3, 5, 14, 14)
        polyline(ctx, [[17, 9], [22, 6], [22, 18], [17, 15]])
    }

    function drawSettings(ctx) {
        ctx.moveTo(19, 12)
        ctx.arc(12, 12, 7, 0, 6.28)
        ctx.moveTo(15, 12)
        ctx.arc(12, 12, 3, 0, 6.28)
        for (let i = 0; i < 8; ++i) {
            const a = i * Math.PI / 4
            polyline(ctx, [[12 + 7 * Math.cos(a), 12 + 7 * Math.sin(a)],
                           [12 + 10 * Math.cos(a), 12 + 10 * Math.sin(a)]])
        }
    }

    function drawDownload(ctx) {
        polyline(ctx, [[12, 3], [12, 15]])
        polyline(ctx, [[7, 10], [12, 15], [17, 10]])
        polyline(ctx, [[4, 16], [4, 21], [20, 21], [20, 16]])
    }

    function drawCustomer(ctx) {
        ctx.moveTo(5, 11)
        ctx.arc(12, 11, 7, Math.PI, 2 * Math.PI) // over the top
        polyline(ctx, [[5, 11], [5, 17], [8, 17], [8, 11]], true)
        polyline(ctx, [[19, 11], [19, 17], [16, 17], [16, 11]])
        ctx.moveTo(19, 17)
        ctx.quadraticCurveTo(19, 21, 12, 21)
    }

    function drawBusiness(ctx) {
        ctx.rect(3, 7, 18, 14)
        polyline(ctx, [[8, 7], [8, 3], [16, 3], [16, 7]])
        ctx.moveTo(3, 12)
        ctx.quadraticCurveTo(12, 17, 21, 12)
        polyline(ctx, [[12, 13], [12, 16]])
    }

    function drawComplaint(ctx) {
        polyline(ctx, [[5, 3], [19, 3], [19, 17], [10, 17], [5, 21]], true)
        polyline(ctx, [[12, 7], [12, 11]])
        polyline(ctx, [[12, 14], [12, 14.2]]) // a dot under the round caps
    }

    function drawFeedback(ctx) {
        circle(ctx, 12, 9, 6)
        polyline(ctx, [[9, 15], [9, 18], [15, 18], [15, 15]])
        polyline(ctx, [[10, 21], [14, 21]])
    }

    function drawCommunity(ctx) {
        circle(ctx, 9, 7, 3)
        ctx.moveTo(2, 21)
        ctx.lineTo(2, 18)
        ctx.quadraticCurveTo(2, 12, 9, 12)
        ctx.quadraticCurveTo(16, 12, 16, 18)
        ctx.lineTo(16, 21)
        ctx.moveTo(17, 4)
        ctx.quadraticCurveTo(23, 7, 17, 10)
        ctx.moveTo(19, 13)
        ctx.quadraticCurveTo(23, 14, 22, 21)
    }

    function drawCheck(ctx) {
        polyline(ctx, [[5, 12], [10, 17], [20, 6]])
    }

    function drawDocument(ctx) {
        ctx.rect(5, 3, 14, 18)
        polyline(ctx, [[9, 8], [15, 8]])
        polyline(ctx, [[9, 12], [15, 12]])
        polyline(ctx, [[9, 16], [13, 16]])
    }

    function draw(ctx) {
        switch (kind) {
        case "live": return drawLive(ctx)
        case "settings": return drawSettings(ctx)
        case "download": return drawDownload(ctx)
        case "customer": return drawCustomer(ctx)
        case "business": return drawBusiness(ctx)
        case "complaint": return drawComplaint(ctx)
        case "feedback": return drawFeedback(ctx)
        case "community": return drawCommunity(ctx)
        case "check": return drawCheck(ctx)
        default: return drawDocument(ctx)
        }
    }

    implicitWidth: 20
    implicitHeight: 20

    onKindChanged: requestPaint()
    onInkChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.clearRect(0, 0, width, height)
        ctx.scale(width / 24, height / 24)
        ctx.strokeStyle = ink
        ctx.lineWidth = 1.7
        ctx.lineCap = "round"
        ctx.lineJoin = "round"
        ctx.beginPath()
        draw(ctx)
        ctx.stroke()
    }
}
