#include "controller/app_controller.h"
#include "controller/session_binding.h"
#include "ui_text.h"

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

// Repeated calls change nothing. Idle, the program may end at once; a running session is stopped and
// settled first, and its settlement emits `exitReady`.
void AppController::quit() {
    if (m_quitRequested)
        return;
    googleCancel();
    m_quitRequested = true;
    if (m_state.value(QStringLiteral("liveState")).toString() == QLatin1String("idle"))
        emit exitReady();
    else
        stopLive(uiText(QT_TRANSLATE_NOOP("ZolteUI", "正在停止并核账后退出")));
}

// ---- Steps of the live session, empty for now ----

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
