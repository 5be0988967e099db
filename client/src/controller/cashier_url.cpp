/*
 * Decides whether a payment page address may be used: first the form of the address is checked,
 * then the host, and for "usdt" also the path. Each step can only refuse or pass on, and a channel
 * without a branch ends in false. The overload without hosts uses the configured ones, built once
 * at its first call.
 */
#include "controller/cashier_url.h"

#include "zolte/build_settings.h"

namespace payment {

namespace {

constexpr int kHttpsPort = 443;

bool plainHttps(const QUrl& url) {
    // QUrl::port() gives -1 when the address names no port, which for https means 443 as well.
    return url.isValid() && url.scheme() == QLatin1String("https") && url.userInfo().isEmpty() &&
           !url.hasFragment() && (url.port() == -1 || url.port() == kHttpsPort);
}

bool cryptoPageAllowed(const QString& host, const QString& path, const CashierHosts& hosts) {
    if (host == hosts.cryptoApp && (path == QLatin1String("/webpay") || path == QLatin1String("/webpay/")))
        return true;
    const bool pageHost = host == hosts.cryptoPages[0] || host == hosts.cryptoPages[1];
    // The closing slash belongs to the prefix: "/cashier/a" passes, "/cashierx" does not.
    return pageHost && path.startsWith(QLatin1String("/cashier/"));
}

} // namespace

CashierHosts CashierHosts::configured() {
    return {QString::fromLatin1(zolte::build::alipayGatewayHost),
            QString::fromLatin1(zolte::build::cryptoCashierAppHost),
            {QString::fromLatin1(zolte::build::cryptoCashierPageHosts[0]),
             QString::fromLatin1(zolte::build::cryptoCashierPageHosts[1])}};
}

bool cashierUrlAllowed(const QUrl& url, const QString& channel, const CashierHosts& hosts) {
    if (!plainHttps(url))
        return false;
    const QString host = url.host(QUrl::FullyDecoded);
    if (host.isEmpty())
        return false;
    if (channel == QLatin1String("alipay"))
        return host == hosts.alipayGateway;
    if (channel == QLatin1String("usdt"))
        return cryptoPageAllowed(host, url.path(QUrl::FullyDecoded), hosts);
    return false;
}

bool cashierUrlAllowed(const QUrl& url, const QString& channel) {
    static const CashierHosts hosts = CashierHosts::configured();
    return cashierUrlAllowed(url, channel, hosts);
}

} // namespace payment
