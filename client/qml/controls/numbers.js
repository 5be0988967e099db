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
    const digits = Math.abs(rounded).toFixed(0)
    let grouped = digits.slice(0, (digits.length - 1) % 3 + 1)
    for (let i = grouped.length; i < digits.length; i += 3)
        grouped += locale.groupSeparator + digits.slice(i, i + 3)
    return (rounded < 0 ? locale.negativeSign : "") + grouped
}
