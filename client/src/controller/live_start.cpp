/*
 * Carries a start or a reference switch from the user's request through the gates, the reference
 * cache and one POST, and for a start on to the media session or to a stop. Replies arrive later,
 * so callbacks carry the account and start generations they were made under and are dropped once
 * either has moved on. While an image is being uploaded, m_referenceAbandoned holds the closing
 * step still owed if that upload is called off. The flags "busy", "startupPreparing" and
 * m_startInFlight keep a second pass out, so each path must clear what it set before the next pass
 * can run.
 */
#include "controller/app_controller.h"
#include "controller/interface_rules.h"
#include "controller/rtc_credentials.h"
#include "media_service_interface.h"
#include "native/native_viewport.h"
#include "network/api_client.h"
#include "ui_text.h"

#include <QCoreApplication>
#include <QTimer>
#include <utility>

// The start of an AI live session, and the gates and reference preparation it shares with the
// reference switch of a running session. Each pass of `beginLive` runs every gate again: the first
// prepares the reference image, the second (with the prepared fields) sends the request.

namespace {

constexpr int kStartupDeadlineMs = 15000;
// Longer than the start-up deadline, so a reply that comes after 15 s is still heard by
// applyStartReply and the session it names can be settled.
constexpr int kStartTimeoutMs = 60000;
constexpr int kSwitchTimeoutMs = 15000;
constexpr int kCaptureFreshMs = 1500;
// Stands in for an absent "captureAgeMs", so a snapshot without an age counts as stale; a default
// of 0 would make it the freshest possible.
constexpr double kMissingAgeMs = 1000000000.0;
constexpr qsizetype kSwitchReferenceLimit = 15000000;
constexpr int kReferenceCacheMiss = 410;
constexpr int kReferenceTooLarge = 413;
const QString kStartRoute = QStringLiteral("account/live/start");

bool isStartRoute(const QString& route) {
    return route == kStartRoute;
}

} // namespace

// The first gate that fails ends the pass, so the later ones, some of which set notices or arm the
// virtual camera, are not reached. An empty `prepared` means the reference has still to be
// prepared; anything else is sent as the request's fields.
void AppController::beginLive(bool switching, const QJsonObject& prepared) {
    if (liveHeldBack(switching))
        return;
    // Safe to reset only behind liveHeldBack, which refuses the pass while a switch request is in
    // flight. A start resets the switch later, in sendStartRequest.
    if (switching)
        resetReferenceSwitch();
    else if (!startAllowedNow())
        return;
    const QString reference = selectedReference();
    if (!previewAndReferencePresent(switching, reference))
        return;
    if (!switching && !cameraPictureFresh())
        return;
    if (!sourceSizeKnown())
        return;
    if (!switching && (!frameRateKnown() || !virtualOutputArmed()))
        return;
    if (switching && !switchReferenceFits(reference))
        return;
    if (prepared.isEmpty())
        prepareReference(switching, reference);
    else if (switching)
        sendReferenceSwitch(prepared, reference);
    else
        sendStartRequest(prepared, reference);
}

// ---- The gates, in their order ----

// Silent: something else is under way, or the session is not in the state the pass needs.
bool AppController::liveHeldBack(bool switching) const {
    if (m_quitRequested || m_stopLatch || m_startInFlight || m_switchInFlight || m_pictures->underWay() ||
        m_state.value(QStringLiteral("busy")).toBool() ||
        m_state.value(QStringLiteral("apiRouteChecking")).toBool())
        return true;
    // A start needs "idle", so a session still "stopping" or "settling" blocks a new one until the
    // service has reported it closed.
    const QString live = m_state.value(QStringLiteral("liveState")).toString();
    if (switching)
        return live != QLatin1String("running");
    return m_state.value(QStringLiteral("startupPreparing")).toBool() || live != QLatin1String("idle");
}

// A camera below 720p and a wallet that does not allow the start hold a start back.
bool AppController::startAllowedNow() {
    // Skipped while the preview is off or pending; previewAndReferencePresent and
    // cameraPictureFresh turn those cases away further on.
    if (m_previewOn && !m_previewPending && sourceBelow720p(m_lastSnapshot)) {
        setStatus(cameraQualityNoticeText(m_lastSnapshot));
        return false;
    }
    updateStartEligibility();
    if (m_state.value(QStringLiteral("liveStartAllowed")).toBool())
        return true;
    setStatus(m_state.value(QStringLiteral("liveBalanceNotice")).toString());
    // The refusal may rest on a wallet that is not ready, stale or still being confirmed, so it is
    // fetched again. This pass ends all the same.
    if (!m_state.value(QStringLiteral("walletReady")).toBool() ||
        m_state.value(QStringLiteral("walletStale")).toBool() ||
        m_state.value(QStringLiteral("walletConfirming")).toBool())
        refreshWallet();
    return false;
}

QString AppController::selectedReference() const {
    // An index without an entry gives an empty string, which previewAndReferencePresent treats as
    // no reference selected.
    return m_references.value(m_state.value(QStringLiteral("referenceIndex")).toInt());
}

bool AppController::previewAndReferencePresent(bool switching, const QString& reference) {
    const QString missingReference =
        uiSource(QT_TRANSLATE_NOOP("ZolteUI", "请先上传并选中参考图，再开始创作。"));
    // A switch is not asked about the preview here, but sourceSizeKnown still requires it. Both
    // notices are written on this path, so an old error disappears once its cause is gone.
    if (switching || m_previewOn) {
        setState(QStringLiteral("cameraError"), QString());
        setState(QStringLiteral("referenceError"), reference.isEmpty() ? missingReference : QString());
        return !reference.isEmpty();
    }
    // A start while the preview is off: both notices at once, an earlier camera error kept.
    if (m_state.value(QStringLiteral("cameraError")).toString().isEmpty())
        setState(QStringLiteral("cameraError"),
                 uiSource(QT_TRANSLATE_NOOP("ZolteUI", "请先开启本地预览，再开始 AI 创作。")));
    if (reference.isEmpty())
        setState(QStringLiteral("referenceError"), missingReference);
    return false;
}

bool AppController::cameraPictureFresh() {
    // An age of exactly 1500 ms still passes; 1501 ms does not.
    const bool fresh =
        !m_previewPending && m_lastSnapshot.value(QLatin1String("cameraOn")).toBool() &&
        m_lastSnapshot.value(QLatin1String("captureAgeMs")).toDouble(kMissingAgeMs) <= kCaptureFreshMs;
    if (!fresh)
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "正在等待摄像头画面，请稍后重试")));
    return fresh;
}

bool AppController::sourceSizeKnown() {
    // Applies to switches as well as starts, and unlike the neighbouring gates a failure is
    // recorded as an incident.
    const bool known = m_media->initialized() && m_previewOn &&
                       m_lastSnapshot.value(QLatin1String("sourceWidth")).toInt() >= 1 &&
                       m_lastSnapshot.value(QLatin1String("sourceHeight")).toInt() >= 1;
    if (!known) {
        recordIncident(QStringLiteral("preflight_error"));
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "请开启摄像头预览并选择参考图")));
    }
    return known;
}

bool AppController::frameRateKnown() {
    // A snapshot without "requestedFps" reads as 0 and holds the start back.
    const bool known = m_lastSnapshot.value(QLatin1String("requestedFps")).toDouble() >= 1;
    if (!known)
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "正在确认摄像头支持的帧率，请稍后重试或重新选择设备")));
    return known;
}

// Without the virtual camera the start arms it first; its answer starts again by itself.
bool AppController::virtualOutputArmed() {
    if (m_state.value(QStringLiteral("virtualEnabled")).toBool())
        return true;
    // Noted before the media service is called, so its answer finds the wish to start already in
    // place. stopLive and stopLiveAction clear it, which calls the waiting start off.
    m_startAfterArm = true;
    // liveHeldBack refuses a start while this is set, so repeated presses do nothing, and it must
    // be cleared before beginLive can go on.
    setState(QStringLiteral("startupPreparing"), true);
    // m_armingOutput keeps a second request from going out while the first has no answer.
    if (m_media->initialized() && !m_armingOutput && !m_quitRequested) {
        m_armingOutput = true;
        m_media->setVirtualOutput(true);
    }
    setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "正在准备虚拟摄像头，准备好后自动连接 AI")));
    return false;
}

bool AppController::switchReferenceFits(const QString& reference) {
    // Counts the characters of the reference string, not the bytes of the decoded picture:
    // 15000000 passes, 15000001 fails.
    if (reference.size() <= kSwitchReferenceLimit)
        return true;
    setState(QStringLiteral("referenceSwitchState"), QStringLiteral("failed"));
    setState(QStringLiteral("referenceError"),
             uiSource(QT_TRANSLATE_NOOP("ZolteUI",
                                        "参考图无法用于在线切换，请换用较小的 PNG、JPEG 或 WebP 图片。")));
    selectLiveReference();
    return false;
}

// ---- The reference preparation (first pass) ----

void AppController::prepareReference(bool switching, const QString& reference) {
    // Only a start opens a new timed attempt. The clock, the empty stage set and the new id must
    // be in place before the first stage is recorded, or it would be dropped or filed under the
    // previous attempt.
    if (!switching) {
        m_attemptClock.restart();
        m_recordedStages.clear();
        m_referencePath.clear();
        m_attemptId = rules::newRequestKey();
        recordStartupStage(QStringLiteral("reference_prepare"));
    }
    m_referencePreparing = true;
    if (switching)
        showSwitchSending(); // the upload of a new reference may take minutes on a slow link
    else
        setState(QStringLiteral("startupPreparing"), true);
    setState(QStringLiteral("busy"), true);
    // Keeps what the preparation was made for, so that onReferencePrepared can compare it with the
    // state at the time of the answer.
    const Preparation preparation{switching, reference, m_state.value(QStringLiteral("mode")).toString(),
                                  m_accountGeneration, m_startGeneration};
    // Set before the cache is asked, because onReferencePrepared empties it: were the answer to
    // come within the call, setting it afterwards would leave a closing step for finished work.
    m_referenceAbandoned = [this, switching] { endPreparation(switching); };
    m_referenceTicket = m_referenceCache.prepare(
        reference,
        [this, preparation](const ApiResult& result, const QJsonObject& fields) {
            onReferencePrepared(preparation, result, fields);
        },
        false, [this, preparation](const QString& path) { onReferencePath(preparation, path); });
}

// Only a start keeps the path; recordStartupStage adds it to the stages that follow.
void AppController::onReferencePath(const Preparation& preparation, const QString& path) {
    if (!preparation.switching && preparation.accountGeneration == m_accountGeneration &&
        preparation.startGeneration == m_startGeneration)
        m_referencePath = path;
}

void AppController::onReferencePrepared(const Preparation& preparation, const ApiResult& result,
                                        const QJsonObject& fields) {
    // A stale answer leaves the flags alone. stopLiveAction, for one, has already run the closing
    // step before raising the start generation, and "busy" may by now belong to other work.
    if (preparation.accountGeneration != m_accountGeneration ||
        preparation.startGeneration != m_startGeneration)
        return;
    // Emptied first, so that abandoning later cannot run the closing step a second time.
    m_referenceAbandoned = {};
    // Must come before beginLive below: liveHeldBack would silently refuse the second pass while
    // "busy" or "startupPreparing" is still set.
    endPreparation(preparation.switching);
    // The user changed what the preparation was for: its answer is of no use.
    if (m_quitRequested || m_stopLatch ||
        m_state.value(QStringLiteral("mode")).toString() != preparation.mode ||
        selectedReference() != preparation.reference)
        return;
    if (!preparation.switching)
        recordStartupStage(result.ok ? QStringLiteral("reference_ready")
                                     : QStringLiteral("reference_failed"));
    if (result.ok) {
        beginLive(preparation.switching, fields);
        return;
    }
    // The message serves as the lookup key in the catalogue; a text without a translation is shown
    // unchanged.
    setStatus(QCoreApplication::translate("ZolteUI", result.message.toUtf8().constData()));
    if (preparation.switching)
        selectLiveReference();
}

void AppController::endPreparation(bool switching) {
    m_referencePreparing = false;
    if (!switching)
        setState(QStringLiteral("startupPreparing"), false);
    setState(QStringLiteral("busy"), false);
    // Clears the flag as it reads it, so the noted wallet refresh runs once, and only after the
    // preparation's own flags are down.
    if (std::exchange(m_walletAfterReference, false))
        refreshWallet();
}

void AppController::abandonReferenceWork() {
    // The ticket and the closing step are each taken out before use, so a repeated call, or one
    // made from within the closing step, does not run that step twice.
    m_referenceCache.abandon(std::exchange(m_referenceTicket, 0));
    if (const std::function<void()> ended = std::exchange(m_referenceAbandoned, {}))
        ended();
}

// Unlike abandonReferenceWork, this drops the closing step without running it: "busy" and
// "startupPreparing" stay as they are, and a request waiting for a new upload gets no reply. The
// caller has to deal with both.
void AppController::forgetReferenceWork() {
    m_referenceCache.reset();
    m_referenceTicket = 0;
    m_referenceAbandoned = {};
    m_referencePreparing = false;
    m_walletAfterReference = false;
}

// ---- The start request (second pass) ----

void AppController::sendStartRequest(const QJsonObject& prepared, const QString& reference) {
    resetReferenceSwitch();
    m_outputStaleClock.invalidate();
    m_stopRequestClock.invalidate();
    m_settleTimer.stop();
    // A poll still open belongs to the old generation, and applyLiveCurrent drops its reply before
    // clearing this flag. Left set, it would block the settlement poll of the new session.
    m_settlePollInFlight = false;
    m_heartbeatInFlight = false;
    m_heartbeatMissed = false;
    // From here replies to earlier starts and switches are stale. It must precede
    // sendReferenceRequest, which stamps the request with the new number.
    ++m_startGeneration;
    // One key serves the whole attempt, the resend after a new upload included. finishSession
    // compares it with "start_request_key" to recognise the cancel of a start that never got a
    // session id.
    m_startRequestKey = QStringLiteral("bound-v1:") + rules::newRequestKey();
    // Armed before the body is built, because "startup_remaining_ms" is read from this deadline.
    armStartupGuard();
    clearAttemptOutcome();
    m_media->setOutput(true, true);
    setState(QStringLiteral("virtualEnabled"), true);
    if (m_viewport)
        m_viewport->blankViews();
    setState(QStringLiteral("liveState"), QStringLiteral("connecting"));
    // Tells stopLive that a reply is still due: it then sets m_startCancelled, and
    // endCancelledStart deals with the reply when it comes.
    m_startInFlight = true;
    m_startCancelled = false;
    setState(QStringLiteral("busy"), true);

    QJsonObject body = prepared;
    body.insert(QStringLiteral("idempotency_key"), m_startRequestKey);
    body.insert(QStringLiteral("editing_type"), m_state.value(QStringLiteral("mode")).toString());
    body.insert(QStringLiteral("startup_guard_version"), 1);
    // At least 1, so a deadline already passed by 20 ms is sent as 1 and not as -20.
    body.insert(QStringLiteral("startup_remaining_ms"), qMax<qint64>(1, m_startupDeadline.remainingMs()));
    recordStartupStage(QStringLiteral("start_requested"));
    m_liveReference = reference;
    const int account = m_accountGeneration;
    const qint64 start = m_startGeneration;
    sendReferenceRequest(
        {kStartRoute, body, reference,
         [this, account, start](const ApiResult& result) { applyStartReply(result, account, start); },
         false});
}

void AppController::armStartupGuard() {
    clearStartupDeadline();
    m_startupGuard = true;
    // The clock yields the time left for the request body, while the timer of the same length
    // fires without anyone asking.
    m_startupDeadline.setRemaining(kStartupDeadlineMs);
    m_startupDeadlineTimer.start(kStartupDeadlineMs);
}

// What the previous attempt left: its stop, its pictures, its bill and its session.
void AppController::clearAttemptOutcome() {
    // keepStopCause fills only an empty message, so a leftover text would be shown as the reason
    // for this attempt's end.
    m_stopMessage.clear();
    m_stopReason.clear();
    setState(QStringLiteral("outputGeometryWarningText"), QString());
    // requestNativeStop returns at once while this is set; without the reset the new session's
    // media would not be stopped.
    m_nativeStopRequested = false;
    m_nativeStopDone = false;
    // Unset rather than 0: recordSessionEnd takes a valid value to mean that the clock had started
    // and words a start-up time-out accordingly.
    setState(QStringLiteral("elapsed"), QVariant());
    m_renderRateClock.restart();
    m_sessionStarted = false;
    m_firstPacketSeen = false;
    setState(QStringLiteral("sessionBilledPoints"), QVariant());
    setState(QStringLiteral("diagnosticHttpStatus"), 0);
    setState(QStringLiteral("liveSessionId"), QString());
    m_lowFpsCount = 0;
    setState(QStringLiteral("remote"), true);
}

// ---- Requests that carry a reference image ----

void AppController::sendReferenceRequest(ReferenceRequest request) {
    // Stamped at each sending, so a resend carries the generations current at that moment.
    request.accountGeneration = m_accountGeneration;
    request.startGeneration = m_startGeneration;
    // Copied out first because `request` is moved into the callback within the same call, and the
    // order in which arguments are evaluated is not fixed.
    const QString route = request.route;
    const QJsonObject body = request.body;
    m_api->request(
        QStringLiteral("POST"), route, body,
        [this, request = std::move(request)](const ApiResult& result) {
            onReferenceRequestReply(request, result);
        },
        isStartRoute(route) ? kStartTimeoutMs : kSwitchTimeoutMs);
}

// The service lost its copy of the image: upload it again and send once more.
void AppController::onReferenceRequestReply(const ReferenceRequest& request, const ApiResult& result) {
    // The handler is not called for a stale reply; it would act on a session that has since been
    // replaced.
    if (request.accountGeneration != m_accountGeneration || request.startGeneration != m_startGeneration)
        return;
    if (!reuploadsReference(request, result)) {
        request.handler(result);
        return;
    }
    // Dropped before the new preparation, so the cache no longer holds an entry for the copy the
    // service has lost.
    m_referenceCache.removeServerImage(referenceCacheKey(request.reference));
    if (isStartRoute(request.route)) {
        m_referencePath = QStringLiteral("expired_reupload");
        recordStartupStage(QStringLiteral("reference_reupload"));
    }
    // Abandoned, the upload still owes the request its reply: the kept one goes to the handler as a
    // failed upload hands it on, once whoever abandoned it is done.
    m_referenceAbandoned = [this, request, result] {
        // stopLive abandons the upload before it sets m_startCancelled and m_stopLatch. Answering
        // at once would run the handler in the middle of that stop; the zero timer lets it finish
        // first.
        QTimer::singleShot(0, this,
                           [this, request, result] { resendAfterReupload(request, result, {}, {}); });
    };
    m_referenceTicket = m_referenceCache.prepare(
        request.reference,
        [this, request, result](const ApiResult& prepared, const QJsonObject& fields) {
            // The upload has answered, so a stop during the resend must not deliver the kept reply
            // as well.
            m_referenceAbandoned = {};
            resendAfterReupload(request, result, prepared, fields);
        },
        true, {});
}

bool AppController::reuploadsReference(const ReferenceRequest& request, const ApiResult& result) const {
    // Needs both the status and the code, and a body that named a server copy by "image_id". A
    // request already resent goes straight to its handler, which bounds this to one new upload.
    return !request.retried && result.status == kReferenceCacheMiss &&
           result.json.value(QLatin1String("code")).toString() == QLatin1String("reference_cache_miss") &&
           request.body.contains(QLatin1String("image_id")) && !m_quitRequested && !m_stopLatch &&
           !m_startCancelled;
}

void AppController::resendAfterReupload(ReferenceRequest request, const ApiResult& kept,
                                        const ApiResult& prepared, const QJsonObject& fields) {
    if (request.accountGeneration != m_accountGeneration || request.startGeneration != m_startGeneration)
        return;
    // The handler receives the original failed reply, so the request still ends properly: for a
    // start, applyStartReply clears m_startInFlight and "busy".
    if (!prepared.ok || m_quitRequested || m_stopLatch || m_startCancelled) {
        request.handler(kept);
        return;
    }
    if (isStartRoute(request.route)) {
        // The new upload spends the same 15 s: if 9 s have gone, the resend announces 6000 ms.
        // Once the time is up the kept reply is handed on, so the start is not left in flight.
        if (checkStartupDeadline()) {
            request.handler(kept);
            return;
        }
        request.body.insert(QStringLiteral("startup_remaining_ms"),
                            qMax<qint64>(1, m_startupDeadline.remainingMs()));
    }
    // Both forms go before the new fields come in; otherwise the old id could travel beside a new
    // "image_url".
    request.body.remove(QStringLiteral("image_id"));
    request.body.remove(QStringLiteral("image_url"));
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        request.body.insert(it.key(), it.value());
    request.retried = true; // a resend never uploads again
    sendReferenceRequest(std::move(request));
}

// ---- The start reply ----

void AppController::applyStartReply(const ApiResult& result, int accountGeneration, qint64 startGeneration) {
    if (startGeneration != m_startGeneration || accountGeneration != m_accountGeneration)
        return;
    // Cleared before the stops below, or stopLive would mark this already answered start as
    // cancelled.
    m_startInFlight = false;
    setState(QStringLiteral("busy"), false);
    const QJsonObject payload = envelopePayload(result).toObject();
    const QString mediaFailed = uiSource(QT_TRANSLATE_NOOP("ZolteUI", "媒体连接失败，正在核账"));
    // Comes before the success check, so a reply refused here leads to a stop even when its status
    // was good.
    if (!acceptSessionBinding(payload, false)) {
        stopLive(mediaFailed);
        return;
    }
    recordStartupStage(result.ok ? QStringLiteral("upstream_ready_response")
                                 : QStringLiteral("start_failed"));
    // Comes before the failure branch, so a start the user has called off does not end with the
    // error of its failed request.
    if (endCancelledStart(payload))
        return;
    if (!result.ok) {
        applyStartFailure(result);
        return;
    }
    if (checkStartupDeadline())
        return;
    m_startupGuardAccepted =
        payload.value(QLatin1String("startup_guard")).toObject().value(QLatin1String("version")).toInt() == 1;
    // The request asked for guard version 1. Without that version in the reply the session is
    // stopped before any media starts.
    if (!m_startupGuardAccepted) {
        m_stopReason = QStringLiteral("startup_unconfirmed");
        m_stopMessage =
            uiSource(QT_TRANSLATE_NOOP("ZolteUI", "本次连接未完成确认，已停止并核账，请稍后重试。"));
        stopLive(m_stopMessage);
        return;
    }
    startMediaSession(payload);
}

// A stop or a quit came while the start had no reply: the start ends in its settlement instead.
bool AppController::endCancelledStart(const QJsonObject& payload) {
    if (!m_startCancelled && !m_quitRequested)
        return false;
    const bool alreadyEnded = payload.value(QLatin1String("cancelled")).toBool() ||
                              payload.value(QLatin1String("state")).toString() == QLatin1String("ended");
    // Already idle here and ended at the service: another stop would have nothing left to settle.
    if (m_state.value(QStringLiteral("liveState")).toString() == QLatin1String("idle") && alreadyEnded)
        return true;
    // Without the latch no stop is under way, so a full one begins. With it, the running stop only
    // tries to finish, and finishSession waits until both the native stop and the stop's answer
    // are in.
    if (!m_stopLatch)
        stopLive(uiSource(QT_TRANSLATE_NOOP("ZolteUI", "正在停止并核账")));
    else
        finishSession();
    return true;
}

// The join record goes to the media service only; a rejected one is logged by its rule's code alone. A
// session goes on only under the id the reply named.
void AppController::startMediaSession(const QJsonObject& payload) {
    QString rejection;
    const QJsonObject credentials =
        flattenRtcCredentials(payload.value(QLatin1String("rtc")).toObject(), &rejection);
    if (credentials.isEmpty())
        qWarning("RTC parameters rejected (%s)", qPrintable(rejection));
    if (credentials.isEmpty() || m_state.value(QStringLiteral("liveSessionId")).toString().isEmpty()) {
        stopLive(uiSource(QT_TRANSLATE_NOOP("ZolteUI", "媒体连接失败，正在核账")));
        return;
    }
    recordStartupStage(QStringLiteral("rtc_start"));
    refreshWallet();
    // Started before the media session, so that a failure reported from within startSession finds
    // the timer running and stopLive stops it.
    m_heartbeatTimer.start();
    m_media->startSession(credentials, payload.value(QLatin1String("render_uid")).toString(), m_lastSnapshot,
                          m_rotation, 0);
}

void AppController::applyStartFailure(const ApiResult& result) {
    setState(QStringLiteral("diagnosticHttpStatus"), result.status);
    // Set first as the general case; recordSessionEnd may replace both the reason and the message
    // with the service's own.
    m_stopReason = QStringLiteral("start_rejected");
    m_stopMessage = result.message;
    if (result.json.value(QLatin1String("code")).toString() == QLatin1String("live_pending")) {
        // The service still holds a session of this account: it is named, recorded and settled.
        const QJsonObject payload = envelopePayload(result).toObject();
        const QString sessionId = payload.value(QLatin1String("session_id")).toString();
        // The id must be in place before recordSessionEnd, which ignores a payload whose
        // "session_id" differs from "liveSessionId".
        if (!sessionId.isEmpty())
            setState(QStringLiteral("liveSessionId"), sessionId);
        recordSessionEnd(payload);
        // For these two reasons recordSessionEnd has just written a more exact message, which is
        // kept.
        if (m_stopReason != QLatin1String("session_budget_exhausted") &&
            m_stopReason != QLatin1String("startup_timeout"))
            m_stopMessage = uiSource(QT_TRANSLATE_NOOP("ZolteUI", "本次 AI 连接未完成"));
    }
    recordIncident(QStringLiteral("start_rejected"));
    stopLive(m_stopMessage);
    if (result.status == kReferenceTooLarge)
        setState(QStringLiteral("referenceError"),
                 uiSource(QT_TRANSLATE_NOOP("ZolteUI", "参考图过大，请压缩图片或换一张后重试。")));
}

// One frame-statistics record per stage and attempt, while the attempt is timed.
void AppController::recordStartupStage(const QString& stage) {
    // stopLive invalidates the clock after recording its own stage, so a start reply that comes
    // later adds nothing to the attempt.
    if (!m_attemptClock.isValid() || m_recordedStages.contains(stage))
        return;
    m_recordedStages.insert(stage);
    QJsonObject startup{{QStringLiteral("stage"), stage},
                        {QStringLiteral("attempt"), m_attemptId},
                        {QStringLiteral("ms"), m_attemptClock.elapsedMs()}};
    if (!m_referencePath.isEmpty())
        startup.insert(QStringLiteral("reference_path"), m_referencePath);
    // During the preparation "liveSessionId" may still name the previous session, as
    // clearAttemptOutcome empties it only in the second pass. These stages therefore go without an
    // id.
    static const QStringList beforeTheSession = {QStringLiteral("reference_prepare"),
                                                 QStringLiteral("reference_ready"),
                                                 QStringLiteral("start_requested")};
    const QString sessionId = m_state.value(QStringLiteral("liveSessionId")).toString();
    if (!sessionId.isEmpty() && !beforeTheSession.contains(stage))
        startup.insert(QStringLiteral("session_id"), sessionId);
    m_frameStats.append(QStringLiteral("startup_stage"), m_lastSnapshot, startup);
}
