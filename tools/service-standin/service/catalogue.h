#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A point package on sale in one currency.
struct Package {
    QString code;
    QString currency; // "CNY" or "USD"
    QString name;
    QString description;
    qint64 amountMinor = 0;
    qint64 originalMinor = 0; // the price before the promotion; 0 without one
    QString badge;
    qint64 paidPoints = 0;
    qint64 giftPoints = 0;
    int purchaseLimit = 0; // purchases per account; 0 for no limit
    int validityMonths = 1;
    QStringList channels;
    QString quoteKey;
    bool allowCoupon = true;
    QString usdtAmount; // USD packages: the USDT quote ("9.900")
};

// The packages of the service in CNY and USD, the custom recharge and the coupons.
class Catalogue {
public:
    static constexpr qint64 kCustomMinimumMinor = 10000;
    static constexpr qint64 kCustomMaximumMinor = 5'000'000;
    static constexpr int kCustomPointsPerYuan = 10;
    static constexpr int kCustomValidityMonths = 12;
    static constexpr char kCustomCode[] = "custom-recharge";
    static constexpr char kCustomQuoteKey[] = "q-custom-recharge-2026";
    static constexpr char kAgreementVersion[] = "2026-11-01";

    Catalogue();

    [[nodiscard]] const Package* find(const QString& code, const QString& currency) const;
    // The payment policy of a currency for an account: `bought` counts the account's paid orders of a
    // package, for the purchase limits.
    [[nodiscard]] QJsonObject policy(const QString& currency,
                                     const std::function<int(const QString&)>& bought) const;
    // The discount of a coupon in percent; none for an unknown one.
    [[nodiscard]] static std::optional<int> couponPercent(const QString& code);
    [[nodiscard]] static bool channelFits(const QString& channel, const QString& currency);

private:
    [[nodiscard]] static QJsonObject packageJson(const Package& package, int bought);

    QList<Package> m_packages;
};
