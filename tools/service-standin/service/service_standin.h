#pragma once

#include "service/account_routes.h"
#include "service/google_desk.h"
#include "service/live_desk.h"
#include "service/order_desk.h"
#include "service/reference_store.h"
#include "service/support_desk.h"
#include "service/update_channel.h"
#include "service/wallet_routes.h"
#include "standin_server.h"

#include <QMutex>
#include <functional>
#include <optional>

// The local stand-in of the whole cloud service, in memory: accounts and tokens, wallets and their
// ledger, packages and orders with their cashier pages, live sessions billed by running time,
// reference images, support, Google sign-in, promotion hand-offs and the update channel. Give its
// handler to a StandinServer with setService: the server's script still overrides any route, and
// faults laid on a route apply to the service's answers.
//
//   ServiceStandin service(settings);
//   server.setService(service.handler());
//
// Requests are answered one at a time from any thread; time comes from the clock (the system's unless
// a test sets its own), and what has fallen due (a payment by delay, the end of a session) happens
// before each request is answered.
class ServiceStandin {
public:
    explicit ServiceStandin(ServiceSettings settings = {});
    ServiceStandin(const ServiceStandin&) = delete;
    ServiceStandin& operator=(const ServiceStandin&) = delete;

    [[nodiscard]] ScriptedReply answer(const RecordedRequest& request);
    [[nodiscard]] StandinServer::Handler handler();
    // Milliseconds since the epoch.
    void setClock(std::function<qint64()> clock);
    [[nodiscard]] const ServiceSettings& settings() const { return m_settings; }

    // What a person or a test may look at, by account e-mail.
    void addAccount(const SeedAccount& seed);
    [[nodiscard]] std::optional<Balance> balance(const QString& email) const;
    [[nodiscard]] QList<BillEntry> ledger(const QString& email) const; // newest first
    [[nodiscard]] QList<Mail> mails() const;
    [[nodiscard]] QList<LiveSession> liveSessions() const;
    [[nodiscard]] std::optional<Order> order(const QString& id) const;
    [[nodiscard]] QString cashierUrl(const QString& orderId) const;
    [[nodiscard]] QJsonArray incidents() const;
    // The server loses its copies of the reference images (a cache miss for the next start).
    void forgetReferenceImages();

private:
    [[nodiscard]] ScriptedReply route(const RecordedRequest& request, qint64 now);
    [[nodiscard]] const Account* accountOf(const QString& email) const;

    mutable QMutex m_mutex;
    std::function<qint64()> m_clock;
    const ServiceSettings m_settings;
    AccountBook m_accounts;
    WalletBook m_wallets;
    Catalogue m_catalogue;
    PromotionDesk m_promotion;
    AccountRoutes m_accountRoutes;
    GoogleDesk m_google;
    WalletRoutes m_walletRoutes;
    OrderDesk m_orders;
    ReferenceStore m_references;
    LiveDesk m_live;
    SupportDesk m_support;
    UpdateChannel m_updates;
    RouteTable m_routes;
};
