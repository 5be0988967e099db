/*
 * Keeps accounts, sign-in tokens and mailed codes in memory, in hashes keyed by account id, token
 * digest and challenge id. A sign-in goes through grant, which stores a digest and hands out the
 * token itself; later requests bring that token to authenticate, which leads back to the account.
 * Codes follow the same pattern: sendCode stores a digest and posts the readable code to the
 * outbox, then codeValid checks an answer without using it up. The caller passes the current time
 * in milliseconds, so expiry and throttling depend on that argument and not on a clock read here.
 */
#include "service/account_book.h"

#include "service/password_hash.h"
#include "service/service_reply.h"

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(accountLog, "zolte.standin.accounts")

namespace {

// The digest has no salt because it serves as the hash key: the same token must give the same
// bytes each time for the lookup to succeed.
QByteArray tokenDigest(const QByteArray& token) {
    return QCryptographicHash::hash(token, QCryptographicHash::Sha256);
}

} // namespace

AccountBook::AccountBook(const ServiceSettings& settings)
    : m_settings(settings) {}

QString AccountBook::normalisedEmail(const QString& text) {
    return text.trimmed().toLower();
}

bool AccountBook::validEmail(const QString& email) {
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return pattern.match(email).hasMatch();
}

Account* AccountBook::byEmail(const QString& email) {
    const QString wanted = normalisedEmail(email);
    for (Account& account : m_accounts)
        if (account.email == wanted)
            return &account;
    return nullptr;
}

const Account* AccountBook::byEmail(const QString& email) const {
    // The shared search writes nothing to the accounts, which is what allows the const to be cast
    // away here; keep it that way.
    return const_cast<AccountBook*>(this)->byEmail(email);
}

Account* AccountBook::byGoogleEmail(const QString& email) {
    const QString wanted = normalisedEmail(email);
    // A linked Google address decides the match; the account's own address counts just while no
    // Google address is linked.
    for (Account& account : m_accounts)
        if (account.googleEmail == wanted || (account.googleEmail.isEmpty() && account.email == wanted))
            return &account;
    return nullptr;
}

Account* AccountBook::byId(qint64 id) {
    const auto found = m_accounts.find(id);
    return found == m_accounts.end() ? nullptr : &*found;
}

Account& AccountBook::create(const QString& email, const QString& displayName) {
    Account account;
    account.id = m_nextId++;
    account.email = normalisedEmail(email);
    account.displayName = displayName.isEmpty() ? account.email.section(QLatin1Char('@'), 0, 0) : displayName;
    // The reference points into the hash, so use it before another account is created; an
    // insertion can move the entries.
    return m_accounts.insert(account.id, account).value();
}

QString AccountBook::grant(Account& account, const QString& device, qint64 now) {
    // Runs before the new grant is inserted, or that one would be marked too. Replaced grants stay
    // in the hash so that authenticate can tell a replaced token from an unknown one.
    for (Grant& earlier : m_grants)
        if (earlier.account == account.id)
            earlier.replaced = true;
    const QString token = service_text::randomToken();
    Grant granted;
    granted.account = account.id;
    granted.device = device;
    granted.issuedMs = granted.lastUsedMs = now;
    // The qint64 cast comes first because the product outgrows 32 bits: 30 days are 2,592,000,000
    // ms.
    granted.expiresMs = now + qint64(m_settings.tokenLifetimeDays) * 24 * 3600 * 1000;
    m_grants.insert(tokenDigest(token.toLatin1()), granted);
    qCInfo(accountLog).noquote() << "signed in:" << account.email << "account" << account.id;
    return token;
}

AccountBook::Check AccountBook::authenticate(const QByteArray& bearer, qint64 now) {
    const auto found = bearer.isEmpty() ? m_grants.end() : m_grants.find(tokenDigest(bearer));
    // Expiry is tested before replacement, so a token that is both expired and replaced answers
    // unauthorized. A token is already expired at the exact millisecond of expiresMs.
    if (found == m_grants.end() || found->expiresMs <= now)
        return {nullptr, QStringLiteral("unauthorized")};
    if (found->replaced)
        return {nullptr, QStringLiteral("SESSION_REPLACED")};
    Account* account = byId(found->account);
    if (!account || account->suspended)
        return {nullptr, QStringLiteral("unauthorized")};
    found->lastUsedMs = now;
    return {account, {}};
}

void AccountBook::revoke(const QByteArray& bearer) {
    // The grant is erased, not marked, so the token then answers unauthorized and not
    // SESSION_REPLACED.
    m_grants.remove(tokenDigest(bearer));
}

void AccountBook::revokeAll(qint64 account) {
    m_grants.removeIf([account](const auto& entry) { return entry.value().account == account; });
}

QJsonArray AccountBook::devices(qint64 account) const {
    QJsonArray items;
    for (const Grant& grant : m_grants) {
        // As grant marks the earlier ones, an account has at most one entry left to list.
        if (grant.account != account || grant.replaced)
            continue;
        items.append(QJsonObject{{QStringLiteral("name"), grant.device},
                                 {QStringLiteral("last_used_at"), service_text::isoTime(grant.lastUsedMs)},
                                 {QStringLiteral("expires_at"), service_text::isoTime(grant.expiresMs)}});
    }
    return items;
}

QJsonObject AccountBook::session(const Account& account, const QString& token) {
    return {{QStringLiteral("accessToken"), token},
            {QStringLiteral("displayName"), account.displayName},
            {QStringLiteral("accountId"), account.id},
            {QStringLiteral("hasLocalPassword"), account.hasLocalPassword()}};
}

AccountBook::CodeIssue AccountBook::sendCode(const QString& purpose, const QString& email, qint64 now) {
    const QString key = purpose + QLatin1Char('|') + email;
    const qint64 resendMs = qint64(m_settings.codeResendSeconds) * 1000;
    // The default makes a first request pass: now minus -resendMs is at least resendMs.
    const qint64 last = m_lastCodeMs.value(key, -resendMs);
    if (now - last < resendMs)
        return {{}, int((last + resendMs - now + 999) / 1000), true};
    m_lastCodeMs.insert(key, now);
    const QString code =
        QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
    const QString challenge = service_text::uuid();
    m_codes.insert(challenge,
                   {purpose, email, password_hash::make(code, 1000), now + m_settings.codeLifetimeMs});
    m_outbox.append({email, purpose, code, challenge, now});
    qCInfo(accountLog).noquote() << "mail to" << email << "-" << purpose << "code" << code << "(challenge"
                                 << challenge + QLatin1Char(')');
    return {challenge, m_settings.codeResendSeconds, false};
}

bool AccountBook::codeValid(const QString& purpose, const QString& email, const QString& challengeId,
                            const QString& code, qint64 now) const {
    const auto found = m_codes.constFind(challengeId);
    // Purpose and address must equal those given to sendCode, so a registration code cannot reset
    // a password and the address has to be normalised the same way. Spaces around the typed code
    // are ignored.
    return found != m_codes.cend() && found->purpose == purpose && found->email == email &&
           found->expiresMs > now && password_hash::matches(code.trimmed(), found->digest);
}
