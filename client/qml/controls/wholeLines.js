.pragma library

// Where a scrolling view's edge may run so that every line it shows is whole. `item` holds the scrolled
// content and `offset` is its top in the content's coordinates; `edge` is a y in the same coordinates. A
// line is a line of a text or a whole control (or other item a key can focus); a control taller than `room` (the view's height) cannot be
// shown whole and counts as a holder of what it shows. A pixel past the edge cuts nothing: what is drawn
// there is at most the edge of a glyph's antialiasing. Each function reads the geometry of every shown
// child, so a binding calling it follows the layout.

const slack = 1

// The highest edge at or above `edge` that cuts nothing: the top of the line `edge` cuts, raised again
// while the raised edge cuts a line beside it (a text beside a taller control).
function edgeAbove(item, offset, edge, room) {
    let current = edge
    for (let next = cutLine(item, offset, current, room, true); next < current;
         next = cutLine(item, offset, current, room, true))
        current = next
    return current
}

// The lowest edge at or below `edge` that cuts nothing: the bottom of the line `edge` cuts, lowered
// again while the lowered edge cuts a line beside it.
function edgeBelow(item, offset, edge, room) {
    let current = edge
    for (let next = cutLine(item, offset, current, room, false); next > current;
         next = cutLine(item, offset, current, room, false))
        current = next
    return current
}

// A control, or anything else a key can focus (a reference slot): shown whole or not at all.
function isControl(item) {
    return (item.background !== undefined && item.contentItem !== undefined) || item.activeFocusOnTab === true
}

// Whether `edge` runs through a line.
function cuts(item, offset, edge, room) {
    return cutLine(item, offset, edge, room, true) < edge
}

// The top (`upward`) or the bottom of the outermost line that `edge` cuts, or `edge` when it cuts none.
function cutLine(item, offset, edge, room, upward) {
    let result = edge
    const further = function(value) {
        result = upward ? Math.min(result, value) : Math.max(result, value)
    }
    const children = item.children
    for (let i = 0; i < children.length; ++i) {
        const child = children[i]
        if (!child.visible || child.opacity === 0)
            continue
        const top = offset + child.y
        if (top >= edge)
            continue
        const control = isControl(child) && child.height <= room
        const text = child.lineCount !== undefined && child.elide !== undefined
        // A holder is searched whatever its own height: what it holds may reach past it.
        if ((control || text) && top + child.height <= edge)
            continue
        if (control) {
            if (edge - top > slack && top + child.height - edge > slack)
                further(upward ? top : top + child.height)
        } else if (text) {
            const textTop = top + child.topPadding
            const lineHeight = child.contentHeight / Math.max(1, child.lineCount)
            if (lineHeight <= 0 || edge <= textTop)
                continue
            const lineTop = textTop + Math.floor((edge - textTop) / lineHeight) * lineHeight
            const lineBottom = Math.min(lineTop + lineHeight, textTop + child.contentHeight)
            if (edge - lineTop > slack && lineBottom - edge > slack)
                further(upward ? Math.max(top, lineTop) : lineBottom)
        } else {
            further(cutLine(child, top, edge, room, upward))
        }
    }
    return result
}

// The top of the blank run `edge` lies in (an edge that cuts nothing): the bottom of the lowest line or
// control that ends at or above it, or 0 where none does.
function blankTop(item, offset, edge, room) {
    let result = 0
    const children = item.children
    for (let i = 0; i < children.length; ++i) {
        const child = children[i]
        if (!child.visible || child.opacity === 0)
            continue
        const top = offset + child.y
        if (top >= edge)
            continue
        const control = isControl(child) && child.height <= room
        const text = child.lineCount !== undefined && child.elide !== undefined
        if (control) {
            if (top + child.height <= edge + slack)
                result = Math.max(result, top + child.height)
        } else if (text) {
            const textTop = top + child.topPadding
            const lineHeight = child.contentHeight / Math.max(1, child.lineCount)
            if (lineHeight <= 0 || edge < textTop + lineHeight - slack)
                continue
            const whole = Math.floor((edge + slack - textTop) / lineHeight) * lineHeight
            result = Math.max(result, textTop + Math.min(whole, child.contentHeight))
        } else {
            result = Math.max(result, blankTop(child, top, edge, room))
        }
    }
    return Math.min(result, edge)
}

// `text` as it is shown where it may wrap: the blank after a figure becomes a no-break space, so the
// figure stays on the line of its unit, and a word joiner between katakana keeps a katakana word on one
// line (line breaking may otherwise break between any two kana). Both are invisible. The texts of the
// interface come with their joiners already; those of the service (names, notes) get theirs here.
function unbroken(text) {
    return String(text).replace(/(\d) (?=\S)/g, "$1\u00A0")
                       .replace(/([\u30A0-\u30FF])(?=[\u30A0-\u30FF])/g, "$1\u2060")
}

// `text` as a person reads and types it: without the invisible word joiners of the interface's texts
// (and of unbroken), so that what is searched, compared or handed on matches what was typed.
function unjoined(text) {
    return String(text).replace(/\u2060/g, "")
}
