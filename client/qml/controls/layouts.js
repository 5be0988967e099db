.pragma library

// Qt Quick's layouts arrange a layout that sits in another one again only when its own size changes.
// What it holds may change after its parent has placed it: an item hidden or shown while its page was
// hidden, a text that takes more or fewer lines once its width is known. It then keeps the arrangement
// it had before, until its size happens to change. This asks every shown layout under `item`, deepest
// first, to take all its items anew, as a change of one of them does; their next polish arranges them
// as a fresh page would be.
function arrangeAgain(item) {
    // A layout's slot for a change of one of its items; with none named, it takes all of them anew.
    eachShownLayout(item, function(layout) { layout.invalidateSenderItem() })
}

// A popup's content leaves the scene while the popup is closed, and a layout changed there (an item shown
// or hidden, a text that wraps anew) is left waiting for an arrangement that never comes: asking it to
// take its items anew then does nothing. This arranges every shown layout under `item` at once, deepest
// first, at the size it has; the layouts around them then place them as they would a fresh popup's.
function arrangeNow(item) {
    eachShownLayout(item, function(layout) { layout.ensurePolished() })
}

// Calls `act` with every shown layout under `item`, deepest first.
function eachShownLayout(item, act) {
    if (!item.visible)
        return
    const children = item.children
    for (let i = 0; i < children.length; ++i)
        eachShownLayout(children[i], act)
    if (typeof item.invalidateSenderItem === "function")
        act(item)
}
