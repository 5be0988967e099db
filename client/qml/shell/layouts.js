.pragma library

// Qt Quick's layouts arrange a layout that sits in another one again only when its own size changes.
// What it holds may change after its parent has placed it: an item hidden or shown while its page was
// hidden, a text that takes more or fewer lines once its width is known. It then keeps the arrangement
// it had before, until its size happens to change. This asks every shown layout under `item`, deepest
// first, to take all its items anew, as a change of one of them does; their next polish arranges them
// as a fresh page would be.
function arrangeAgain(item) {
    if (!item.visible)
        return
    const children = item.children
    for (let i = 0; i < children.length; ++i)
        arrangeAgain(children[i])
    // A layout's slot for a change of one of its items; with none named, it takes all of them anew.
    if (typeof item.invalidateSenderItem === "function")
        item.invalidateSenderItem()
}
