#pragma once

#include "service/live_tariff.h"
#include "service/route_table.h"
#include "service/wallet_book.h"

// The wallet and its ledger as the client reads them: balances with the start requirements of a live
// session, and the credit entries ("bills") page by page, newest first.
class WalletRoutes {
public:
    WalletRoutes(const ServiceSettings& settings, WalletBook& wallets);
    void addRoutes(RouteTable& routes);
    [[nodiscard]] QJsonObject walletJson(qint64 account) const;

private:
    LiveTariff m_tariff;
    WalletBook& m_wallets;
};
