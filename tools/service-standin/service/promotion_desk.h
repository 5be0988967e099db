#pragma once

#include "service/route_table.h"
#include "service/service_settings.h"

#include <QHash>

// Promotion sources: link proofs that the service knows, and browser hand-offs, whose page (opened by
// the client in the browser) recognises the visitor's source.
class PromotionDesk {
public:
    explicit PromotionDesk(const ServiceSettings& settings);
    void addRoutes(RouteTable& routes);

    // True when the proof names a source: a known link proof, or a hand-off whose page found one.
    [[nodiscard]] bool matched(const QString& proof, qint64 now) const;

private:
    struct Handoff {
        QString pageId;
        qint64 createdMs = 0;
        bool visited = false;
    };
    static constexpr qint64 kHandoffLifetimeMs = 10 * 60 * 1000;

    ScriptedReply start(ServiceCall& call);
    ScriptedReply status(ServiceCall& call);
    ScriptedReply visit(ServiceCall& call);
    [[nodiscard]] QString handoffState(const Handoff& handoff, qint64 now) const;

    const ServiceSettings& m_settings;
    QHash<QString, Handoff> m_handoffs; // by proof
};
