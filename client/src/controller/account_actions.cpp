/*
 * Runs what the user does on the registration, recovery and sign-in forms and in the account
 * dialog. An action checks its input, and where needed the loaded policy, writes page state
 * through setState and sends a request whose reply handler writes the outcome. The user can move
 * on while a request runs, so several requests capture a generation counter, and their handlers
 * drop a reply whose number is out of date. Registration hands its form to login(), while a
 * password change or a sign-out ends in resetSignedOut().
 */
#include "controller/account_rules.h"
#include "controller/app_controller.h"
#include "controller/interface_rules.h"
#include "network/api_client.h"
#include "network/service_text.h"
#include "ui_text.h"

#include <QRegularExpression>

namespace {

constexpr int kAccountTimeoutMs = 15000;

QString route(const char* text) {
    return QString::fromLatin1(text);
}

} // namespace

// ---- Registration code ----

void AppController::registrationEmailChangedAction(const ActionArgs& args) {
    const QString address = account_rules::normalisedEmail(args.text(QStringLiteral("identifier")));
    if (address == m_lastRegistrationIdentifier)
        return;
    m_lastRegistrationIdentifier = address;
    ++m_registrationGeneration; // a code reply in flight is for the old address
    // The handler returns on an outdated generation before it clears this flag, so it has to be
    // cleared here; otherwise sending would stay blocked for the new address.
    setState(QStringLiteral("registrationCodeSending"), false);
    setState(QStringLiteral("registrationChallenge"), QString());
    setState(QStringLiteral("recoveryChallenge"), QString());
    setState(QStringLiteral("recoverySent"), false);
    setState(QStringLiteral("registrationCodeError"), QString());
    setState(QStringLiteral("registrationCodeInfo"), QString());
    // The wait is kept per address: going from A to B shows 0 if B has none, and going back to A
    // shows A's remaining wait again. 0 means no wait.
    setState(QStringLiteral("registrationResendAt"), m_resendAtByIdentifier.value(address, 0));
}

// The checks run in a fixed order: a send already running, policy missing, registration closed,
// nothing to send or still waiting, and last the address itself. Only when all pass does a new
// generation start.
void AppController::sendRegistrationCodeAction(const ActionArgs& args) {
    const QString address = account_rules::normalisedEmail(args.text(QStringLiteral("identifier")));
    if (m_state.value(QStringLiteral("registrationCodeSending")).toBool())
        return;
    const QVariantMap policy = authPolicy();
    // The keys are tested for presence first, because a missing key would read as false and look
    // like a closed registration.
    if (!policy.contains(QStringLiteral("registrationEnabled")) ||
        !policy.contains(QStringLiteral("verificationRequired"))) {
        loadAuthPolicy();
        setState(QStringLiteral("registrationCodeError"),
                 uiText(QT_TRANSLATE_NOOP("ZolteUI", "注册配置尚未加载，请稍后重试或重新进入注册页。")));
        return;
    }
    if (!policy.value(QStringLiteral("registrationEnabled")).toBool()) {
        setState(QStringLiteral("registrationCodeError"),
                 uiText(QT_TRANSLATE_NOOP("ZolteUI", "注册服务暂不可用，请稍后重试。")));
        return;
    }
    // Returns without a message: either the policy asks for no code, or the resend time of this
    // address has not been reached yet.
    if (!policy.value(QStringLiteral("verificationRequired")).toBool() ||
        m_clock->epochMilliseconds() < m_resendAtByIdentifier.value(address, 0))
        return;
    if (!account_rules::plausibleEmail(address)) {
        setState(QStringLiteral("registrationCodeError"),
                 uiText(QT_TRANSLATE_NOOP("ZolteUI", "请先填写有效邮箱")));
        return;
    }
    // Address and generation are both recorded before the request, as the reply handler compares
    // its captured pair with these two fields.
    m_lastRegistrationIdentifier = address;
    const int generation = ++m_registrationGeneration;
    setState(QStringLiteral("registrationCodeSending"), true);
    setState(QStringLiteral("registrationCodeError"), QString());
    setState(QStringLiteral("registrationCodeInfo"), QString());
    m_api->request(
        QStringLiteral("POST"), route("account/registration-code"), {{QStringLiteral("identifier"), address}},
        [this, generation, address](const ApiResult& result) {
            handleRegistrationCodeReply(result, generation, address);
        },
        kAccountTimeoutMs);
}

void AppController::handleRegistrationCodeReply(const ApiResult& result, int generation,
                                                const QString& address) {
    if (generation != m_registrationGeneration || address != m_lastRegistrationIdentifier)
        return;
    setState(QStringLiteral("registrationCodeSending"), false);
    // A failure records no resend time, so it adds no wait before the next try.
    if (!result.ok) {
        setState(QStringLiteral("registrationCodeError"), result.message);
        return;
    }
    const QJsonObject payload = envelopePayload(result).toObject();
    // A negative wait is raised to 0, so the resend time never lies before now. With retry_after
    // 60 and a clock at 1,000,000 ms, resending opens at 1,060,000 ms.
    const qint64 retryAfter = qMax<qint64>(0, account_rules::retryAfterSeconds(payload.value("retry_after")));
    const qint64 resendAt = m_clock->epochMilliseconds() + retryAfter * 1000;
    m_resendAtByIdentifier.insert(address, resendAt);
    setState(QStringLiteral("registrationResendAt"), resendAt);
    setState(QStringLiteral("registrationChallenge"),
             payload.value(QLatin1String("challenge_id")).toString());
    setState(QStringLiteral("registrationCodeInfo"),
             uiText(QT_TRANSLATE_NOOP("ZolteUI", "验证码已提交发送，请查看邮箱及垃圾邮件，5分钟内有效。")));
}

// ---- Registration, recovery and the sign-in page ----

void AppController::registerAction(const ActionArgs& args) {
    const QString refusal = registrationRefusal(args);
    if (!refusal.isEmpty()) {
        setState(QStringLiteral("authError"), refusal);
        return;
    }
    // The whole form is passed on, and only the code is replaced by its trimmed text, so what is
    // sent is the same text that registrationRefusal tested.
    QVariantMap form = args.all();
    form.insert(QStringLiteral("email_code"), args.text(QStringLiteral("email_code")).trimmed());
    // A proof from a link takes precedence. The proof from the hand-off counts only while the page
    // is in registration mode, and with neither the key is not added here.
    if (!m_promotionLinkProof.isEmpty())
        form.insert(QStringLiteral("promotion_proof"), m_promotionLinkProof);
    else if (m_registrationMode && !m_handoffProof.isEmpty())
        form.insert(QStringLiteral("promotion_proof"), m_handoffProof);
    // The name becomes the route "account/register" in login(), which also sets the busy flag and
    // the generation. As the mode is not "login", the reply handler does not store the password
    // locally.
    login(QStringLiteral("register"), form);
}

// The first check the registration form fails, as the message to show; empty when it passes.
QString AppController::registrationRefusal(const ActionArgs& args) {
    static const QRegularExpression sixDigits(QStringLiteral("\\A[0-9]{6}\\z"));
    const QVariantMap policy = authPolicy();
    // A missing minimum length reads as 0, so it counts as a policy not yet loaded. loadAuthPolicy
    // does nothing while a load is running, so repeated presses start no second request.
    if (!policy.contains(QStringLiteral("registrationEnabled")) ||
        !policy.contains(QStringLiteral("verificationRequired")) ||
        policy.value(QStringLiteral("minimumPasswordLength")).toInt() < 1) {
        loadAuthPolicy();
        return uiText(QT_TRANSLATE_NOOP(
            "ZolteUI", "正在获取注册配置，请稍后重试。若仍未加载，请检查网络后重新进入注册页。"));
    }
    if (!policy.value(QStringLiteral("registrationEnabled")).toBool())
        return uiText(QT_TRANSLATE_NOOP("ZolteUI", "注册服务暂不可用，请稍后重试；已有账号可正常登录。"));
    // A code needs the challenge it answers, so both are required, but only if the policy asks for
    // verification. " 123456 " passes after trimming, "12345" does not.
    if (policy.value(QStringLiteral("verificationRequired")).toBool() &&
        (args.text(QStringLiteral("challenge_id")).isEmpty() ||
         !sixDigits.match(args.text(QStringLiteral("email_code")).trimmed()).hasMatch()))
        return uiText(QT_TRANSLATE_NOOP("ZolteUI", "请先获取并输入六位邮箱验证码。"));
    if (!args.boolean(QStringLiteral("termsAccepted")))
        return uiText(QT_TRANSLATE_NOOP("ZolteUI", "请先阅读并勾选用户协议和隐私政策。"));
    if (!passwordAllowed(args.text(QStringLiteral("password"))))
        return passwordRuleMessage();
    return {};
}

// Takes the minimum from the current policy at the time of the call, so the number in the message
// follows a policy that was reloaded.
QString AppController::passwordRuleMessage() const {
    return uiCount(QT_TRANSLATE_N_NOOP("ZolteUI", "密码至少 %n 位，须包含大写字母、小写字母和数字。"),
                   rules::minimumPasswordLength(authPolicy()));
}

void AppController::recoverAction(const ActionArgs& args) {
    sendRecovery(QStringLiteral("recover"), args.all());
}

void AppController::resetPasswordAction(const ActionArgs& args) {
    if (!passwordAllowed(args.text(QStringLiteral("new_password")))) {
        setState(QStringLiteral("authError"), passwordRuleMessage());
        return;
    }
    // Only the new password is checked here; whether recovery is open is decided in sendRecovery
    // for both steps.
    sendRecovery(QStringLiteral("resetPassword"), args.all());
}

// Shared by both recovery steps; `name` selects the route here and the outcome in
// handleRecoveryReply. The map is taken by value, so removing the remember flags from the body
// leaves the caller's map alone.
void AppController::sendRecovery(const QString& name, QVariantMap args) {
    args.remove(QStringLiteral("rememberAccount"));
    args.remove(QStringLiteral("rememberPassword"));
    // A policy that is not loaded reads as false too, so recovery stays closed until one has
    // arrived.
    if (!authPolicy().value(QStringLiteral("recoveryEnabled")).toBool()) {
        setState(QStringLiteral("authError"), uiText(QT_TRANSLATE_NOOP("ZolteUI", "密码找回暂未开放")));
        return;
    }
    // Sign-in uses the same counter: a recovery request makes a sign-in reply still on its way
    // outdated, and a later sign-in does the same to this one.
    const int generation = ++m_authGeneration;
    setState(QStringLiteral("authError"), QString());
    setState(QStringLiteral("authInfo"), QString());
    const QString target =
        name == QLatin1String("recover") ? route("account/recovery") : route("account/password/reset");
    m_api->request(
        QStringLiteral("POST"), target, QJsonObject::fromVariantMap(args),
        [this, name, generation](const ApiResult& result) { handleRecoveryReply(result, name, generation); },
        kAccountTimeoutMs);
}

void AppController::handleRecoveryReply(const ApiResult& result, const QString& name, int generation) {
    if (generation != m_authGeneration)
        return;
    if (!result.ok) {
        setState(QStringLiteral("authError"), result.message);
        return;
    }
    // The reset is the last step: clearing recoverySent ends the code step, and the user signs in
    // with the new password. No session is applied here.
    if (name == QLatin1String("resetPassword")) {
        setState(QStringLiteral("authInfo"), uiText(QT_TRANSLATE_NOOP("ZolteUI", "密码已重置，请重新登录")));
        setState(QStringLiteral("recoverySent"), false);
        return;
    }
    const QJsonObject payload = envelopePayload(result).toObject();
    // Not held at 0 here: the service's word stands as it is.
    const qint64 retryAfter = account_rules::retryAfterSeconds(payload.value("retry_after"));
    setState(QStringLiteral("recoveryChallenge"), payload.value(QLatin1String("challenge_id")).toString());
    setState(QStringLiteral("recoveryResendAt"), m_clock->epochMilliseconds() + retryAfter * 1000);
    // The text is conditional ("if this address is registered"), so it does not tell whether an
    // account exists.
    setState(QStringLiteral("authInfo"),
             uiText(QT_TRANSLATE_NOOP(
                 "ZolteUI", "如该邮箱已注册，验证码将发送至邮箱，请检查收件箱或垃圾邮件（5分钟内有效）。")));
    setState(QStringLiteral("recoverySent"), true);
}

void AppController::clearAuthFeedbackAction() {
    ++m_authGeneration; // a sign-in answer on the way is no longer shown
    setState(QStringLiteral("authError"), QString());
    setState(QStringLiteral("authInfo"), QString());
}

// The old mode's work is ended before the new mode is set: feedback and pending replies, the
// Google flow and the hand-off. Mode 1 is registration; any other value is not.
void AppController::authModeChangedAction(const ActionArgs& args) {
    clearAuthFeedbackAction();
    googleCancel();
    cancelPromotionHandoff();
    m_registrationMode = args.integer(QStringLiteral("mode")) == 1;
    setState(QStringLiteral("recoverySent"), false);
    if (authPolicy().isEmpty())
        loadAuthPolicy(); // its answer starts the hand-off
    else
        startPromotionHandoff();
}

void AppController::googleReopenAction() {
    // Reopens the address of the flow still pending; without a pending flow or a stored address
    // nothing happens.
    if (m_state.value(QStringLiteral("googlePending")).toBool() && !m_googleAuthorizationUrl.isEmpty())
        m_openUrl(QUrl(m_googleAuthorizationUrl)); // checked when the flow opened
}

void AppController::previewAction() {
    setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "请注册或登录账户后使用")));
}

// ---- Account dialog: tools, password change, sign-out ----

// Only the two dialogs the settings page offers; any other kind opens nothing.
void AppController::loadAccountTool(const QString& kind) {
    const bool devices = kind == QLatin1String("devices");
    if (!devices && kind != QLatin1String("password"))
        return;
    // Both dialogs share this feedback, so it is emptied before the dialog opens and a message
    // from the previous one does not show.
    setState(QStringLiteral("modalFeedback"), QString());
    setState(QStringLiteral("modal"), kind);
    if (!devices)
        return;
    // The counter is read, not raised: applySession raises it, so opening the dialog twice for the
    // same account leaves both replies valid.
    const int generation = m_accountGeneration;
    m_api->request(
        QStringLiteral("GET"), route("account/devices"), {},
        [this, generation](const ApiResult& result) { handleDevicesReply(result, generation); },
        kAccountTimeoutMs);
}

// A reply for another account (signed out or in again meanwhile) shows nothing.
void AppController::handleDevicesReply(const ApiResult& result, int generation) {
    if (generation != m_accountGeneration)
        return;
    // The list is stored even if the dialog was closed meanwhile. An error is shown only while the
    // devices dialog is open, as it would otherwise appear in the password dialog.
    if (result.ok)
        setState(QStringLiteral("devices"),
                 service_text::cutList(envelopePayload(result).toObject().value(QLatin1String("items"))));
    else if (m_state.value(QStringLiteral("modal")).toString() == QLatin1String("devices"))
        setState(QStringLiteral("modalFeedback"), result.message);
}

void AppController::changePasswordAction(const ActionArgs& args) {
    if (!passwordAllowed(args.text(QStringLiteral("new_password")))) {
        setState(QStringLiteral("modalFeedback"), passwordRuleMessage());
        return;
    }
    // A successful change signs the account out, so it has to wait until the live session is idle.
    if (m_state.value(QStringLiteral("liveState")).toString() != QLatin1String("idle")) {
        setStatus(uiText(QT_TRANSLATE_NOOP("ZolteUI", "请先停止 AI 并完成核账")));
        return;
    }
    setState(QStringLiteral("busy"), true);
    m_api->request(
        QStringLiteral("POST"), route("account/password"), QJsonObject::fromVariantMap(args.all()),
        [this](const ApiResult& result) { handlePasswordChangeReply(result); }, kAccountTimeoutMs);
}

void AppController::handlePasswordChangeReply(const ApiResult& result) {
    setState(QStringLiteral("busy"), false);
    setState(QStringLiteral("modalFeedback"),
             result.ok ? uiText(QT_TRANSLATE_NOOP("ZolteUI", "操作成功")) : result.message);
    // Signing out comes after the busy flag and the feedback are written; on failure the account
    // stays signed in and the dialog shows the service's message.
    if (result.ok)
        resetSignedOut(uiText(QT_TRANSLATE_NOOP("ZolteUI", "密码已修改，请重新登录")));
}

// While a session runs, signing out waits for its settlement: the session is stopped instead.
void AppController::logoutAction() {
    if (m_state.value(QStringLiteral("liveState")).toString() != QLatin1String("idle")) {
        stopLive(uiSource(QT_TRANSLATE_NOOP("ZolteUI", "正在结束会话，请核账完成后退出登录")));
        return;
    }
    // The handler ignores the result, so a reply that reports a failure also signs out locally.
    m_api->request(
        QStringLiteral("POST"), route("account/logout"), {},
        [this](const ApiResult&) { handleLogoutReply(); }, kAccountTimeoutMs);
}
