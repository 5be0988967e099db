.pragma library

// Where a scrolling view may end so that every line it shows is whole: the highest line top at or above
// `edge` of a text line, or the top of a control, that `edge` would cut. `item` holds the scrolled
// content, `offset` is its top in the content's coordinates. Reads the geometry of every shown child, so a
// binding calling it follows the layout.
function edgeAbove(item, offset, edge) {
    // A raised edge may cut a line beside what it was raised above (a text beside a taller control):
    // raise it until it cuts nothing.
    let current = edge
    for (let next = cutAbove(item, offset, current); next < current; next = cutAbove(item, offset, current))
        current = next
    return current
}

// The highest top of a line or control that `edge` cuts, or `edge`.
function cutAbove(item, offset, edge) {
    let result = edge
    const children = item.children
    for (let i = 0; i < children.length; ++i) {
        const child = children[i]
        if (!child.visible || child.opacity === 0)
            continue
        const top = offset + child.y
        if (top >= edge)
            continue
        const control = child.background !== undefined && child.contentItem !== undefined
        const text = child.lineCount !== undefined && child.elide !== undefined
        // A holder is searched whatever its own height: what it holds may reach past it.
        if ((control || text) && top + child.height <= edge)
            continue
        if (control) {
            result = Math.min(result, top)
        } else if (text) {
            const textTop = top + child.topPadding
            const lineHeight = child.contentHeight / Math.max(1, child.lineCount)
            const lineTop = textTop + Math.floor((edge - textTop) / lineHeight) * lineHeight
            if (lineHeight > 0 && edge - lineTop > 0.5)
                result = Math.min(result, Math.max(top, lineTop))
        } else {
            result = Math.min(result, cutAbove(child, top, edge))
        }
    }
    return result
}

// `text` as it is shown where it may wrap: the blank after a figure becomes a no-break space, so the
// figure stays on the line of its unit, and a word joiner between katakana keeps a katakana word on one
// line (line breaking may otherwise break between any two kana). Both are invisible.
function unbroken(text) {
    return String(text).replace(/(\d) (?=\S)/g, "$1\u00A0")
                       .replace(/([\u30A0-\u30FF])(?=[\u30A0-\u30FF])/g, "$1\u2060")
}
