#pragma once

#include "service/catalogue.h"
#include "service/route_table.h"
#include "service/service_settings.h"
#include "service/wallet_book.h"

#include <QHash>
#include <QList>
#include <variant>

// A payment order of an account.
struct Order {
    QString id;
    qint64 account = 0;
    QString requestKey;
    QString fingerprint; // what the request key was used for
    QString packageCode;
    QString packageName;
    QString currency;
    QString channel;
    QString couponCode;
    qint64 amountMinor = 0;
    qint64 paidPoints = 0;
    qint64 giftPoints = 0;
    QString state = QStringLiteral("pending"); // "pending", "credited" or "closed"
    qint64 createdMs = 0;
    qint64 expiresMs = 0;
    qint64 creditedMs = 0;
    qint64 checkoutMs = -1; // when the checkout started; -1 before
    QString ticket;         // the secret part of the cashier address
    QJsonObject wallet;     // USDT: the receiving details of the transfer
    QJsonObject usdtQuote;
};

// Packages, orders and their checkout. A checkout hands out the cashier address (Alipay), the QR text
// (WeChat Pay, the same address) or the receiving details of a USDT transfer; the order is paid when
// its cashier page is visited, or by itself after the set delay. Paid orders credit the wallet.
class OrderDesk {
public:
    OrderDesk(const ServiceSettings& settings, const Catalogue& catalogue, WalletBook& wallets);
    void addRoutes(RouteTable& routes);
    // Pays the checkouts due by the set delay and closes expired orders.
    void advance(qint64 now);
    [[nodiscard]] const Order* find(const QString& id) const;
    [[nodiscard]] QString cashierUrl(const Order& order) const;

private:
    ScriptedReply packages(ServiceCall& call);
    ScriptedReply create(ServiceCall& call);
    ScriptedReply checkout(ServiceCall& call);
    ScriptedReply refresh(ServiceCall& call);
    ScriptedReply cancel(ServiceCall& call);
    ScriptedReply history(ServiceCall& call);
    ScriptedReply cashierPage(ServiceCall& call);
    // The order the call names, when it belongs to the call's account.
    [[nodiscard]] Order* ownOrder(const ServiceCall& call);
    // The order a valid request describes, or the reply that refuses it.
    [[nodiscard]] std::variant<Order, ScriptedReply> draft(const ServiceCall& call) const;
    [[nodiscard]] int purchases(qint64 account, const QString& code) const;
    [[nodiscard]] QJsonObject orderJson(const Order& order, qint64 now, bool reused = false) const;
    [[nodiscard]] static QJsonObject gateWallet(const Order& order);
    void pay(Order& order, qint64 now);

    const ServiceSettings& m_settings;
    const Catalogue& m_catalogue;
    WalletBook& m_wallets;
    QHash<QString, Order> m_orders;
    QList<QString> m_sequence; // order ids, oldest first
};
