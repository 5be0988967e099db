.pragma library

// Arithmetic of the billing pages that needs no translation: amounts, promotions and validity.

function present(value) {
    return value !== undefined && value !== null
}

// The value as text; "" when missing.
function text(value) {
    return present(value) ? String(value) : ""
}

// The value as a number; 0 when missing, empty or not a number.
function number(value) {
    if (!present(value) || value === "")
        return 0
    const result = Number(value)
    return isFinite(result) ? result : 0
}

// A price text typed by the user in minor units: whole digits with at most two decimals, else 0; 0 also
// for amounts beyond the exact integers of a double, so no amount is ever rounded.
function parseAmount(typed) {
    const trimmed = text(typed).trim()
    if (!/^\d+(\.\d{1,2})?$/.test(trimmed))
        return 0
    const pieces = trimmed.split(".")
    const whole = Number(pieces[0])
    const fraction = Number(((pieces.length > 1 ? pieces[1] : "") + "00").slice(0, 2))
    const value = whole * 100 + fraction
    return Number.isSafeInteger(value) ? value : 0
}

function promotionActive(p) {
    return !!p && !!p.pricing && p.pricing.promotion_active === true
            && Number(p.pricing.original_amount_minor) > Number(p.amount_minor) && Number(p.amount_minor) > 0
}

// The discount of an active promotion in tenths of a percent, rounded half up and at most 999; -1 below
// a tenth of a percent. Whole-number arithmetic, so 33.35 % cannot round the wrong way.
function discountTenths(p) {
    const original = Number(p.pricing.original_amount_minor)
    const amount = Number(p.amount_minor)
    if (1000 * (original - amount) < original)
        return -1
    return Math.min(999, Math.floor((2000 * (original - amount) + original) / (2 * original)))
}

// Validity in months: `validity_months`, else `validity_years` × 12 rounded half up, else 0.
function months(p) {
    if (!p)
        return 0
    if (present(p.validity_months))
        return Number(p.validity_months)
    if (present(p.validity_years))
        return Math.floor(Number(p.validity_years) * 12 + 0.5)
    return 0
}

// Points of a package: paid plus bonus, each missing or negative part counting 0.
function packagePoints(p) {
    return p ? Math.max(0, number(p.paid_points)) + Math.max(0, number(p.gift_points)) : 0
}
