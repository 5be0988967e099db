#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

// Plain rules of payment orders and channels.
namespace payment {

// The channels in the order they are preferred: "alipay", "wechat", "usdt".
[[nodiscard]] const QStringList& channels();
// Channels paid on a cashier page in the browser: "alipay" and "usdt".
[[nodiscard]] bool isCashierChannel(const QString& channel);

// The effective state of an order: "refunded" stays; a non-empty "credit_posted_at" text is "credited";
// "cancelled" reads as "closed"; anything else is its "state" (empty when missing).
[[nodiscard]] QString orderState(const QJsonObject& order);
// "paid", "credited", "closed", "refunded": nothing more happens to the order.
[[nodiscard]] bool isFinalState(const QString& state);
// The states a status query may report: the final ones, "pending" and "manual_review".
[[nodiscard]] bool isReportedState(const QString& state);

// Whether an answer's order can be shown and paid: "id", "state" and "channel" non-empty texts,
// "amount_minor" a whole number of minor units (0 to 2^53 - 1), and the other members the payment dialog
// reads, when present and not null, of their type (texts, points as numbers, objects, flags).
[[nodiscard]] bool isOrderObject(const QJsonObject& order);
// An order's "currency", "CNY" when missing or not text.
[[nodiscard]] QString orderCurrency(const QJsonObject& order);
// An order's "id" as text (a number in its decimal form).
[[nodiscard]] QString idText(const QJsonValue& id);
// "account/orders/" + the id with every character outside RFC 3986's unreserved set percent-encoded, then
// "/" + action ("checkout", "refresh", "cancel").
[[nodiscard]] QString orderRoute(const QString& id, const QString& action);

// What an order request key belongs to: package code, currency, channel, coupon and quote key joined by
// "|", and for a custom amount "|" and the amount.
struct OrderDraft {
    QString currency;
    QString channel;
    QString code;
    QString quoteKey;
    QString coupon; // trimmed and upper-cased; empty for a custom amount
    bool custom = false;
    qint64 amountMinor = 0;

    [[nodiscard]] QString fingerprint() const;
    // The body of POST "account/orders" with this key.
    [[nodiscard]] QJsonObject requestBody(const QString& requestKey) const;
};

} // namespace payment
