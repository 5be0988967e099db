#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QtGlobal>

// The receiving details of a USDT wallet transfer ("gate_wallet") as a checkout returns them, checked
// against the order before the address is shown.
namespace payment {

// An amount text of exactly three decimals without a leading zero ("10.000", "0.012") in micro-USDT
// (thousandths times 1000); -1 for anything else.
[[nodiscard]] qint64 walletMicroAmount(const QJsonValue& text);

// The three amounts in micro-USDT against the order's amount in minor units (cents): the base is the
// order amount times 10000 (an overflow fails), the discount lies in 1000..99000, base - discount is the
// amount to pay, and both the order amount and that amount are above 0.
[[nodiscard]] bool walletAmountsConsistent(qint64 orderAmountMinor, qint64 base, qint64 discount,
                                           qint64 amount);

// "mode" "gate_wallet", "chain" "TRX", "address" T and 33 base58 characters, and consistent amounts.
[[nodiscard]] bool gateWalletValid(const QJsonObject& wallet, qint64 orderAmountMinor);

} // namespace payment
