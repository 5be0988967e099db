#include "controller/app_controller.h"
#include "controller/session_binding.h"

// ---- Built here ----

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
    if (verdict.accepted && !verdict.sessionId.isEmpty())
        setState(QStringLiteral("liveSessionId"), verdict.sessionId);
    return verdict.accepted;
}

// ---- Steps of the live session, empty for now ----

void AppController::quit() {}

void AppController::beginLive(bool, const QJsonObject&) {}

void AppController::stopLive(const QString&) {}

void AppController::stopLiveAction() {}

void AppController::onMediaStarted(bool) {}

void AppController::onMediaStopped() {}

void AppController::onFirstFrameTimeout() {}

void AppController::onStartupTimer() {}

void AppController::confirmStartupOutput() {}

void AppController::onSwitchConfirmTimeout() {}

void AppController::sendHeartbeat() {}

void AppController::pollLiveCurrent() {}
