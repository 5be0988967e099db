.pragma library

// Rules of the support contacts shown by the support flyout: which categories the menu offers and in which
// order, and which channels of a contact are shown. The records are the service's, read as they came.

// A list from the view (a missing one reads as empty).
function listOf(value) {
    return value ? value : []
}

function firstRecord(contacts, id) {
    const records = listOf(contacts)
    for (let i = 0; i < records.length; ++i) {
        if (records[i] && String(records[i].id) === id)
            return records[i]
    }
    return null
}

// Every record of the category, in list order.
function recordsWithId(contacts, id) {
    const records = listOf(contacts)
    const found = []
    for (let i = 0; i < records.length; ++i) {
        if (records[i] && String(records[i].id) === id)
            found.push(records[i])
    }
    return found
}

// True when some record of the category is enabled (a missing `enabled` counts as enabled).
function hasEnabledRecord(contacts, id) {
    const records = listOf(contacts)
    for (let i = 0; i < records.length; ++i) {
        if (records[i] && String(records[i].id) === id && records[i].enabled !== false)
            return true
    }
    return false
}

// Position of the first record of the category, enabled or not; 100 when there is none.
function positionOf(contacts, id) {
    const records = listOf(contacts)
    for (let i = 0; i < records.length; ++i) {
        if (records[i] && String(records[i].id) === id)
            return i
    }
    return 100
}

// Sorts in place by `before(a, b)`, keeping the order of equal entries.
function insertionSort(items, before) {
    for (let i = 1; i < items.length; ++i) {
        const item = items[i]
        let j = i - 1
        while (j >= 0 && before(item, items[j])) {
            items[j + 1] = items[j]
            --j
        }
        items[j + 1] = item
    }
    return items
}

// The menu entries from the fixed category list ({id, title, label, icon} each): categories with an
// enabled record, and complaint and feedback also without one while feedback forms are enabled, ordered
// by where the service lists their first record; a record's non-empty title replaces the default.
function menuEntries(categories, contacts, formsEnabled) {
    const kept = []
    for (let i = 0; i < categories.length; ++i) {
        const entry = categories[i]
        const formEntry = entry.id === "complaint" || entry.id === "feedback"
        if (hasEnabledRecord(contacts, entry.id) || (formEntry && formsEnabled))
            kept.push({entry: entry, position: positionOf(contacts, entry.id)})
    }
    insertionSort(kept, function(a, b) { return a.position < b.position })
    return kept.map(function(item) {
        const record = firstRecord(contacts, item.entry.id)
        const title = record && record.title ? String(record.title) : item.entry.title
        return {id: item.entry.id, title: title, label: item.entry.label, icon: item.entry.icon}
    })
}

// The order key of a wrapped channel: its `sort_order` as a number, or its position when it has none.
function orderKey(wrapped) {
    const order = wrapped.data.sort_order
    return order === undefined ? wrapped.originalIndex : Number(order)
}

// The enabled channels of a contact, each as {data, originalIndex}, by `sort_order`; equal keys and keys
// that are not numbers keep the list order.
function shownChannels(contact) {
    const channels = contact ? listOf(contact.channels) : []
    const shown = []
    for (let i = 0; i < channels.length; ++i) {
        const channel = channels[i] ? channels[i] : {}
        if (channel.enabled !== false)
            shown.push({data: channel, originalIndex: i})
    }
    return insertionSort(shown, function(a, b) {
        const difference = orderKey(a) - orderKey(b)
        if (difference === 0 || isNaN(difference))
            return a.originalIndex < b.originalIndex
        return difference < 0
    })
}

// Pages of `perPage` rows needed for `count` rows.
function pageCount(count, perPage) {
    return Math.ceil(count / perPage)
}

// Images named by the service are fetched only from https addresses with a host; anything else (a local
// file, a network share, plain http, inline data) is never loaded.
function isHttpsUrl(text) {
    return /^https:\/\/[^\/\\?#\s]+/i.test(String(text))
}

// A field of a record as text; a missing field reads as empty.
function textOf(value) {
    return value === undefined || value === null ? "" : String(value)
}
