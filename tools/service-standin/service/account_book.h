#pragma once

#include "service/service_settings.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

struct Account {
    qint64 id = 0; // "accountId", a number
    QString email; // normalised: trimmed, lower case
    QString displayName;
    QByteArray passwordRecord; // salted digest (password_hash); empty for an account without a password
    QString googleEmail;
    QString promotionProof;
    bool suspended = false;

    [[nodiscard]] bool hasLocalPassword() const { return !passwordRecord.isEmpty(); }
};

// A message the service "mailed": the stand-in's outbox takes the place of e-mail, and its log shows
// each one, so a person or a test can read the code.
struct Mail {
    QString to;
    QString purpose; // "register" or "recovery"
    QString code;
    QString challengeId;
    qint64 sentMs = 0;
};

// Accounts, their bearer tokens and the one-time codes of registration and recovery. Tokens and codes
// are kept only as digests; a second sign-in of an account replaces its earlier token.
class AccountBook {
public:
    explicit AccountBook(const ServiceSettings& settings);

    [[nodiscard]] static QString normalisedEmail(const QString& text);
    [[nodiscard]] static bool validEmail(const QString& email);
    [[nodiscard]] Account* byEmail(const QString& email);
    [[nodiscard]] const Account* byEmail(const QString& email) const;
    [[nodiscard]] Account* byGoogleEmail(const QString& email);
    [[nodiscard]] Account* byId(qint64 id);
    Account& create(const QString& email, const QString& displayName);

    // A new bearer token for the account, used from the installation `device`; earlier tokens of the
    // account now answer "SESSION_REPLACED".
    QString grant(Account& account, const QString& device, qint64 now);
    struct Check {
        Account* account = nullptr;
        QString failure; // "unauthorized" or "SESSION_REPLACED" when account is null
    };
    [[nodiscard]] Check authenticate(const QByteArray& bearer, qint64 now);
    void revoke(const QByteArray& bearer);
    void revokeAll(qint64 account);
    // The account's signed-in devices: {"name", "last_used_at", "expires_at"}.
    [[nodiscard]] QJsonArray devices(qint64 account) const;
    // The session object a sign-in grants.
    [[nodiscard]] static QJsonObject session(const Account& account, const QString& token);

    struct CodeIssue {
        QString challengeId;
        int retryAfter = 0; // seconds until another code may be sent
        bool throttled = false;
    };
    // Sends a six-digit code for the purpose to the address (the outbox and the log), unless the last
    // one went out less than the resend time ago.
    CodeIssue sendCode(const QString& purpose, const QString& email, qint64 now);
    // True when the code of that challenge was sent to the address for the purpose and is still valid.
    [[nodiscard]] bool codeValid(const QString& purpose, const QString& email, const QString& challengeId,
                                 const QString& code, qint64 now) const;
    // A code is used once: forgotten once it served.
    void forgetCode(const QString& challengeId) { m_codes.remove(challengeId); }
    [[nodiscard]] const QList<Mail>& outbox() const { return m_outbox; }

private:
    struct Grant {
        qint64 account = 0;
        QString device;
        qint64 issuedMs = 0;
        qint64 lastUsedMs = 0;
        qint64 expiresMs = 0;
        bool replaced = false;
    };
    struct Code {
        QString purpose;
        QString email;
        QByteArray digest;
        qint64 expiresMs = 0;
    };

    const ServiceSettings& m_settings;
    QHash<qint64, Account> m_accounts;
    qint64 m_nextId = 10001;
    QHash<QByteArray, Grant> m_grants;   // by token digest
    QHash<QString, Code> m_codes;        // by challenge id
    QHash<QString, qint64> m_lastCodeMs; // by purpose and address
    QList<Mail> m_outbox;
};
