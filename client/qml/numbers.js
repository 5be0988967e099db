.pragma library

// A number, or 0 for a missing or non-numeric value.
function orZero(value) {
    const number = Number(value)
    return isFinite(number) ? number : 0
}

// A whole number with the locale's group separator ("1,234,567"). JavaScript's own toLocaleString
// without arguments prints six significant digits and turns large sums into "1.23457E+06".
function groupedInteger(value, locale) {
    const rounded = Math.round(orZero(value))
    const digits = Math.abs(rounded).toFixed(0).replace(/\B(?=(\d{3})+(?!\d))/g, locale.groupSeparator)
    return (rounded < 0 ? locale.negativeSign : "") + digits
}
