/*
 * Holds a fixed price list, built once in the constructor, and turns it into the JSON a client
 * needs to show a shop. A package is identified by code and currency together, since starter and
 * pro exist in both CNY and USD. policy picks the packages of one currency, asks the caller how
 * often each was bought and lets packageJson decide whether it may be bought again. Prices are
 * whole numbers in the minor unit, so 990 means 9.90.
 */
#include "service/catalogue.h"

#include <QJsonArray>

namespace {

Package package(QString code, QString currency, QString name, qint64 amountMinor, qint64 paid, qint64 gift,
                QStringList channels) {
    Package p;
    p.code = std::move(code);
    p.currency = std::move(currency);
    p.name = std::move(name);
    p.amountMinor = amountMinor;
    p.paidPoints = paid;
    p.giftPoints = gift;
    p.channels = std::move(channels);
    // Reads the members because the code and currency parameters have been moved from by now.
    // Starter in USD gives q-starter-usd-2026. The key does not contain the price, so a changed
    // amount keeps the same key.
    p.quoteKey = QStringLiteral("q-%1-%2-2026").arg(p.code, p.currency.toLower());
    return p;
}

// Serves both the CNY packages and channelFits, so a channel added here reaches both. The USD side
// of channelFits names its channel itself; a change to the list below has to be made there too.
const QStringList kCnyChannels{QStringLiteral("alipay"), QStringLiteral("wechat")};
const QStringList kUsdChannels{QStringLiteral("usdt")};

} // namespace

Catalogue::Catalogue() {
    Package trial = package(QStringLiteral("trial"), QStringLiteral("CNY"), QStringLiteral("体验包"), 990,
                            100, 0, kCnyChannels);
    // One purchase per account: packageJson reports the package as ineligible once the count
    // reaches 1.
    trial.purchaseLimit = 1;
    trial.allowCoupon = false;
    trial.description = QStringLiteral("新用户体验，约 1 分钟 AI 创作");
    Package standard = package(QStringLiteral("standard"), QStringLiteral("CNY"), QStringLiteral("标准包"),
                               19800, 2000, 300, kCnyChannels);
    // Above the price of 19800, which is what makes packageJson show the promotion with the old
    // price and the badge.
    standard.originalMinor = 24800;
    standard.badge = QStringLiteral("限时优惠");
    standard.allowCoupon = false;
    m_packages = {trial,
                  package(QStringLiteral("starter"), QStringLiteral("CNY"), QStringLiteral("入门包"), 6800,
                          600, 60, kCnyChannels),
                  standard,
                  package(QStringLiteral("pro"), QStringLiteral("CNY"), QStringLiteral("专业包"), 49800, 5500,
                          1000, kCnyChannels)};
    Package starterUsd = package(QStringLiteral("starter"), QStringLiteral("USD"), QStringLiteral("Starter"),
                                 990, 600, 60, kUsdChannels);
    // The same price as text, 990 minor units being 9.900. It is not calculated from the amount,
    // so change the two together. A filled value also marks the package as payable in USDT.
    starterUsd.usdtAmount = QStringLiteral("9.900");
    Package proUsd = package(QStringLiteral("pro"), QStringLiteral("USD"), QStringLiteral("Pro"), 6990, 5500,
                             1000, kUsdChannels);
    proUsd.usdtAmount = QStringLiteral("69.900");
    m_packages += {starterUsd, proUsd};
}

const Package* Catalogue::find(const QString& code, const QString& currency) const {
    // Code alone would be ambiguous: pro costs 49800 in CNY and 6990 in USD. The result points
    // into the package list and belongs to the catalogue; null means there is no such pair.
    for (const Package& p : m_packages)
        if (p.code == code && p.currency == currency)
            return &p;
    return nullptr;
}

std::optional<int> Catalogue::couponPercent(const QString& code) {
    // The comparison is exact, so lower case or surrounding spaces give no discount. An unknown
    // code yields no value, which a caller can tell apart from a discount of 0 percent.
    if (code == QLatin1String("ZOLTE10"))
        return 10;
    return std::nullopt;
}

bool Catalogue::channelFits(const QString& channel, const QString& currency) {
    // A currency other than USD falls to the second test, which insists on CNY, so an unknown
    // currency fits no channel.
    return currency == QLatin1String("USD")
               ? channel == QLatin1String("usdt")
               : kCnyChannels.contains(channel) && currency == QLatin1String("CNY");
}

QJsonObject Catalogue::packageJson(const Package& p, int bought) {
    // A limit of 0 means unlimited. With a limit of 1, a count of 0 is eligible and a count of 1
    // is not.
    const bool eligible = p.purchaseLimit == 0 || bought < p.purchaseLimit;
    QJsonObject pricing{{QStringLiteral("quote_key"), p.quoteKey},
                        {QStringLiteral("promotion_allow_coupon"), p.allowCoupon},
                        {QStringLiteral("promotion_active"), p.originalMinor > p.amountMinor}};
    // The old price and badge are sent just when the old price is really higher. For standard,
    // 24800 against 19800 passes; an equal or lower value leaves both members out and
    // promotion_active false.
    if (p.originalMinor > p.amountMinor) {
        pricing.insert(QStringLiteral("original_amount_minor"), p.originalMinor);
        pricing.insert(QStringLiteral("badge_text"), p.badge);
    }
    QJsonObject json{{QStringLiteral("code"), p.code},
                     {QStringLiteral("currency"), p.currency},
                     {QStringLiteral("name"), p.name},
                     {QStringLiteral("description"), p.description},
                     {QStringLiteral("amount_minor"), p.amountMinor},
                     {QStringLiteral("pricing"), pricing},
                     {QStringLiteral("paid_points"), p.paidPoints},
                     {QStringLiteral("gift_points"), p.giftPoints},
                     {QStringLiteral("purchase_limit"), p.purchaseLimit},
                     {QStringLiteral("validity_months"), p.validityMonths},
                     {QStringLiteral("eligible"), eligible},
                     {QStringLiteral("payment_channels"), QJsonArray::fromStringList(p.channels)},
                     {QStringLiteral("usdt_eligible"), !p.usdtAmount.isEmpty()}};
    // The reason is present only for an ineligible package, so a client should read eligible
    // first.
    if (!eligible)
        json.insert(QStringLiteral("ineligible_reason"),
                    QStringLiteral("每个账号限购 %1 次").arg(p.purchaseLimit));
    if (!p.usdtAmount.isEmpty())
        json.insert(QStringLiteral("usdt_quote"),
                    QJsonObject{{QStringLiteral("amount"), p.usdtAmount}, {QStringLiteral("asset"), "USDT"}});
    return json;
}

QJsonObject Catalogue::policy(const QString& currency,
                              const std::function<int(const QString&)>& bought) const {
    QJsonArray items;
    for (const Package& p : m_packages)
        if (p.currency == currency)
            items.append(packageJson(p, bought(p.code)));
    QJsonArray channels;
    // Every channel is listed, with a flag for the requested currency: for USD, usdt is available
    // while alipay and wechat are not. An unknown currency gives an empty item list and no
    // available channel.
    for (const QString& channel :
         {QStringLiteral("alipay"), QStringLiteral("wechat"), QStringLiteral("usdt")})
        channels.append(QJsonObject{{QStringLiteral("channel"), channel},
                                    {QStringLiteral("available"), channelFits(channel, currency)}});
    QJsonObject policy{{QStringLiteral("currencies"), QJsonArray{"CNY", "USD"}},
                       {QStringLiteral("purchase_enabled"), true},
                       {QStringLiteral("payment_channels"), channels},
                       {QStringLiteral("all_payment_channels"), QJsonObject{{QStringLiteral("alipay"), true},
                                                                            {QStringLiteral("wechat"), true},
                                                                            {QStringLiteral("usdt"), true}}},
                       {QStringLiteral("items"), items}};
    // Custom amounts are priced in points per yuan, so the block is left out for other currencies,
    // and a client has to treat it as optional.
    if (currency == QLatin1String("CNY"))
        policy.insert(QStringLiteral("custom_recharge"),
                      QJsonObject{{QStringLiteral("code"), kCustomCode},
                                  {QStringLiteral("minimum_minor"), kCustomMinimumMinor},
                                  {QStringLiteral("points_per_yuan"), kCustomPointsPerYuan},
                                  {QStringLiteral("validity_months"), kCustomValidityMonths},
                                  {QStringLiteral("quote_key"), kCustomQuoteKey}});
    return policy;
}
