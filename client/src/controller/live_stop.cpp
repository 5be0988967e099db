#include "controller/app_controller.h"
#include "controller/live_rules.h"
#include "controller/state_rules.h"
#include "media_service_interface.h"
#include "native/native_viewport.h"
#include "network/api_client.h"
#include "ui_text.h"

#include <utility>

// Every session ends the same way, whoever ends it: the client stops its own media at once, asks the
// service to stop the session and settles. The session counts as over only once the service reports it
// closed; until then "settling" polls every 1.5 s and asks again to stop when the service still holds
// it 10 s after the last request. Billed points are shown only from a reply that names the session or
// the cancel of its start.

namespace {

constexpr int kStopTimeoutMs = 12000;
constexpr int kLiveCurrentTimeoutMs = 5000;
constexpr qint64 kStopAgainAfterMs = 10000;
const QString kStopRoute = QStringLiteral("account/live/stop");
const QString kLiveCurrentRoute = QStringLiteral("account/live/current");

// What a stop request's answer is taken to be when nobody is signed in to ask.
ApiResult signedOutStopAnswer() {
    ApiResult answer;
    answer.ok = true;
    answer.status = 200;
    answer.json = {{QStringLiteral("value"), QJsonObject{{QStringLiteral("state"), QStringLiteral("idle")}}}};
    return answer;
}

} // namespace

// ---- The stop ----

// A start still preparing its reference is only called off; anything further is stopped and settled.
// Either way the reference's upload ends unless something else waits on it: a retry uploads afresh.
void AppController::stopLiveAction() {
    if (m_state.value(QStringLiteral("startupPreparing")).toBool() &&
        m_state.value(QStringLiteral("liveState")).toString() == QLatin1String("idle")) {
        abandonReferenceWork();
        ++m_startGeneration;
        m_startAfterArm = false;
        setState(QStringLiteral("startupPreparing"), false);
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "已取消连接")));
        return;
    }
    stopLive(uiSource(QT_TRANSLATE_NOOP("ZolteUI", "正在停止 AI 并核账")));
}

void AppController::stopLive(const QString& message) {
    keepStopCause(message);
    if (m_stopLatch)
        return; // one stop at a time
    m_frameStats.append(QStringLiteral("stop_requested"), m_lastSnapshot);
    recordStartupStage(QStringLiteral("stop_requested"));
    abandonReferenceWork();
    dropPictureChoice(true);
    m_attemptClock.invalidate();
    clearStartupDeadline();
    resetReferenceSwitch();
    m_outputStaleClock.invalidate();
    m_startAfterArm = false;
    stopElapsedClock();
    setState(QStringLiteral("remote"), true);
    requestNativeStop();
    if (m_startInFlight)
        m_startCancelled = true;
    m_stopLatch = true;
    recordIncident(QStringLiteral("session_sample"));
    m_firstFrameTimer.stop();
    m_heartbeatTimer.stop();
    setState(QStringLiteral("liveState"), QStringLiteral("stopping"));
    setState(QStringLiteral("virtualEnabled"), false);
    setSessionStatus(message);
    if (m_nativeStopDone)
        resumePreviewAfterStop();
    m_stopReplyReceived = false;
    m_lastStopResult = ApiResult();
    finishStop();
}

// The first meaningful reason is kept for the final status.
void AppController::keepStopCause(const QString& message) {
    if (m_stopMessage.isEmpty())
        m_stopMessage = live_rules::stopCause(message);
}

// The media session stops once per session; without an engine there is nothing to wait for.
void AppController::requestNativeStop() {
    if (m_nativeStopRequested)
        return;
    m_nativeStopRequested = true;
    m_nativeStopDone = !m_media->initialized();
    m_cameraEnabled = false;
    m_previewWhenReady = false;
    m_previewOn = false;
    m_previewPending = false;
    resetCameraNotices();
    setState(QStringLiteral("cameraOn"), false);
    setState(QStringLiteral("cameraPreparing"), false);
    if (m_viewport)
        m_viewport->blankViews();
    if (m_media->initialized())
        m_media->stopSession();
}

void AppController::finishStop() {
    m_stopRequestClock.restart();
    const int account = m_accountGeneration;
    const qint64 start = m_startGeneration;
    if (m_api->token().isEmpty()) {
        applyStopReply(signedOutStopAnswer(), account, start);
        return;
    }
    QJsonObject body = liveSessionBinding();
    if (body.isEmpty()) {
        applyStopReply(ApiResult(), account, start); // nothing names the session: settled by the poll
        return;
    }
    body.insert(QStringLiteral("reason"), m_stopReason == QLatin1String("startup_timeout")
                                              ? QStringLiteral("startup_timeout")
                                              : QStringLiteral("user_stop"));
    m_api->request(
        QStringLiteral("POST"), kStopRoute, body,
        [this, account, start](const ApiResult& result) { applyStopReply(result, account, start); },
        kStopTimeoutMs);
}

// An answer about another session or start leaves the session to the settlement poll.
void AppController::applyStopReply(ApiResult result, int accountGeneration, qint64 startGeneration) {
    if (accountGeneration != m_accountGeneration || startGeneration != m_startGeneration || !m_stopLatch)
        return;
    if (result.ok && !acceptSessionBinding(envelopePayload(result).toObject(), true)) {
        result.ok = false;
        result.json = {{QStringLiteral("value"),
                        QJsonObject{{QStringLiteral("state"), QStringLiteral("reconcile_required")}}}};
    }
    m_lastStopResult = result;
    m_stopReplyReceived = true;
    finishSession();
}

// Runs after the later of the native stop and the stop answer.
void AppController::finishSession() {
    if (!m_stopLatch || !m_nativeStopDone || !m_stopReplyReceived)
        return;
    const QJsonObject payload = envelopePayload(m_lastStopResult).toObject();
    const QString sessionId = m_state.value(QStringLiteral("liveSessionId")).toString();
    const bool matched =
        !sessionId.isEmpty() && payload.value(QLatin1String("session_id")).toString() == sessionId;
    const bool cancelMatched =
        payload.value(QLatin1String("cancelled")).toBool() && !m_startRequestKey.isEmpty() &&
        payload.value(QLatin1String("start_request_key")).toString() == m_startRequestKey;
    const bool signedIn = !m_api->token().isEmpty();
    bool ok = m_lastStopResult.ok;
    if (ok && !matched && !cancelMatched && !liveSessionBinding().isEmpty() && signedIn)
        ok = false; // an answer that names neither this session nor its cancel settles nothing
    recordSessionEnd(payload);
    m_stopLatch = false;
    setState(QStringLiteral("busy"), false);
    const bool settled = ok && live_rules::sessionClosed(payload.value(QLatin1String("state")).toString());
    if (settled)
        m_startInFlight = false;
    ++m_walletGeneration;
    setState(QStringLiteral("walletConfirming"), true);
    const QJsonValue billed = payload.value(QLatin1String("billed_points"));
    setState(QStringLiteral("sessionBilledPoints"), settled && (matched || cancelMatched) && billed.isDouble()
                                                        ? QVariant(billed.toDouble())
                                                        : QVariant());
    setState(QStringLiteral("liveState"), settled ? QStringLiteral("idle") : QStringLiteral("settling"));
    if (!settled && signedIn)
        m_settleTimer.start();
    setSessionStatus(settlementNotice(settled));
    refresh();
    if (m_quitRequested)
        emit exitReady();
}

// The cause is shown as the view shows any message (a number in it kept), then the settlement clause.
QString AppController::settlementNotice(bool settled) const {
    const auto shown = [](const QString& message) {
        return state_rules::viewValue(QStringLiteral("status"), message).toString();
    };
    const QString warning = m_state.value(QStringLiteral("outputGeometryWarningText")).toString();
    if (!warning.isEmpty())
        return shown(warning) + (settled ? uiText(QT_TRANSLATE_NOOP("ZolteUI", "；会话已停止，账单已核验"))
                                         : uiText(QT_TRANSLATE_NOOP("ZolteUI", "；AI 已停止，账单核验中")));
    if (m_stopMessage.isEmpty())
        return settled ? uiText(QT_TRANSLATE_NOOP("ZolteUI", "会话已停止，实际扣费已核验"))
                       : uiText(QT_TRANSLATE_NOOP("ZolteUI", "画面已停止，正在核实实际扣费；未用预留将退回"));
    return shown(m_stopMessage) + (settled ? uiText(QT_TRANSLATE_NOOP("ZolteUI", "；账单已核验"))
                                           : uiText(QT_TRANSLATE_NOOP("ZolteUI", "；账单核验中")));
}

// The service's own reason for ending this session becomes the stop's reason.
void AppController::recordSessionEnd(const QJsonObject& payload) {
    const QString sessionId = m_state.value(QStringLiteral("liveSessionId")).toString();
    if (sessionId.isEmpty() || payload.value(QLatin1String("session_id")).toString() != sessionId)
        return;
    const QString reason = payload.value(QLatin1String("stop_reason")).toString();
    if (reason == QLatin1String("session_budget_exhausted")) {
        m_stopReason = reason;
        m_stopMessage = uiSource(QT_TRANSLATE_NOOP("ZolteUI", "本次可用时长已结束，AI 已停止"));
    } else if (reason == QLatin1String("startup_timeout")) {
        m_stopReason = reason;
        m_stopMessage = m_state.value(QStringLiteral("elapsed")).isValid()
                            ? uiSource(QT_TRANSLATE_NOOP("ZolteUI", "本次 AI 连接超时，已停止，正在核账。"))
                            : uiSource(QT_TRANSLATE_NOOP("ZolteUI", "暂未收到 AI 画面，请重试"));
    }
}

// ---- The settlement poll ----

void AppController::pollLiveCurrent() {
    if (m_settlePollInFlight ||
        m_state.value(QStringLiteral("liveState")).toString() != QLatin1String("settling"))
        return;
    m_settlePollInFlight = true;
    const int account = m_accountGeneration;
    const QString sessionId = m_state.value(QStringLiteral("liveSessionId")).toString();
    const qint64 start = m_startGeneration;
    m_api->request(
        QStringLiteral("GET"), liveSessionQuery(kLiveCurrentRoute), {},
        [this, account, sessionId, start](const ApiResult& result) {
            applyLiveCurrent(result, account, sessionId, start);
        },
        kLiveCurrentTimeoutMs);
}

void AppController::applyLiveCurrent(const ApiResult& result, int accountGeneration, const QString& sessionId,
                                     qint64 startGeneration) {
    if (accountGeneration != m_accountGeneration || startGeneration != m_startGeneration)
        return;
    m_settlePollInFlight = false;
    if (m_state.value(QStringLiteral("liveSessionId")).toString() != sessionId ||
        m_state.value(QStringLiteral("liveState")).toString() != QLatin1String("settling") || !result.ok)
        return;
    const QJsonObject payload = envelopePayload(result).toObject();
    if (!acceptSessionBinding(payload, true))
        return;
    if (!live_rules::sessionClosed(payload.value(QLatin1String("state")).toString())) {
        // The service still holds the session: ask again to stop, at most every 10 s.
        if (m_stopRequestClock.isValid() && m_stopRequestClock.elapsedMs() < kStopAgainAfterMs)
            return;
        m_stopLatch = true;
        m_stopReplyReceived = false;
        finishStop();
        return;
    }
    const QString id = m_state.value(QStringLiteral("liveSessionId")).toString();
    const bool matched = !id.isEmpty() && payload.value(QLatin1String("session_id")).toString() == id;
    const bool cancelMatched =
        payload.value(QLatin1String("cancelled")).toBool() && !m_startRequestKey.isEmpty() &&
        payload.value(QLatin1String("start_request_key")).toString() == m_startRequestKey;
    if (!matched && !cancelMatched && !m_api->token().isEmpty())
        return; // closed, but not known to be this session: keep polling
    settleClosedSession(payload, matched || cancelMatched);
}

void AppController::settleClosedSession(const QJsonObject& payload, bool matched) {
    const QJsonValue billed = payload.value(QLatin1String("billed_points"));
    setState(QStringLiteral("sessionBilledPoints"),
             matched && billed.isDouble() ? QVariant(billed.toDouble()) : QVariant());
    recordSessionEnd(payload);
    m_settleTimer.stop();
    ++m_walletGeneration;
    setState(QStringLiteral("walletConfirming"), true);
    setState(QStringLiteral("liveState"), QStringLiteral("idle"));
    setSessionStatus(settlementNotice(true));
    refresh();
}

// The camera comes back on by itself after a stop, unless the application is quitting.
void AppController::resumePreviewAfterStop() {
    if (m_quitRequested || !m_state.value(QStringLiteral("loggedIn")).toBool())
        return;
    setState(QStringLiteral("remote"), false);
    if (m_media->initialized() && !m_cameraId.isEmpty()) {
        // The stop switched the camera off for the session's end, not by the user's choice: the switch is
        // on again, so a later camera change that leaves "enabled" out keeps the resumed preview on.
        m_cameraEnabled = true;
        setCameraEnabled(true, true);
    }
}

// ---- Quit ----

void AppController::quit() {
    if (m_quitRequested)
        return;
    googleCancel();
    dropPictureChoice(false);
    m_startAfterArm = false;
    m_quitRequested = true;
    if (m_state.value(QStringLiteral("liveState")).toString() == QLatin1String("idle"))
        emit exitReady();
    else
        stopLive(uiSource(QT_TRANSLATE_NOOP("ZolteUI", "正在停止并核账后退出")));
}

// A sign-out (an HTTP 401 while stopping, say) drops the stop's answer and the latch: the quit would
// wait for ever. The stop is finished as a signed-out client finishes it, after the native stop.
void AppController::finishStopForQuit(bool stopping) {
    if (!m_quitRequested || !stopping)
        return;
    m_stopLatch = true;
    requestNativeStop();
    m_stopReplyReceived = false;
    finishStop();
}
