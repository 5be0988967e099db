/*
 * Serves an account's balances and its bills as JSON from a shared WalletBook, which it reads and
 * never changes. addRoutes registers two handlers that capture this object, so it and the book
 * have to live as long as the handlers may be called.
 */
#include "service/wallet_routes.h"

#include "service/service_reply.h"

namespace {
constexpr int kBillPageSize = 10;
}

WalletRoutes::WalletRoutes(const ServiceSettings& settings, WalletBook& wallets)
    : m_tariff(settings)
    , m_wallets(wallets) {}

void WalletRoutes::addRoutes(RouteTable& routes) {
    using Access = RouteTable::Access;
    routes.add("GET", QStringLiteral("account/wallet"), Access::Account,
               [this](ServiceCall& call) { return service_reply::data(walletJson(call.account->id)); });
    routes.add("GET", QStringLiteral("account/bills"), Access::Account, [this](ServiceCall& call) {
        QJsonArray rows;
        // Rows keep the order of entries, newest first, before they are cut into pages.
        for (const BillEntry& entry : m_wallets.entries(call.account->id))
            rows.append(entry.toJson());
        return service_reply::data(service_reply::pagedList(rows, call.pageNumber(), kBillPageSize));
    });
}

QJsonObject WalletRoutes::walletJson(qint64 account) const {
    const Balance balance = m_wallets.balance(account);
    // The estimate and safety_points rest on available points alone, so points already held for a
    // session do not count. With 40 available and a reservation size of 60, safety_points is 40.
    const QJsonObject liveStart{
        {QStringLiteral("minimum_points"), m_tariff.minimumPoints()},
        {QStringLiteral("estimated_seconds"), m_tariff.msFor(balance.available()) / 1000},
        {QStringLiteral("safety_points"), std::min(balance.available(), m_tariff.reservationPoints())}};
    return {{QStringLiteral("paid"), balance.paid},
            {QStringLiteral("gift"), balance.gift},
            {QStringLiteral("held"), balance.held()},
            {QStringLiteral("paid_held"), balance.paidHeld},
            {QStringLiteral("gift_held"), balance.giftHeld},
            {QStringLiteral("total_consumed_points"), balance.consumed},
            {QStringLiteral("live_start"), liveStart}};
}
