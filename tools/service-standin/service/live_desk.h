#pragma once

#include "service/live_session.h"
#include "service/live_tariff.h"
#include "service/reference_store.h"
#include "service/route_table.h"
#include "service/rtc_grant.h"

#include <QHash>
#include <QSet>

// The live routes: start (RTC credentials for the stand-in engine's channel and its loopback AI
// peer), output confirmation, heartbeats, reference switches, stop and the current state. Every reply
// names the session and echoes the caller's start request key. Running time is billed at the tariff
// from points held at the start (held again in chunks while it runs); when no more can be held the
// session ends with "session_budget_exhausted".
class LiveDesk {
public:
    LiveDesk(const ServiceSettings& settings, WalletBook& wallets, const ReferenceStore& references);
    void addRoutes(RouteTable& routes);
    // Ends what is due: start-ups never confirmed, budgets run out, sessions whose heartbeats stopped.
    void advance(qint64 now);
    [[nodiscard]] const LiveSession* session(const QString& id) const;
    [[nodiscard]] QList<LiveSession> sessions() const { return m_sessions.values(); }

private:
    static constexpr qint64 kExtendBeforeMs = 30'000; // hold more this long before the held points run out
    static constexpr qint64 kStartupSlackMs = 5'000;  // beyond the client's own start-up deadline

    ScriptedReply start(ServiceCall& call);
    ScriptedReply outputReady(ServiceCall& call);
    ScriptedReply heartbeat(ServiceCall& call);
    ScriptedReply switchReference(ServiceCall& call);
    ScriptedReply stop(ServiceCall& call);
    ScriptedReply current(ServiceCall& call);

    [[nodiscard]] std::optional<ScriptedReply> refuseReference(const ServiceCall& call) const;
    LiveSession& open(const ServiceCall& call);
    // The account's session named by id or, without one, by start request key.
    [[nodiscard]] LiveSession* find(qint64 account, const QString& sessionId, const QString& startKey);
    [[nodiscard]] LiveSession* unended(qint64 account);
    // The session the body names (binding), and the answer when there is none.
    [[nodiscard]] LiveSession* named(const ServiceCall& call);
    [[nodiscard]] static ScriptedReply sessionMissing();
    [[nodiscard]] QJsonObject bindingJson(const LiveSession& session, const QString& startKey) const;
    void hold(LiveSession& session, qint64 now);
    void end(LiveSession& session, qint64 at, const QString& reason, qint64 billed);
    void endDue(LiveSession& session, qint64 now);
    [[nodiscard]] qint64 billedUntil(const LiveSession& session, qint64 at) const;

    const ServiceSettings& m_settings;
    LiveTariff m_tariff;
    WalletBook& m_wallets;
    const ReferenceStore& m_references;
    RtcGrant m_grant;
    QHash<QString, LiveSession> m_sessions;
    QSet<QString> m_cancelledKeys; // start keys stopped before their start arrived
    int m_started = 0;
};
