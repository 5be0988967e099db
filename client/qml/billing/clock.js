.pragma library

// The wall clock of the billing pages: "today" of the history ranges and the calendar, and the clock an
// order's close deadline is compared with. Tests fix it with setNow(ms) and free it with setNow(0).
let fixedMs = 0

function setNow(ms) {
    fixedMs = Number(ms) > 0 ? Number(ms) : 0
}

// Milliseconds since the epoch.
function now() {
    return fixedMs > 0 ? fixedMs : Date.now()
}

function today() {
    const moment = new Date(now())
    return new Date(moment.getFullYear(), moment.getMonth(), moment.getDate())
}
