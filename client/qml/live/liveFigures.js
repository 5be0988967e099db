.pragma library

// Figures of the live page as plain functions of their inputs; the page binds them to the controller's
// view and its translated patterns.

// A view value counts as set when it is present and not null.
function isSet(value) {
    return value !== undefined && value !== null
}

// A finite number, or null for a value that does not convert (NaN, infinity, a missing value).
function finiteOrNull(value) {
    if (!isSet(value))
        return null
    const number = Number(value)
    return isFinite(number) ? number : null
}

// Whole points, rounded down and never negative; 0 for anything that is not a finite number.
function wholePoints(value) {
    const number = finiteOrNull(value)
    return number === null ? 0 : Math.max(0, Math.floor(number))
}

function twoDigits(value) {
    return value < 10 ? "0" + value : String(value)
}

// Seconds as a clock: "mm:ss" below an hour, "hh:mm:ss" from an hour on (hours keep every digit).
function clock(seconds) {
    const number = finiteOrNull(seconds)
    const total = number === null ? 0 : Math.max(0, Math.floor(number))
    const hours = Math.floor(total / 3600)
    const minutes = Math.floor(total / 60) % 60
    const rest = twoDigits(total % 60)
    if (hours > 0)
        return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + rest
    return twoDigits(Math.floor(total / 60)) + ":" + rest
}

// Hours, minutes and seconds of a whole number of seconds, as plain decimal texts.
function durationParts(seconds) {
    const total = Math.max(0, Math.floor(seconds))
    return {
        hours: Math.floor(total / 3600),
        minutes: String(Math.floor((total % 3600) / 60)),
        seconds: String(total % 60)
    }
}
