/*
 * Connects the controller's stored session id and start key to the rules in binding, so that
 * requests name the session and replies are checked against the same two values.
 */
#include "controller/app_controller.h"
#include "controller/session_binding.h"

// `LiveSessionBinding`: what names the session in every live request after the start.

QJsonObject AppController::liveSessionBinding() const {
    return binding::liveSessionBinding(m_state.value(QStringLiteral("liveSessionId")).toString(),
                                       m_startRequestKey);
}

QString AppController::liveSessionQuery(const QString& route) const {
    return binding::liveSessionQuery(route, liveSessionBinding());
}

bool AppController::acceptSessionBinding(const QJsonObject& payload, bool requireKey) {
    const binding::Verdict verdict = binding::acceptSessionBinding(
        payload, requireKey, m_startRequestKey, m_state.value(QStringLiteral("liveSessionId")).toString());
    // An accepted reply may carry no session id; the stored one is then kept, not blanked.
    if (verdict.accepted && !verdict.sessionId.isEmpty())
        setState(QStringLiteral("liveSessionId"), verdict.sessionId);
    return verdict.accepted;
}
