#include "controller/account_rules.h"
#include "controller/app_controller.h"
#include "media_service_interface.h"
#include "network/api_client.h"
#include "preferences/login_preferences.h"
#include "ui_text.h"
#include "update/update_service.h"

namespace {

constexpr int kAccountTimeoutMs = 15000;
constexpr int kSessionProbeWarningAfter = 3;

} // namespace

// ---- Sign-in policy ----

void AppController::loadAuthPolicy() {
    if (m_authPolicyLoading)
        return;
    m_authPolicyLoading = true;
    setState(QStringLiteral("authPolicyLoading"), true);
    m_api->request(
        QStringLiteral("GET"), QStringLiteral("account/policy"), {},
        [this](const ApiResult& result) { applyAuthPolicy(result); }, kAccountTimeoutMs);
}

void AppController::applyAuthPolicy(const ApiResult& result) {
    m_authPolicyLoading = false;
    setState(QStringLiteral("authPolicyLoading"), false);
    const QJsonValue payload = envelopePayload(result);
    if (result.ok && account_rules::validAuthPolicy(payload)) {
        setState(QStringLiteral("authPolicy"), payload.toObject().toVariantMap());
        setState(QStringLiteral("authPolicyError"), false);
        startPromotionHandoff();
        return;
    }
    // The last valid policy stays.
    setState(QStringLiteral("authPolicyError"), true);
    if (!m_state.value(QStringLiteral("loggedIn")).toBool() &&
        m_state.value(QStringLiteral("authError")).toString().isEmpty())
        setState(QStringLiteral("authInfo"),
                 uiText(QT_TRANSLATE_NOOP("ZolteUI", "注册配置读取失败，请检查网络后重新进入注册页重试。")));
}

QVariantMap AppController::authPolicy() const {
    return m_state.value(QStringLiteral("authPolicy")).toMap();
}

// ---- Sign-in and registration ----

void AppController::login(const QString& mode, const QVariantMap& args) {
    if (m_state.value(QStringLiteral("busy")).toBool())
        return;
    googleCancel();
    // The page's map is the body as it is: the remember flags go along (they are no secret).
    LoginAttempt attempt;
    attempt.mode = mode;
    attempt.rememberAccount = args.value(QStringLiteral("rememberAccount")).toBool();
    attempt.rememberPassword = args.value(QStringLiteral("rememberPassword")).toBool();
    attempt.identifier = args.value(QStringLiteral("identifier")).toString().trimmed();
    attempt.password = args.value(QStringLiteral("password")).toString();
    attempt.generation = ++m_authGeneration;
    setState(QStringLiteral("authError"), QString());
    setState(QStringLiteral("authInfo"), QString());
    setState(QStringLiteral("busy"), true);
    m_api->request(
        QStringLiteral("POST"), QStringLiteral("account/") + mode, QJsonObject::fromVariantMap(args),
        [this, attempt](const ApiResult& result) { handleLoginReply(result, attempt); }, kAccountTimeoutMs);
}

void AppController::handleLoginReply(const ApiResult& result, const LoginAttempt& attempt) {
    setState(QStringLiteral("busy"), false);
    if (attempt.generation != m_authGeneration)
        return;
    if (!result.ok) {
        setState(QStringLiteral("authError"), result.message);
        return;
    }
    const QJsonObject session = envelopePayload(result).toObject();
    if (session.value(QLatin1String("accessToken")).toString().isEmpty()) {
        // The account needs verification first.
        const QJsonValue message = result.json.value(QLatin1String("message"));
        setState(QStringLiteral("authInfo"), message.isUndefined()
                                                 ? uiText(QT_TRANSLATE_NOOP("ZolteUI", "请先完成账号验证"))
                                                 : message.toVariant().toString());
        return;
    }
    bool loginSaved = true;
    if (attempt.mode == QLatin1String("login"))
        loginSaved = m_loginPreferences->rememberLogin(attempt.identifier, attempt.password,
                                                       attempt.rememberAccount, attempt.rememberPassword);
    applySession(session, loginSaved);
}

// ---- Session ----

void AppController::applySession(const QJsonObject& session, bool loginSaved) {
    leaveSignInPage();
    setState(QStringLiteral("hasLocalPassword"),
             session.value(QLatin1String("hasLocalPassword")).toBool(true));
    ++m_accountGeneration;
    // A policy reply on its way is dropped now; the refresh below asks again for the new account.
    m_policyInFlight = false;
    m_api->setToken(session.value(QLatin1String("accessToken")).toString());
    showAccount(session, loginSaved);
    showAccountReferences();
    if (localWindowMade())
        onHandlesReady(); // the engine starts for the live page that is already there
    startSignedInWork();
    emit authenticated();
}

// The sign-in page's transient state and the reference work of the previous account go before the
// account's state is written.
void AppController::leaveSignInPage() {
    m_registrationMode = false;
    m_promotionLinkProof.clear();
    cancelPromotionHandoff(); // the proof is gone, so the note goes too
    forgetReferenceWork();
}

void AppController::showAccount(const QJsonObject& session, bool loginSaved) {
    setState(QStringLiteral("name"), session.value(QLatin1String("displayName")).toString());
    setState(QStringLiteral("accountId"), session.value(QLatin1String("accountId")).toVariant());
    setState(QStringLiteral("loggedIn"), true);
    setState(QStringLiteral("noticeDismissed"), false);
    setStatus(loginSaved
                  ? QString()
                  : uiText(QT_TRANSLATE_NOOP("ZolteUI", "已登录，但本机登录信息保存失败，请下次手动输入。")));
    setState(QStringLiteral("authError"), QString());
    setState(QStringLiteral("authInfo"), QString());
}

// The account's own reference folder, its slots and its selection.
void AppController::showAccountReferences() {
    m_referenceCache.setAccount(m_state.value(QStringLiteral("accountId")).toString());
    loadAccountReferences();
}

// The account's data, the periodic work of the signed-in state and an update check.
void AppController::startSignedInWork() {
    refresh();
    experience();
    m_experienceTimer.start();
    m_paymentRefreshTimer.start();
    m_sessionProbeTimer.start();
    m_updates->check();
}

void AppController::checkSession() {
    if (m_sessionProbeInFlight)
        return;
    m_sessionProbeInFlight = true;
    m_api->request(
        QStringLiteral("GET"), QStringLiteral("account/session"), {},
        [this](const ApiResult& result) { handleSessionProbeReply(result); }, kAccountTimeoutMs);
}

// Failures only warn; an expired session arrives as `unauthorized` before this reply.
void AppController::handleSessionProbeReply(const ApiResult& result) {
    m_sessionProbeInFlight = false;
    if (result.ok) {
        m_sessionProbeFailures = 0;
        setState(QStringLiteral("connectionWarning"), false);
        return;
    }
    ++m_sessionProbeFailures;
    if (m_sessionProbeFailures >= kSessionProbeWarningAfter)
        setState(QStringLiteral("connectionWarning"), true);
}

void AppController::handleLogoutReply() {
    resetSignedOut(uiText(QT_TRANSLATE_NOOP("ZolteUI", "已退出登录")));
}

void AppController::onUnauthorized(const QString& message) {
    resetSignedOut(message);
}
