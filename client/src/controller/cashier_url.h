#pragma once

#include <QString>
#include <QUrl>
#include <array>

// The allow-list of payment cashier addresses: only an address that passes it is shown, opened in the
// system browser or copied for a payment.
namespace payment {

// The hosts a cashier page may live on (build settings in the shipped client).
struct CashierHosts {
    QString alipayGateway;              // Alipay's open-API gateway: any path
    QString cryptoApp;                  // the crypto cashier's micro-app: "/webpay" or "/webpay/"
    std::array<QString, 2> cryptoPages; // the crypto cashier's web pages: "/cashier/..."

    [[nodiscard]] static CashierHosts configured();
};

// https, no user information, no fragment, no port or port 443, and the channel's host and path (host
// and path fully decoded, compared exactly). "alipay" and "usdt" have cashier pages; every other
// channel, "wechat" included, never opens one.
[[nodiscard]] bool cashierUrlAllowed(const QUrl& url, const QString& channel, const CashierHosts& hosts);
[[nodiscard]] bool cashierUrlAllowed(const QUrl& url, const QString& channel);

} // namespace payment
