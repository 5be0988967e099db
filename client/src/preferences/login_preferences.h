#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

class DataProtector;

// Remembers, per user, whether the sign-in page prefills the account and the password, the identifier,
// and the password protected for the current user. Settings keys live under "login/v1/". Every call
// opens the settings store afresh; nothing is cached except in in-memory mode.
class LoginPreferences : public QObject {
    Q_OBJECT

public:
    // An empty settings path means the default settings store. `protector` is for tests; null means the
    // system's data protection.
    explicit LoginPreferences(bool inMemory, QObject* parent = nullptr, const QString& settingsPath = {},
                              DataProtector* protector = nullptr);

    // {"rememberAccount", "rememberPassword" (true only when a password was restored), "identifier",
    // "password"} and "storageWarning" when a stored password could not be read and was cleared.
    Q_INVOKABLE QVariantMap restore();
    // Stores the two choices (remembering the password implies remembering the account); true when the
    // settings were written without error.
    Q_INVOKABLE bool setPolicy(bool rememberAccount, bool rememberPassword);
    // After a successful sign-in: stores the choices, the identifier and the protected password.
    bool rememberLogin(const QString& identifier, const QString& password, bool rememberAccount,
                       bool rememberPassword);

    // The largest blob that is handed to the system for unprotection.
    static constexpr qsizetype maxProtectedSize = 65536;

private:
    [[nodiscard]] bool readProtectedPassword(const QByteArray& blob, const QString& identifier,
                                             QString& password) const;

    bool m_inMemory;
    QString m_settingsPath;
    QVariantMap m_memory;
    DataProtector* m_protector;
};
