/*
 * Checks order objects read from JSON, reduces their fields to one effective state, and builds the
 * route, fingerprint and body of order requests. isOrderObject tests an order's shape; orderState
 * turns its fields into the state names that isFinalState and isReportedState compare. OrderDraft
 * holds a purchase being asked for, and its two methods only read it. Nothing here keeps state
 * between calls apart from the fixed channel list.
 */
#include "controller/payment_rules.h"

#include <QUrl>
#include <cmath>

namespace payment {

namespace {

const char kAgreementVersion[] = "2026-11-01";
// Amounts and points beyond 2^53 - 1 are not exact in a JSON number.
constexpr double kMaxExact = 9007199254740991.0;

bool isNonEmptyText(const QJsonValue& value) {
    return value.isString() && !value.toString().isEmpty();
}

bool isWholeAmount(const QJsonValue& value) {
    // The default -1 fails the range test, and std::trunc turns away fractions: 1250 passes, 12.5
    // and -1 do not.
    const double amount = value.toDouble(-1);
    return value.isDouble() && amount >= 0 && amount <= kMaxExact && std::trunc(amount) == amount;
}

// A member that may be missing or null, else of the type `fits` accepts.
template <typename Fits> bool optionalMember(const QJsonObject& order, const char* key, Fits fits) {
    // A missing key reads as undefined and an explicit null as null; both pass before `fits` sees
    // them.
    const QJsonValue value = order.value(QLatin1String(key));
    return value.isUndefined() || value.isNull() || fits(value);
}

} // namespace

const QStringList& channels() {
    static const QStringList names = {QStringLiteral("alipay"), QStringLiteral("wechat"),
                                      QStringLiteral("usdt")};
    return names;
}

bool isCashierChannel(const QString& channel) {
    return channel == QLatin1String("alipay") || channel == QLatin1String("usdt");
}

QString orderState(const QJsonObject& order) {
    const QString state = order.value(QLatin1String("state")).toString();
    // Tested before the credit time, so an order that was credited and later refunded reads as
    // "refunded".
    if (state == QLatin1String("refunded"))
        return state;
    // Outranks the raw state: "pending" with a credit time gives "credited", and so does
    // "cancelled".
    const QJsonValue credited = order.value(QLatin1String("credit_posted_at"));
    if (credited.isString() && !credited.toString().isEmpty())
        return QStringLiteral("credited");
    if (state == QLatin1String("cancelled"))
        return QStringLiteral("closed");
    return state;
}

// Compares effective names: "closed" is final, while a raw "cancelled" is not until orderState has
// mapped it.
bool isFinalState(const QString& state) {
    return state == QLatin1String("paid") || state == QLatin1String("credited") ||
           state == QLatin1String("closed") || state == QLatin1String("refunded");
}

bool isReportedState(const QString& state) {
    return isFinalState(state) || state == QLatin1String("pending") ||
           state == QLatin1String("manual_review");
}

QString orderCurrency(const QJsonObject& order) {
    const QJsonValue currency = order.value(QLatin1String("currency"));
    return currency.isString() ? currency.toString() : QStringLiteral("CNY");
}

bool isOrderObject(const QJsonObject& order) {
    if (!isNonEmptyText(order.value(QLatin1String("id"))) ||
        !isNonEmptyText(order.value(QLatin1String("state"))) ||
        !isNonEmptyText(order.value(QLatin1String("channel"))) ||
        !isWholeAmount(order.value(QLatin1String("amount_minor"))))
        return false;
    const auto isText = [](const QJsonValue& value) { return value.isString(); };
    for (const char* key : {"currency", "package_code", "package_name", "payment_mode", "created_at",
                            "expires_at", "server_time", "credit_posted_at", "coupon_code"})
        if (!optionalMember(order, key, isText))
            return false;
    const auto isPoints = [](const QJsonValue& value) {
        // Points may be negative or fractional; just their size is bounded.
        return value.isDouble() && std::fabs(value.toDouble()) <= kMaxExact;
    };
    const auto isObject = [](const QJsonValue& value) { return value.isObject(); };
    const auto isBool = [](const QJsonValue& value) { return value.isBool(); };
    return optionalMember(order, "paid_points", isPoints) && optionalMember(order, "gift_points", isPoints) &&
           optionalMember(order, "usdt_quote", isObject) && optionalMember(order, "wallet", isObject) &&
           optionalMember(order, "reused", isBool) && optionalMember(order, "checkout_started", isBool);
}

QString idText(const QJsonValue& id) {
    return id.toVariant().toString();
}

QString orderRoute(const QString& id, const QString& action) {
    // Encoding keeps an id within one path segment: "a/b" with "cancel" gives
    // account/orders/a%2Fb/cancel.
    return QStringLiteral("account/orders/") + QString::fromLatin1(QUrl::toPercentEncoding(id)) +
           QLatin1Char('/') + action;
}

QString OrderDraft::fingerprint() const {
    // Empty parts keep their separators, so positions stay fixed: basic, CNY and alipay without
    // coupon or quote give "basic|CNY|alipay||", and a custom amount of 500 makes it
    // "basic|CNY|alipay|||500".
    QString text = QStringList{code, currency, channel, coupon, quoteKey}.join(QLatin1Char('|'));
    if (custom)
        text += QLatin1Char('|') + QString::number(amountMinor);
    return text;
}

QJsonObject OrderDraft::requestBody(const QString& requestKey) const {
    QJsonObject body{{QStringLiteral("package_code"), code},
                     {QStringLiteral("currency"), currency},
                     {QStringLiteral("channel"), channel},
                     {QStringLiteral("request_key"), requestKey},
                     {QStringLiteral("purchase_agreement_accepted"), true},
                     {QStringLiteral("purchase_agreement_version"), QLatin1String(kAgreementVersion)}};
    // A custom amount and a coupon exclude each other in the body; without a custom amount the
    // coupon is sent even when empty.
    if (custom)
        body.insert(QStringLiteral("custom_amount_minor"), amountMinor);
    else
        body.insert(QStringLiteral("coupon_code"), coupon);
    if (!quoteKey.isEmpty())
        body.insert(QStringLiteral("price_quote"), quoteKey);
    return body;
}

} // namespace payment
