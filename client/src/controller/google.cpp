/*
 * Carries one Google sign-in flow from the start request through polling to a session, an error or
 * a cancellation. googleStart() creates the verifier, handleGoogleStartReply() checks the address,
 * openGoogleFlow() starts the clock and the poll timer, and followGoogleState() acts on each
 * answered poll. googleCancel() is the common end of a flow, successful ones included, and also
 * clears the ground for a new one. It raises m_googleGeneration, and the start and poll callbacks
 * compare that number with the one they captured, so late answers are dropped.
 */
#include "controller/account_rules.h"
#include "controller/app_controller.h"
#include "network/api_client.h"
#include "ui_text.h"

#include <QJsonObject>

// Google sign-in runs in the system browser. The service opens a flow, the client opens its checked
// address and polls until the flow completes; a claim verifier known only to this client ties the polls
// and the cancellation to it (the service saw only its SHA-256 at the start).

namespace {

constexpr int kStartTimeoutMs = 15000;
constexpr int kPollTimeoutMs = 12000;
constexpr int kCancelTimeoutMs = 4000;
// Ten minutes, counted from the opening of the browser and not from the start request.
constexpr qint64 kFlowLifetimeMs = 600000;

// These failures leave the flow alive for another poll; any other failed poll ends it.
bool transientPollFailure(const ApiResult& result) {
    return result.status == 0 || result.status >= 500 || result.status == 429;
}

} // namespace

void AppController::googleStart() {
    if (m_state.value(QStringLiteral("loggedIn")).toBool() ||
        m_state.value(QStringLiteral("busy")).toBool() ||
        m_state.value(QStringLiteral("googlePending")).toBool())
        return;
    if (!authPolicy().value(QStringLiteral("googleEnabled")).toBool()) {
        setState(QStringLiteral("authError"),
                 uiText(QT_TRANSLATE_NOOP("ZolteUI", "Google 登录尚未开放，请使用邮箱登录。")));
        return;
    }
    m_registrationMode = false;
    cancelPromotionHandoff();
    // This must come before the new verifier is made and the generation is read: it clears the
    // verifier, and it raises the generation that the start callback is compared with.
    googleCancel();
    ++m_authGeneration; // an e-mail sign-in answer on the way is no longer shown
    setState(QStringLiteral("authError"), QString());
    setState(QStringLiteral("authInfo"), QString());
    m_googleClaimVerifier = account_rules::newClaimVerifier();
    if (m_googleClaimVerifier.isEmpty())
        return; // no secure random bytes: no flow
    setState(QStringLiteral("googlePending"), true);
    const int generation = m_googleGeneration;
    // Only the challenge derived from the verifier is sent here; the verifier itself first goes
    // out with a poll or a cancellation.
    m_api->request(
        QStringLiteral("POST"), QStringLiteral("account/google/start"),
        {{QStringLiteral("claim_challenge"), account_rules::claimChallenge(m_googleClaimVerifier)}},
        [this, generation](const ApiResult& result) {
            if (generation == m_googleGeneration)
                handleGoogleStartReply(result);
        },
        kStartTimeoutMs);
}

void AppController::handleGoogleStartReply(const ApiResult& result) {
    if (!result.ok) {
        // No flow id is stored yet, so this resets the local state without sending a cancel
        // request.
        googleCancel();
        setState(QStringLiteral("authError"), result.message);
        return;
    }
    const QJsonObject payload = envelopePayload(result).toObject();
    // The id is needed for the address check below, and storing it before that check lets
    // googleCancel() name the flow if the address is refused.
    m_googleFlowId = payload.value(QLatin1String("flow_id")).toString();
    if (!account_rules::googleAuthorizationUrlAllowed(
            payload.value(QLatin1String("authorization_url")).toString(), m_googleFlowId)) {
        googleCancel(); // the flow id is known now: the service is told to drop the flow
        setState(QStringLiteral("authError"),
                 uiText(QT_TRANSLATE_NOOP("ZolteUI", "Google 授权地址校验失败，请稍后重试。")));
        return;
    }
    openGoogleFlow(payload);
}

// The service's own entry page when it offers an acceptable one, else the checked Google page.
void AppController::openGoogleFlow(const QJsonObject& payload) {
    const QString entry = payload.value(QLatin1String("promotion_browser_url")).toString();
    m_googleAuthorizationUrl = account_rules::googleEntryUrlAllowed(entry)
                                   ? entry
                                   : payload.value(QLatin1String("authorization_url")).toString();
    m_googleClock.start();
    m_googlePollTimer.start();
    // A browser that does not open is no reason to end the flow: the clock and the timer already
    // run, and the user only gets a hint.
    if (!m_openUrl(QUrl(m_googleAuthorizationUrl, QUrl::StrictMode)))
        setState(QStringLiteral("authInfo"),
                 uiText(QT_TRANSLATE_NOOP("ZolteUI", "未能打开默认浏览器，请点击重新打开浏览器。")));
}

void AppController::googlePoll(bool termsAccepted) {
    // The flow id is empty until the start reply arrives, so a call before that does nothing. The
    // in-flight flag keeps polls from overlapping when an answer takes longer than the timer
    // interval.
    if (!m_state.value(QStringLiteral("googlePending")).toBool() || m_googleFlowId.isEmpty() ||
        m_googlePollInFlight)
        return;
    // The expiry check stands before the terms check, so a flow that is waiting for the user's
    // consent still times out.
    if (!m_googleClock.isValid() || m_googleClock.hasExpired(kFlowLifetimeMs)) {
        googleCancel();
        setState(QStringLiteral("authError"),
                 uiText(QT_TRANSLATE_NOOP("ZolteUI", "Google 登录已超时，请重新发起。")));
        return;
    }
    // Once terms are needed, a call without consent sends nothing. Only a call with termsAccepted
    // set goes on to the service.
    if (m_state.value(QStringLiteral("googleNeedsTerms")).toBool() && !termsAccepted)
        return; // the flow waits for the user
    m_googlePollInFlight = true;
    if (termsAccepted)
        setState(QStringLiteral("googleSubmitting"), true);
    QJsonObject body{{QStringLiteral("flow_id"), m_googleFlowId},
                     {QStringLiteral("claim_verifier"), m_googleClaimVerifier},
                     {QStringLiteral("termsAccepted"), termsAccepted}};
    if (!m_promotionLinkProof.isEmpty())
        body.insert(QStringLiteral("promotion_proof"), m_promotionLinkProof);
    // A stale answer need not clear the in-flight flag, because the googleCancel() that made it
    // stale has already done so. Clearing it later could release the flag of a newer flow's poll.
    const int generation = m_googleGeneration;
    m_api->request(
        QStringLiteral("POST"), QStringLiteral("account/google/poll"), body,
        [this, generation, termsAccepted](const ApiResult& result) {
            if (generation == m_googleGeneration)
                handleGooglePollReply(result, termsAccepted);
        },
        kPollTimeoutMs);
}

void AppController::handleGooglePollReply(const ApiResult& result, bool) {
    // Cleared before the result is looked at, so that polling can go on after a transient failure
    // too.
    m_googlePollInFlight = false;
    setState(QStringLiteral("googleSubmitting"), false);
    if (result.ok) {
        // Removes a connection notice left by an earlier failed poll.
        setState(QStringLiteral("authInfo"), QString());
        followGoogleState(envelopePayload(result).toObject());
        return;
    }
    if (transientPollFailure(result)) {
        setState(
            QStringLiteral("authInfo"),
            uiText(QT_TRANSLATE_NOOP("ZolteUI", "连接暂不可用，正在等待恢复；也可以取消后使用邮箱登录。")));
        return; // the next tick polls again
    }
    googleCancel();
    setState(QStringLiteral("authError"), result.message);
}

void AppController::followGoogleState(const QJsonObject& payload) {
    const QString state = payload.value(QLatin1String("state")).toString();
    if (state == QLatin1String("needs_terms")) {
        setState(QStringLiteral("googleNeedsTerms"), true);
        setState(QStringLiteral("googleEmail"), payload.value(QLatin1String("email")).toString());
    } else if (state == QLatin1String("completed")) {
        const QJsonObject session = payload.value(QLatin1String("session")).toObject();
        m_googleFlowId.clear(); // the flow is done: nothing to cancel at the service
        googleCancel();
        // The service can report completion without a usable token; the flow is already closed by
        // then, so the user has to start again.
        if (session.value(QLatin1String("accessToken")).toString().isEmpty())
            setState(QStringLiteral("authError"),
                     uiText(QT_TRANSLATE_NOOP("ZolteUI", "Google 登录结果不完整，请重试。")));
        else
            applySession(session, true); // a Google sign-in stores no login
    } else if (state != QLatin1String("pending") && state != QLatin1String("verifying") &&
               state != QLatin1String("authorized")) {
        // Reached for any state not named in this chain, a missing one included. The pending,
        // verifying and authorized states change nothing, and the timer polls on.
        googleCancel();
        setState(QStringLiteral("authError"),
                 uiText(QT_TRANSLATE_NOOP("ZolteUI", "Google 授权已取消或失效，请重新登录。")));
    }
}

// Ends the current flow locally and, if one is known to the service, there too. It can be called
// with no flow open: without both a flow id and a verifier no request is sent.
void AppController::googleCancel() {
    ++m_googleGeneration; // every answer of this flow is stale from now on
    m_googlePollTimer.stop();
    m_googlePollInFlight = false;
    m_googleClock.invalidate();
    // The request must be built before the id and the verifier are cleared below. Its answer is
    // ignored, so the local reset does not depend on the service.
    if (!m_googleFlowId.isEmpty() && !m_googleClaimVerifier.isEmpty())
        m_api->request(
            QStringLiteral("POST"), QStringLiteral("account/google/cancel"),
            {{QStringLiteral("flow_id"), m_googleFlowId},
             {QStringLiteral("claim_verifier"), m_googleClaimVerifier}},
            [](const ApiResult&) {}, kCancelTimeoutMs);
    m_googleFlowId.clear();
    m_googleClaimVerifier.clear();
    m_googleAuthorizationUrl.clear();
    setState(QStringLiteral("googleSubmitting"), false);
    setState(QStringLiteral("googlePending"), false);
    setState(QStringLiteral("googleNeedsTerms"), false);
    setState(QStringLiteral("googleEmail"), QString());
}
