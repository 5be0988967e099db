#include "controller/payment_rules.h"

#include <QUrl>

namespace payment {

namespace {

const char kAgreementVersion[] = "2026-11-01";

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
    if (state == QLatin1String("refunded"))
        return state;
    const QJsonValue credited = order.value(QLatin1String("credit_posted_at"));
    if (credited.isString() && !credited.toString().isEmpty())
        return QStringLiteral("credited");
    if (state == QLatin1String("cancelled"))
        return QStringLiteral("closed");
    return state;
}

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

QString idText(const QJsonValue& id) {
    return id.toVariant().toString();
}

QString orderRoute(const QString& id, const QString& action) {
    return QStringLiteral("account/orders/") + QString::fromLatin1(QUrl::toPercentEncoding(id)) +
           QLatin1Char('/') + action;
}

QString OrderDraft::fingerprint() const {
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
    if (custom)
        body.insert(QStringLiteral("custom_amount_minor"), amountMinor);
    else
        body.insert(QStringLiteral("coupon_code"), coupon);
    if (!quoteKey.isEmpty())
        body.insert(QStringLiteral("price_quote"), quoteKey);
    return body;
}

} // namespace payment
