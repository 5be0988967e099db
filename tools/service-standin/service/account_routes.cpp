/*
 * Answers the account requests by checking the fields of a call, working on the shared account
 * book and wrapping the outcome as a service reply. Registration and recovery take two calls: one
 * issues a code and returns its challenge id, the next brings both back with the new password.
 * Login and registration end in signIn, which grants a token and so replaces the account's earlier
 * one. Changing or resetting a password removes the account's tokens instead, and the client has
 * to sign in again.
 */
#include "service/account_routes.h"

#include "service/password_hash.h"
#include "service/service_reply.h"

#include <algorithm>

namespace {

QString deviceName(const ServiceCall& call) {
    // The first eight characters of the installation header tell devices apart in the list:
    // a1b2c3d4-e5f6 is shown as a1b2c3d4. A missing or empty header gives a fixed name for an
    // unknown device.
    const QByteArray installation = call.request.header("X-Zolte-Installation");
    return installation.isEmpty()
               ? QStringLiteral("未知设备")
               : QStringLiteral("Windows 客户端 · ") + QString::fromLatin1(installation.left(8));
}

} // namespace

AccountRoutes::AccountRoutes(const ServiceSettings& settings, AccountBook& accounts, WalletBook& wallets,
                             PromotionDesk& promotion)
    : m_settings(settings)
    , m_accounts(accounts)
    , m_wallets(wallets)
    , m_promotion(promotion) {}

void AccountRoutes::addRoutes(RouteTable& routes) {
    using Access = RouteTable::Access;
    // The handlers hold this object's address, so it must outlive the route table.
    routes.add("GET", QStringLiteral("account/policy"), Access::Public,
               [this](ServiceCall&) { return service_reply::data(policy()); });
    routes.add("POST", QStringLiteral("account/login"), Access::Public, this, &AccountRoutes::login);
    routes.add("POST", QStringLiteral("account/register"), Access::Public, this,
               &AccountRoutes::registerAccount);
    routes.add("POST", QStringLiteral("account/registration-code"), Access::Public, this,
               &AccountRoutes::registrationCode);
    routes.add("POST", QStringLiteral("account/recovery"), Access::Public, this, &AccountRoutes::recovery);
    routes.add("POST", QStringLiteral("account/password/reset"), Access::Public, this,
               &AccountRoutes::resetPassword);
    // Handlers registered with Access::Account use call.account without a null check. Moving one
    // of them to Access::Public would break that precondition.
    routes.add("POST", QStringLiteral("account/password"), Access::Account, this,
               &AccountRoutes::changePassword);
    routes.add("POST", QStringLiteral("account/logout"), Access::Account, this, &AccountRoutes::logout);
    routes.add("GET", QStringLiteral("account/session"), Access::Account, [](ServiceCall& call) {
        return service_reply::data(QJsonObject{{QStringLiteral("accountId"), call.account->id},
                                               {QStringLiteral("displayName"), call.account->displayName}});
    });
    routes.add("GET", QStringLiteral("account/devices"), Access::Account, [this](ServiceCall& call) {
        return service_reply::data(
            QJsonObject{{QStringLiteral("items"), m_accounts.devices(call.account->id)}});
    });
}

QJsonObject AccountRoutes::policy() const {
    return {{QStringLiteral("registrationEnabled"), true},
            {QStringLiteral("verificationRequired"), m_settings.verificationRequired},
            {QStringLiteral("minimumPasswordLength"), m_settings.minimumPasswordLength},
            {QStringLiteral("recoveryEnabled"), true},
            {QStringLiteral("googleEnabled"), true},
            {QStringLiteral("promotionHandoffEnabled"), true}};
}

bool AccountRoutes::passwordAcceptable(const QString& password) const {
    const auto has = [&password](auto test) { return std::any_of(password.cbegin(), password.cend(), test); };
    // Eight is the floor whatever the setting says: a setting of 6 still demands 8, a setting of
    // 12 demands 12. Abcdefg1 passes at 8, abcdefg1 lacks the upper-case letter.
    return password.size() >= std::max(8, m_settings.minimumPasswordLength) &&
           has([](QChar c) { return c.isUpper(); }) && has([](QChar c) { return c.isLower(); }) &&
           has([](QChar c) { return c.isDigit(); });
}

QString AccountRoutes::passwordRuleMessage() const {
    // Uses the same floor as passwordAcceptable; change both together, or the message names a
    // length that is not the one enforced.
    return QStringLiteral("密码至少 %1 位，须包含大写字母、小写字母和数字。")
        .arg(std::max(8, m_settings.minimumPasswordLength));
}

QJsonObject AccountRoutes::grantSession(Account& account, const ServiceCall& call) {
    // The token is granted first because the session object carries it in readable form, and the
    // account book keeps no copy to read it from later.
    return AccountBook::session(account, m_accounts.grant(account, deviceName(call), call.now));
}

ScriptedReply AccountRoutes::signIn(Account& account, const ServiceCall& call) {
    return service_reply::data(grantSession(account, call));
}

void AccountRoutes::applyPromotion(Account& account, const QString& proof, qint64 now) {
    // An empty or unmatched proof is passed over silently, so a registration goes through without
    // the gift instead of failing.
    if (proof.isEmpty() || !m_promotion.matched(proof, now))
        return;
    account.promotionProof = proof;
    m_wallets.credit(account.id, 0, m_settings.promotionGiftPoints, QStringLiteral("推广注册奖励"),
                     QStringLiteral("promotion"), now);
}

ScriptedReply AccountRoutes::login(ServiceCall& call) {
    Account* account = m_accounts.byEmail(call.text(QStringLiteral("identifier")));
    // An unknown address and a wrong password get the same answer, so the reply does not reveal
    // which addresses have an account.
    if (!account || !password_hash::matches(call.text(QStringLiteral("password")), account->passwordRecord))
        return service_reply::failure(401, QStringLiteral("账号或密码不正确"),
                                      QStringLiteral("invalid_credentials"));
    // Tested after the password, so the suspended state is told just to a caller who knows it. No
    // token is granted in that case.
    if (account->suspended)
        return service_reply::failure(403, QStringLiteral("账号已停用"), QStringLiteral("ACCOUNT_SUSPENDED"));
    return signIn(*account, call);
}

ScriptedReply AccountRoutes::registerAccount(ServiceCall& call) {
    const QString email = AccountBook::normalisedEmail(call.text(QStringLiteral("identifier")));
    const QString password = call.text(QStringLiteral("password"));
    QStringList failed;
    QString message;
    // Collects the failed fields so that the client can mark them together, while the message
    // stays that of the first failure. A bad address with a weak password reports identifier and
    // password, with the text about the address. The order of the checks below therefore decides
    // which text is shown.
    const auto fail = [&](const QString& field, const QString& text) {
        failed.append(field);
        if (message.isEmpty())
            message = text;
    };
    // A malformed address and one already taken share a field and a message.
    if (!AccountBook::validEmail(email) || m_accounts.byEmail(email))
        fail(QStringLiteral("identifier"), QStringLiteral("请检查邮箱地址；该邮箱若已注册，请直接登录。"));
    const QString challenge = call.text(QStringLiteral("challenge_id"));
    // With verification switched off the code is not looked at, and the challenge may be empty.
    if (m_settings.verificationRequired &&
        !m_accounts.codeValid(QStringLiteral("register"), email, challenge,
                              call.text(QStringLiteral("email_code")), call.now))
        fail(QStringLiteral("email_code"), QStringLiteral("邮箱验证码不正确或已过期"));
    if (!passwordAcceptable(password))
        fail(QStringLiteral("password"), passwordRuleMessage());
    // Needs the JSON value true: a missing member, the string "true" or the number 1 counts as not
    // accepted.
    if (call.body.value(QStringLiteral("termsAccepted")) != QJsonValue(true))
        fail(QStringLiteral("termsAccepted"), QStringLiteral("请先同意用户协议和隐私政策。"));
    if (!failed.isEmpty())
        return service_reply::invalid(message, failed);
    // The code is spent after every check has passed, so a user who mistyped another field can
    // send the same code again. An unknown or empty challenge removes nothing.
    m_accounts.forgetCode(challenge);
    Account& account = m_accounts.create(email, {});
    // Set before signIn, because the session reports whether the account has a local password.
    account.passwordRecord = password_hash::make(password);
    applyPromotion(account, call.text(QStringLiteral("promotion_proof")), call.now);
    return signIn(account, call);
}

ScriptedReply AccountRoutes::codeSent(const AccountBook::CodeIssue& issue) {
    // Both outcomes carry retry_after in seconds: the time left when throttled, otherwise the full
    // wait before the next code.
    if (issue.throttled)
        return service_reply::failure(429, QStringLiteral("验证码发送过于频繁，请稍后再试"),
                                      QStringLiteral("throttled"),
                                      {{QStringLiteral("retry_after"), issue.retryAfter}});
    return service_reply::data(QJsonObject{{QStringLiteral("challenge_id"), issue.challengeId},
                                           {QStringLiteral("retry_after"), issue.retryAfter}});
}

ScriptedReply AccountRoutes::registrationCode(ServiceCall& call) {
    const QString email = AccountBook::normalisedEmail(call.text(QStringLiteral("identifier")));
    if (!AccountBook::validEmail(email))
        return service_reply::invalid(QStringLiteral("请填写有效邮箱"), {QStringLiteral("identifier")});
    // A registered address is not turned away at this step; registerAccount refuses it when the
    // form is sent.
    return codeSent(m_accounts.sendCode(QStringLiteral("register"), email, call.now));
}

// Answers alike whether the address is registered or not; only a registered one gets a code.
ScriptedReply AccountRoutes::recovery(ServiceCall& call) {
    const QString email = AccountBook::normalisedEmail(call.text(QStringLiteral("identifier")));
    if (!AccountBook::validEmail(email))
        return service_reply::invalid(QStringLiteral("请填写有效邮箱"), {QStringLiteral("identifier")});
    // This challenge is made up and not stored, so resetPassword later refuses it just as it
    // refuses a wrong code.
    if (!m_accounts.byEmail(email))
        return codeSent({service_text::uuid(), m_settings.codeResendSeconds, false});
    return codeSent(m_accounts.sendCode(QStringLiteral("recovery"), email, call.now));
}

ScriptedReply AccountRoutes::resetPassword(ServiceCall& call) {
    const QString email = AccountBook::normalisedEmail(call.text(QStringLiteral("identifier")));
    const QString password = call.text(QStringLiteral("new_password"));
    // Checked before the code, so a password that breaks the rule leaves the code unspent for
    // another try.
    if (!passwordAcceptable(password))
        return service_reply::invalid(passwordRuleMessage(), {QStringLiteral("password")});
    Account* account = m_accounts.byEmail(email);
    const QString challenge = call.text(QStringLiteral("challenge_id"));
    // A missing account is reported as a wrong code, which keeps the reply from showing whether
    // the address is registered.
    if (!account || !m_accounts.codeValid(QStringLiteral("recovery"), email, challenge,
                                          call.text(QStringLiteral("email_code")), call.now))
        return service_reply::invalid(QStringLiteral("邮箱验证码不正确或已过期"),
                                      {QStringLiteral("email_code")});
    m_accounts.forgetCode(challenge);
    account->passwordRecord = password_hash::make(password);
    // Sessions opened with the old password end here. The reply grants no new one, so the user
    // signs in with the new password.
    m_accounts.revokeAll(account->id);
    return service_reply::data(QJsonObject{{QStringLiteral("reset"), true}});
}

ScriptedReply AccountRoutes::changePassword(ServiceCall& call) {
    Account& account = *call.account;
    // An account without a password sets its first one here and is not asked for a current one;
    // the bearer token is its proof.
    if (account.hasLocalPassword() &&
        !password_hash::matches(call.text(QStringLiteral("current_password")), account.passwordRecord))
        return service_reply::invalid(QStringLiteral("当前密码不正确"), {QStringLiteral("current_password")});
    const QString password = call.text(QStringLiteral("new_password"));
    if (!passwordAcceptable(password))
        return service_reply::invalid(passwordRuleMessage(), {QStringLiteral("new_password")});
    account.passwordRecord = password_hash::make(password);
    // This includes the token that made the call, so the client's next request with it answers
    // unauthorized.
    m_accounts.revokeAll(account.id);
    return service_reply::data(QJsonObject{{QStringLiteral("changed"), true}});
}

ScriptedReply AccountRoutes::logout(ServiceCall& call) {
    // Removes the grant of the calling token alone; the account and its password stay as they are.
    m_accounts.revoke(call.bearer);
    return service_reply::data(QJsonObject{{QStringLiteral("signedOut"), true}});
}
