#pragma once

#include "service/account_routes.h"

#include <QHash>

// Google sign-in as the service runs it: the client opens a flow, the browser finishes it on the
// authorization page (served here in place of Google's), and the client's polls, proven by the claim
// verifier whose digest opened the flow, collect the session.
class GoogleDesk {
public:
    GoogleDesk(const ServiceSettings& settings, AccountBook& accounts, AccountRoutes& accountRoutes);
    void addRoutes(RouteTable& routes);

private:
    struct Flow {
        QString claimChallenge; // lower-case hex SHA-256 of the verifier
        qint64 createdMs = 0;
        QString email; // set once the authorization page was visited
    };
    static constexpr qint64 kFlowLifetimeMs = 10 * 60 * 1000;

    ScriptedReply start(ServiceCall& call);
    ScriptedReply poll(ServiceCall& call);
    ScriptedReply cancel(ServiceCall& call);
    ScriptedReply authorize(ServiceCall& call);
    // The flow named by the body's "flow_id" whose challenge the body's "claim_verifier" proves.
    [[nodiscard]] Flow* provenFlow(const ServiceCall& call);

    const ServiceSettings& m_settings;
    AccountBook& m_accounts;
    AccountRoutes& m_accountRoutes;
    QHash<QString, Flow> m_flows; // by flow id
};
