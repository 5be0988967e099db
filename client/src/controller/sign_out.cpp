#include "controller/app_controller.h"
#include "media_service_interface.h"
#include "network/api_client.h"

// The return to the signed-out state, after a sign-out, an HTTP 401 or a password change. The live-start,
// reference and camera bookkeeping is reset and the message shown in every case; what belongs to the
// account only when someone was signed in. Keys not named here (the account's name, the wallet figures, the
// policy, the packages, the announcements, the promotion state, ...) keep their values: the pages hide
// account data by "loggedIn".
void AppController::resetSignedOut(const QString& message) {
    const bool stopping = m_stopLatch;
    resetLiveStart();
    setState(QStringLiteral("minimumStartPoints"), QVariant());
    setState(QStringLiteral("startBudgetSeconds"), QVariant());
    setState(QStringLiteral("startSafetyPoints"), QVariant());
    googleCancel();
    forgetAccountReferences();
    setState(QStringLiteral("purchaseAgreementAccepted"), false);
    setState(QStringLiteral("cameraError"), QString());
    resetCameraFlags();
    stopElapsedClock();
    resetIncidents();
    setState(QStringLiteral("liveSessionId"), QString());
    const bool signedIn = m_state.value(QStringLiteral("loggedIn")).toBool();
    if (signedIn) {
        stopSignedInWork();
        clearAccountMessages();
        stopSessionTimers();
        stopMediaForSignOut();
        dropAccountRequests();
        clearAccountData();
    }
    // Shown also when already signed out: the sign-out's own answer after a 401, a Google sign-in
    // whose poll was refused.
    setState(QStringLiteral("authError"), QString());
    setState(QStringLiteral("authInfo"), message);
    setStatus(message);
    if (signedIn)
        finishStopForQuit(stopping);
}

// The start being prepared (its reference work included), its deadlines, its key, a pending reference
// switch and the wallet's answers on the way.
void AppController::resetLiveStart() {
    m_attemptClock.invalidate();
    forgetReferenceWork();
    setState(QStringLiteral("startupPreparing"), false);
    m_silentPreview = false; // no preview resumes after a stop any more
    clearStartupDeadline();
    ++m_startGeneration;
    m_startRequestKey.clear();
    resetReferenceSwitch();
    m_renderRateClock.invalidate();
    ++m_walletGeneration;
    setState(QStringLiteral("walletConfirming"), false);
    m_stopMessage.clear();
    m_stopReason.clear();
}

// Without an account there is no reference folder: the slots show empty.
void AppController::forgetAccountReferences() {
    dropPictureChoice(false);
    m_referenceCache.setAccount({});
    m_references = QStringList(4, QString());
    publishReferences();
    setState(QStringLiteral("referenceIndex"), 0);
}

// The camera is wanted on again once someone signs in; no start waits for the output; its notices go.
void AppController::resetCameraFlags() {
    m_startAfterArm = false;
    m_cameraEnabled = true;
    m_previewWhenReady = true;
    m_previewPending = false;
    resetCameraNotices();
    m_captureKey.clear();
}

void AppController::stopSignedInWork() {
    m_experienceTimer.stop();
    m_firstPacketSeen = false;
    m_firstFrameSeen = false;
    m_experienceInFlight = false;
    m_walletRequestInFlight = false;
    m_walletRefreshAgain = false;
    m_settlePollInFlight = false;
    m_nativeStopDone = false;
    m_stopReplyReceived = false;
    m_nativeStopRequested = false;
    m_toastTimer.stop();
}

void AppController::clearAccountMessages() {
    setState(QStringLiteral("toast"), QString());
    setState(QStringLiteral("modalFeedback"), QString());
    setState(QStringLiteral("sessionBilledPoints"), QVariant());
    // The last session's time belongs to its account: the next one starts from a fresh client's 00:00.
    setState(QStringLiteral("elapsed"), 0);
    setState(QStringLiteral("totalConsumedPoints"), QVariant());
    setState(QStringLiteral("contacts"), QVariantList());
    setState(QStringLiteral("ticker"), QVariantList());
    setState(QStringLiteral("supportEnabled"), false);
}

void AppController::stopSessionTimers() {
    m_paymentRefreshTimer.stop();
    m_sessionProbeTimer.stop();
    m_paymentQueryTimer.stop();
    m_heartbeatTimer.stop();
    m_firstFrameTimer.stop();
    m_settleTimer.stop();
    m_stopLatch = false;
    m_startInFlight = false;
    m_startCancelled = false;
    m_sessionStarted = false;
}

// The media session ends, the output returns to the AI picture switched off, the preview goes off.
void AppController::stopMediaForSignOut() {
    m_media->stopSession();
    setState(QStringLiteral("virtualEnabled"), false);
    m_media->setOutput(true, false);
    m_media->configurePreview(m_cameraId, false, false, 0);
    m_previewOn = false;
    setState(QStringLiteral("cameraOn"), false);
    setState(QStringLiteral("cameraPreparing"), false);
    setState(QStringLiteral("liveState"), QStringLiteral("idle"));
    setState(QStringLiteral("remote"), false);
}

// No reply of the account's requests reaches anyone any more; the billing flows forget their work.
void AppController::dropAccountRequests() {
    m_api->setToken(QString());
    m_api->advanceGeneration();
    ++m_accountGeneration;
    m_sessionProbeInFlight = false;
    m_heartbeatInFlight = false;
    m_heartbeatMissed = false;
    resetBilling();
}

void AppController::clearAccountData() {
    setState(QStringLiteral("busy"), false);
    setState(QStringLiteral("loggedIn"), false);
    setState(QStringLiteral("feedbackBusy"), false);
    setState(QStringLiteral("feedbackError"), QString());
    setState(QStringLiteral("feedbackItems"), QVariantList());
    setState(QStringLiteral("feedbackDetail"), QVariantMap());
    setState(QStringLiteral("walletReady"), false);
    setState(QStringLiteral("walletStale"), false);
    setState(QStringLiteral("modal"), QString());
    setState(QStringLiteral("noticeDismissed"), false);
}
