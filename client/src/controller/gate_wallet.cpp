/*
 * Checks wallet transfer details by turning their amount texts into integers and comparing those
 * exactly, without floating point. gateWalletValid() tests the fixed fields and the address form
 * first, then hands the three parsed amounts to walletAmountsConsistent(). A text that does not
 * parse becomes -1, which fails there for each of the three amounts.
 */
#include "controller/gate_wallet.h"

#include <QRegularExpression>

namespace payment {

namespace {

constexpr qint64 kMicroPerMinor = 10000; // one cent in micro-USDT
constexpr qint64 kMicroPerThousandth = 1000;
// In micro-USDT, so the discount runs from 0.001 to 0.099.
constexpr qint64 kLeastDiscount = 1000;
constexpr qint64 kMostDiscount = 99000;

bool tronAddress(const QString& address) {
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("T[1-9A-HJ-NP-Za-km-z]{33}")));
    return pattern.match(address).hasMatch();
}

} // namespace

qint64 walletMicroAmount(const QJsonValue& text) {
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("(0|[1-9][0-9]{0,9})\\.[0-9]{3}")));
    // The pattern fixes three decimals, so removing the point leaves thousandths: "9.988" becomes
    // 9988 and then 9988000.
    if (!text.isString() || !pattern.match(text.toString()).hasMatch())
        return -1;
    // At most 13 digits: thousandths times 1000 stays far below the 64-bit limit.
    return text.toString().remove(QLatin1Char('.')).toLongLong() * kMicroPerThousandth;
}

bool walletAmountsConsistent(qint64 orderAmountMinor, qint64 base, qint64 discount, qint64 amount) {
    if (orderAmountMinor <= 0 || amount <= 0)
        return false;
    qint64 expectedBase = 0;
    if (__builtin_mul_overflow(orderAmountMinor, kMicroPerMinor, &expectedBase))
        return false;
    // An order of 1000 cents expects a base of 10000000; with a discount of 12000 only an amount
    // of 9988000 passes.
    return base == expectedBase && discount >= kLeastDiscount && discount <= kMostDiscount &&
           base - discount == amount;
}

bool gateWalletValid(const QJsonObject& wallet, qint64 orderAmountMinor) {
    if (wallet.value(QLatin1String("mode")).toString() != QLatin1String("gate_wallet") ||
        wallet.value(QLatin1String("chain")).toString() != QLatin1String("TRX") ||
        !tronAddress(wallet.value(QLatin1String("address")).toString()))
        return false;
    return walletAmountsConsistent(orderAmountMinor,
                                   walletMicroAmount(wallet.value(QLatin1String("base_amount"))),
                                   walletMicroAmount(wallet.value(QLatin1String("discount_amount"))),
                                   walletMicroAmount(wallet.value(QLatin1String("amount"))));
}

} // namespace payment
