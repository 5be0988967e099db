#include "controller/app_controller.h"
#include "controller/live_rules.h"
#include "network/api_client.h"
#include "ui_text.h"

#include <climits>

// What decides whether a started session may go on: the start-up guard (the service must confirm that
// the AI picture reached this client before deadline A, or B once the picture is seen) and the
// heartbeat every 5 s, whose reply may confirm the start, end the session or report a reference switch.

namespace {

constexpr int kOutputConfirmMaxTimeoutMs = 3000;
constexpr int kOutputConfirmMaxRetryMs = 500;
constexpr int kHeartbeatTimeoutMs = 4000;
const QString kOutputReadyRoute = QStringLiteral("account/live/output-ready");
const QString kHeartbeatRoute = QStringLiteral("account/live/heartbeat");

const char* const kUnconfirmed =
    QT_TRANSLATE_NOOP("ZolteUI", "本次连接未完成确认，已停止并核账，请稍后重试。");
const char* const kInterrupted = QT_TRANSLATE_NOOP("ZolteUI", "连接中断，AI 已停止，账单核实中");

bool sessionLive(const QString& live) {
    return live == QLatin1String("connecting") || live == QLatin1String("running");
}

} // namespace

// ---- The start-up guard ----

void AppController::clearStartupDeadline() {
    m_startupGuard = false;
    m_startupGuardAccepted = false;
    m_firstFrameSeen = false;
    m_outputConfirmInFlight = false;
    m_startupDeadlineTimer.stop();
    m_outputConfirmTimer.stop();
    m_startupDeadline.setForever();
    m_confirmDeadline.setForever();
}

// True when the deadline in force has passed: the session is then stopped with the reason
// "startup_timeout".
bool AppController::checkStartupDeadline() {
    if (!m_startupGuard)
        return false;
    const bool pictureSeen = m_firstFrameSeen;
    if (!(pictureSeen ? m_confirmDeadline : m_startupDeadline).hasExpired())
        return false;
    m_stopReason = QStringLiteral("startup_timeout");
    m_stopMessage = pictureSeen ? uiSource(kUnconfirmed)
                                : uiSource(QT_TRANSLATE_NOOP("ZolteUI", "暂未收到 AI 画面，请重试"));
    recordIncident(pictureSeen ? QStringLiteral("rtc_error") : QStringLiteral("no_first_frame"));
    stopLive(m_stopMessage);
    return true;
}

// A timer may fire a little early: it then waits for the rest of the deadline in force.
void AppController::onStartupTimer() {
    if (!m_startupGuard || checkStartupDeadline())
        return;
    const ClockDeadline& inForce = m_firstFrameSeen ? m_confirmDeadline : m_startupDeadline;
    m_startupDeadlineTimer.start(live_rules::clampedMs(inForce.remainingMs(), 1, INT_MAX));
}

void AppController::confirmStartupOutput() {
    if (!m_startupGuard || !m_startupGuardAccepted || !m_firstFrameSeen || m_outputConfirmInFlight ||
        m_stopLatch || m_quitRequested || checkStartupDeadline())
        return;
    const QJsonObject binding = liveSessionBinding();
    if (binding.value(QLatin1String("session_id")).toString().isEmpty())
        return;
    m_outputConfirmInFlight = true;
    const int account = m_accountGeneration;
    const qint64 start = m_startGeneration;
    m_api->request(
        QStringLiteral("POST"), kOutputReadyRoute, binding,
        [this, account, start, binding](const ApiResult& result) {
            applyOutputConfirmReply(result, account, start, binding);
        },
        live_rules::clampedMs(m_confirmDeadline.remainingMs(), 1, kOutputConfirmMaxTimeoutMs));
}

void AppController::applyOutputConfirmReply(const ApiResult& result, int accountGeneration,
                                            qint64 startGeneration, const QJsonObject& sent) {
    if (accountGeneration != m_accountGeneration || startGeneration != m_startGeneration || !m_startupGuard ||
        m_stopLatch || m_quitRequested)
        return;
    m_outputConfirmInFlight = false;
    if (checkStartupDeadline())
        return;
    const QJsonObject payload = envelopePayload(result).toObject();
    if (result.ok && live_rules::echoesBinding(payload, sent) &&
        payload.value(QLatin1String("output_confirmed")).toBool()) {
        clearStartupDeadline(); // confirmed: nothing stops this session for reasons of time any more
        return;
    }
    if (live_rules::isTransientFailure(result)) {
        m_outputConfirmTimer.start(
            live_rules::clampedMs(m_confirmDeadline.remainingMs(), 1, kOutputConfirmMaxRetryMs));
        return;
    }
    m_stopReason = QStringLiteral("startup_unconfirmed");
    m_stopMessage = uiSource(kUnconfirmed);
    stopLive(m_stopMessage);
}

// ---- The heartbeat ----

void AppController::sendHeartbeat() {
    if (m_heartbeatInFlight || !sessionLive(m_state.value(QStringLiteral("liveState")).toString()))
        return;
    m_heartbeatInFlight = true;
    const HeartbeatSent sent{
        m_state.value(QStringLiteral("liveSessionId")).toString(), m_startGeneration, m_switchGeneration,
        live_rules::heartbeatBody(liveSessionBinding(), m_switchCommandId, m_switchRequestKey),
        ownUploadUnderWay()};
    m_api->request(
        QStringLiteral("POST"), kHeartbeatRoute, sent.body,
        [this, sent](const ApiResult& result) { applyHeartbeatReply(result, sent); }, kHeartbeatTimeoutMs);
}

void AppController::applyHeartbeatReply(const ApiResult& result, const HeartbeatSent& sent) {
    if (sent.startGeneration != m_startGeneration)
        return;
    m_heartbeatInFlight = false;
    if (m_state.value(QStringLiteral("liveSessionId")).toString() != sent.sessionId ||
        !sessionLive(m_state.value(QStringLiteral("liveState")).toString()))
        return;
    const QJsonObject payload = envelopePayload(result).toObject();
    if (result.ok && !acceptSessionBinding(payload, true))
        return; // names another session or start
    if (!result.ok)
        applyHeartbeatFailure(result, sent);
    else
        applyHeartbeatState(payload, sent);
}

// Before the start is confirmed a failure stops the session, unless after the first AI picture the
// failure may pass by itself (the deadline decides then); a confirmed running session survives one
// retryable miss. No answer while the person's own reference upload held the link is no miss: the
// heartbeat waited behind the upload on the way out, reaches the service late and tells nothing of the
// session (the service still ends a session whose heartbeats stop reaching it).
void AppController::applyHeartbeatFailure(const ApiResult& result, const HeartbeatSent& sent) {
    if (!m_startupGuard && result.retryable && result.status == 0 &&
        (sent.behindUpload || ownUploadUnderWay()))
        return;
    if (m_startupGuard && m_firstFrameSeen && live_rules::isTransientFailure(result)) {
        checkStartupDeadline();
        return;
    }
    if (!m_startupGuard &&
        m_state.value(QStringLiteral("liveState")).toString() == QLatin1String("running") &&
        result.retryable && !m_heartbeatMissed) {
        m_heartbeatMissed = true;
        return;
    }
    stopLive(uiSource(kInterrupted));
}

void AppController::applyHeartbeatState(const QJsonObject& payload, const HeartbeatSent& sent) {
    m_heartbeatMissed = false;
    const QString state = payload.value(QLatin1String("state")).toString();
    if (state == QLatin1String("ended") || state == QLatin1String("stopping") ||
        state == QLatin1String("reconcile_required")) {
        recordSessionEnd(payload);
        const bool serverReason = m_stopReason == QLatin1String("session_budget_exhausted") ||
                                  m_stopReason == QLatin1String("startup_timeout");
        stopLive(serverReason ? m_stopMessage : uiSource(QT_TRANSLATE_NOOP("ZolteUI", "服务端正在核账")));
        return;
    }
    if (m_startupGuard && m_firstFrameSeen && state == QLatin1String("running") &&
        live_rules::echoesBinding(payload, sent.body) && live_rules::confirmsStartup(payload)) {
        if (checkStartupDeadline())
            return;
        clearStartupDeadline();
    }
    if (sent.switchGeneration == m_switchGeneration &&
        m_state.value(QStringLiteral("liveState")).toString() == QLatin1String("running"))
        applyReferenceCommand(payload.value(QLatin1String("reference_command")).toObject());
}
