/*
 * Keeps the choice to remember a login and the login itself, in a map or in the settings store,
 * where the password is written only as a protected blob. rememberLogin() first applies the policy
 * through setPolicy(), which deletes what is no longer wanted, then writes the identifier and the
 * blob. restore() goes the other way: it unprotects the blob and checks it against the stored
 * identifier, and on failure clears the password and adds a warning to its result.
 */
#include "preferences/login_preferences.h"

#include "preferences/data_protector.h"
#include "preferences/login_payload.h"
#include "preferences/settings_store.h"
#include "zolte/build_settings.h"

#include <QCoreApplication>

namespace {

const QString& groupPrefix() {
    static const QString prefix = QStringLiteral("login/v1/");
    return prefix;
}

QString key(const char* name) {
    return groupPrefix() + QLatin1String(name);
}

// Names of the entries in the map that restore() returns. In the settings the password has another
// name, "protectedPassword", as it is stored there in another form.
const QString kRememberAccount = QStringLiteral("rememberAccount");
const QString kRememberPassword = QStringLiteral("rememberPassword");
const QString kIdentifier = QStringLiteral("identifier");
const QString kPassword = QStringLiteral("password");

// Windows data protection needs the same bytes to unprotect as to protect, so changing this value
// makes stored passwords unreadable.
QByteArray entropy() {
    return QByteArray(zolte::build::loginProtectionEntropy);
}

// setValue() reports no error itself; sync() forces the write so that status() can tell how it
// went.
bool savedWithoutError(QSettings& settings) {
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

LoginPreferences::LoginPreferences(bool inMemory, QObject* parent, const QString& settingsPath,
                                   DataProtector* protector)
    : QObject(parent)
    , m_inMemory(inMemory)
    , m_settingsPath(settingsPath)
    , m_memory{{kRememberAccount, false},
               {kRememberPassword, false},
               {kIdentifier, QString()},
               {kPassword, QString()}}
    , m_protector(protector ? protector : &systemProtector()) {}

bool LoginPreferences::setPolicy(bool rememberAccount, bool rememberPassword) {
    // Remembering the password includes the account, since the password is checked against the
    // identifier when read: (false, true) is stored as (true, true).
    const bool account = rememberAccount || rememberPassword;
    if (m_inMemory) {
        m_memory.insert(kRememberAccount, account);
        m_memory.insert(kRememberPassword, rememberPassword);
        if (!account)
            m_memory.remove(kIdentifier);
        if (!rememberPassword)
            m_memory.remove(kPassword);
        return true;
    }
    const auto settings = openSettings(m_settingsPath);
    settings->setValue(key("rememberAccount"), account);
    settings->setValue(key("rememberPassword"), rememberPassword);
    // Turning an option off also deletes the data it covered, so nothing stays behind unused.
    if (!account)
        settings->remove(key("identifier"));
    if (!rememberPassword)
        settings->remove(key("protectedPassword"));
    return savedWithoutError(*settings);
}

bool LoginPreferences::rememberLogin(const QString& identifier, const QString& password, bool rememberAccount,
                                     bool rememberPassword) {
    const bool account = rememberAccount || rememberPassword;
    // The policy is saved first; if that fails, no new identifier or password is written.
    if (!setPolicy(account, rememberPassword))
        return false;
    if (m_inMemory) {
        if (account)
            m_memory.insert(kIdentifier, identifier);
        if (rememberPassword)
            m_memory.insert(kPassword, password);
        return true;
    }
    const auto settings = openSettings(m_settingsPath);
    // The old blob goes before anything can fail, so an earlier password is not left beside a new
    // identifier.
    settings->remove(key("protectedPassword"));
    if (account)
        settings->setValue(key("identifier"), identifier);
    if (rememberPassword) {
        QByteArray payload = buildLoginPayload(identifier, password);
        const QByteArray blob =
            m_protector->protect(payload, entropy(), QStringLiteral("Zolte remembered login"));
        // Wiping comes before the result is tested, so the plaintext is cleared on success and on
        // failure.
        wipe(payload);
        if (blob.isEmpty()) {
            // When protection fails, the account stays remembered but the password option is
            // withdrawn, as there is no blob to go with it.
            settings->setValue(key("rememberPassword"), false);
            settings->sync();
            return false;
        }
        settings->setValue(key("protectedPassword"), blob);
    }
    return savedWithoutError(*settings);
}

QVariantMap LoginPreferences::restore() {
    if (m_inMemory)
        return m_memory;
    auto settings = openSettings(m_settingsPath);
    const bool rememberAccount = settings->value(key("rememberAccount"), false).toBool();
    // A password option stored without the account option counts as off.
    const bool storedRememberPassword =
        rememberAccount && settings->value(key("rememberPassword"), false).toBool();
    const QString identifier = rememberAccount ? settings->value(key("identifier")).toString() : QString();
    // The password option starts as false and turns true only once the password has really been
    // read.
    QVariantMap result{{kRememberAccount, rememberAccount},
                       {kRememberPassword, false},
                       {kIdentifier, identifier},
                       {kPassword, QString()}};
    if (!storedRememberPassword)
        return result;
    const QByteArray blob = settings->value(key("protectedPassword")).toByteArray();
    // This settings object is released here because setPolicy() may open its own below.
    settings.reset();
    // An option without a blob is reported as no remembered password, with no warning.
    if (blob.isEmpty())
        return result;

    QString password;
    if (readProtectedPassword(blob, identifier, password)) {
        result.insert(kPassword, password);
        result.insert(kRememberPassword, true);
    } else {
        // The account is kept while the blob and its option are cleared; once that is saved, the
        // next restore() gives no warning.
        setPolicy(rememberAccount, false);
        result.insert(QStringLiteral("storageWarning"),
                      QCoreApplication::translate("ZolteUI", "已清除无法读取的已存密码，请重新输入。"));
    }
    return result;
}

bool LoginPreferences::readProtectedPassword(const QByteArray& blob, const QString& identifier,
                                             QString& password) const {
    // An oversize blob is never handed to the system: it counts as unreadable.
    if (blob.size() > maxProtectedSize)
        return false;
    const auto payload = m_protector->unprotect(blob, entropy());
    if (!payload)
        return false;
    auto stored = passwordFromLoginPayload(*payload, identifier);
    if (!stored)
        return false;
    // The caller's string is set only after each check has passed, so a failure leaves it
    // unchanged.
    password = std::move(*stored);
    return true;
}
