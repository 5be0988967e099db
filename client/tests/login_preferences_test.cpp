/*
 * Tests how LoginPreferences stores, restores and drops a remembered account and password. Most
 * tests write through one LoginPreferences object and read through a fresh one, so the values have
 * to pass through the settings file as they would over a restart. Some change the file in between
 * to imitate damaged or inconsistent data. A counting protector wraps the system's protection, so
 * tests can tell whether it was called and can make it fail. init() gives each run a new folder
 * and zeroed counters.
 */
#include "preferences/data_protector.h"
#include "preferences/login_payload.h"
#include "preferences/login_preferences.h"
#include "preferences/settings_store.h"
#include "support/test_environment.h"
#include "zolte/build_settings.h"

#include <QDirIterator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The system's protection, with the calls counted; `failProtect` makes protection fail.
class CountingProtector final : public DataProtector {
public:
    QByteArray protect(const QByteArray& plaintext, const QByteArray& entropy,
                       const QString& description) override {
        // Counted before failProtect is looked at, so a call that is made to fail still counts.
        ++protectCalls;
        lastPlaintextSize = plaintext.size();
        // An empty result is how a failure is reported to the caller.
        return failProtect ? QByteArray() : systemProtector().protect(plaintext, entropy, description);
    }
    std::optional<zolte::platform::SecureBytes> unprotect(const QByteArray& blob,
                                                          const QByteArray& entropy) override {
        ++unprotectCalls;
        return systemProtector().unprotect(blob, entropy);
    }

    int protectCalls = 0;
    int unprotectCalls = 0;
    qsizetype lastPlaintextSize = 0;
    bool failProtect = false;
};

// Compared in full with the storageWarning entry of restore(), so a change to the wording there
// has to be made here too.
const QString kWarning = QStringLiteral("已清除无法读取的已存密码，请重新输入。");

// Builds a blob without going through LoginPreferences or the counting protector, so the counters
// stay untouched. With the default entropy the blob can be opened, and what a test then sees
// depends on the payload inside it.
QByteArray protectPayload(const QByteArray& payload,
                          const QByteArray& entropy = zolte::build::loginProtectionEntropy) {
    return systemProtector().protect(payload, entropy, QStringLiteral("Zolte remembered login"));
}

} // namespace

class LoginPreferencesTest : public QObject {
    Q_OBJECT

public:
    // Qt Test calls this before it creates the application object, so the user folders are already
    // redirected when anything asks for them.
    static void initMain() { isolateUserFolders(); }

private slots:
    // Runs before each test and before each data row. The assignment resets the counters and
    // failProtect but keeps the protector's address.
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        m_protector = CountingProtector();
    }

    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row;
    // renaming one without the other breaks the pair.
    void policyStoresBothChoices_data();
    void policyStoresBothChoices();
    void rememberLoginRoundTrips_data();
    void rememberLoginRoundTrips();
    void passwordWithJsonSpecialCharactersRoundTrips();
    void accountChoiceOffIgnoresStoredPassword();
    void unreadableBlobIsClearedWithWarning_data();
    void unreadableBlobIsClearedWithWarning();
    void oversizeBlobNeverReachesTheSystem();
    void protectionFailureSwitchesPasswordChoiceOff();
    void inMemoryModeNeverTouchesSettings();
    void passwordNeverReachesAnyFileInClearText();
    void settingsFilesAreTheUsersAlone();

private:
    [[nodiscard]] QString settingsPath() const { return m_folder->filePath(QStringLiteral("settings.ini")); }
    // Each call builds a new object on the same file, so two calls in a row act like two starts of
    // the program. It holds a pointer to m_protector, which therefore has to outlive it.
    [[nodiscard]] LoginPreferences preferences() {
        return LoginPreferences(false, nullptr, settingsPath(), &m_protector);
    }
    // A second view of the file for checking or altering it directly. Used as a temporary, as in
    // settings()->setValue(), it is destroyed at the end of the statement, which writes the change
    // out before the next line reads.
    [[nodiscard]] std::unique_ptr<QSettings> settings() const {
        return std::make_unique<QSettings>(settingsPath(), QSettings::IniFormat);
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    CountingProtector m_protector;
};

void LoginPreferencesTest::policyStoresBothChoices_data() {
    QTest::addColumn<bool>("account");
    QTest::addColumn<bool>("password");
    // Expected to be account or password: a stored password is of no use without its account, so
    // the choices false and true are stored as true and true.
    QTest::addColumn<bool>("storedAccount");
    QTest::addColumn<bool>("identifierKept");
    QTest::addColumn<bool>("blobKept");
    QTest::newRow("both off deletes identifier and blob") << false << false << false << false << false;
    QTest::newRow("account only deletes the blob") << true << false << true << true << false;
    QTest::newRow("password alone implies the account") << false << true << true << true << true;
    QTest::newRow("both on keeps everything") << true << true << true << true << true;
}

void LoginPreferencesTest::policyStoresBothChoices() {
    QFETCH(bool, account);
    QFETCH(bool, password);
    QFETCH(bool, storedAccount);
    QFETCH(bool, identifierKept);
    QFETCH(bool, blobKept);
    auto prefs = preferences();
    // Everything is stored first, so a false in the identifierKept or blobKept column proves a
    // deletion and not merely that nothing was ever written.
    QVERIFY(prefs.rememberLogin(QStringLiteral("user@example.com"), QStringLiteral("Secret-1"), true, true));

    QVERIFY(prefs.setPolicy(account, password));
    const auto stored = settings();
    QCOMPARE(stored->value("login/v1/rememberAccount").toBool(), storedAccount);
    QCOMPARE(stored->value("login/v1/rememberPassword").toBool(), password);
    QCOMPARE(stored->contains("login/v1/identifier"), identifierKept);
    QCOMPARE(stored->contains("login/v1/protectedPassword"), blobKept);
}

void LoginPreferencesTest::rememberLoginRoundTrips_data() {
    QTest::addColumn<bool>("account");
    QTest::addColumn<bool>("password");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("restoredPassword");
    QTest::newRow("both") << true << true << QStringLiteral("user@example.com") << QStringLiteral("Secret-1");
    QTest::newRow("password implies account")
        << false << true << QStringLiteral("user@example.com") << QStringLiteral("Secret-1");
    // The expected password is empty although one was passed to rememberLogin(), since the choice
    // was not to keep it.
    QTest::newRow("account only") << true << false << QStringLiteral("user@example.com") << QString();
    QTest::newRow("neither") << false << false << QString() << QString();
}

void LoginPreferencesTest::rememberLoginRoundTrips() {
    QFETCH(bool, account);
    QFETCH(bool, password);
    QFETCH(QString, identifier);
    QFETCH(QString, restoredPassword);
    // The object that writes is gone before the next one reads, so nothing can be answered from
    // memory.
    QVERIFY(preferences().rememberLogin(QStringLiteral("user@example.com"), QStringLiteral("Secret-1"),
                                        account, password));

    const QVariantMap restored = preferences().restore();
    QCOMPARE(restored.value("rememberAccount").toBool(), account || password);
    QCOMPARE(restored.value("rememberPassword").toBool(), password);
    QCOMPARE(restored.value("identifier").toString(), identifier);
    QCOMPARE(restored.value("password").toString(), restoredPassword);
    // A password left out by choice is no loss, so no row may produce a warning.
    QVERIFY(!restored.contains("storageWarning"));
    QCOMPARE(settings()->contains("login/v1/protectedPassword"), password);
}

void LoginPreferencesTest::passwordWithJsonSpecialCharactersRoundTrips() {
    const QString identifier = QStringLiteral("名前 \"quoted\"@example.com");
    // Mixes what JSON has to escape (quote, backslash, newline, tab and two control characters)
    // with text outside ASCII, including an emoji that takes two UTF-16 units.
    const QString password = QString::fromUtf8("a\"b\\c\nd\te\x01\x1f 密码 😀 /");
    QVERIFY(preferences().rememberLogin(identifier, password, true, true));
    const QVariantMap restored = preferences().restore();
    QCOMPARE(restored.value("identifier").toString(), identifier);
    QCOMPARE(restored.value("password").toString(), password);

    // The payload is exactly the compact object with its members in order.
    const QByteArray payload = buildLoginPayload(QStringLiteral("u"), QStringLiteral("p\"w"));
    // Compared byte for byte, so a change of member order, spacing or version number fails here.
    // The password p"w shows the escaping: its quote gains a backslash.
    QCOMPARE(payload, QByteArray("{\"identifier\":\"u\",\"password\":\"p\\\"w\",\"version\":1}"));
}

void LoginPreferencesTest::accountChoiceOffIgnoresStoredPassword() {
    QVERIFY(preferences().rememberLogin(QStringLiteral("user@example.com"), QStringLiteral("Secret-1"), true,
                                        true));
    // Leaves a state that rememberLogin() does not write: account off, while the password choice
    // and the blob are still there. The account choice has to win on restore.
    settings()->setValue("login/v1/rememberAccount", false);

    const QVariantMap restored = preferences().restore();
    QCOMPARE(restored.value("rememberAccount").toBool(), false);
    QCOMPARE(restored.value("rememberPassword").toBool(), false);
    QCOMPARE(restored.value("identifier").toString(), QString());
    QCOMPARE(restored.value("password").toString(), QString());
    QVERIFY(!restored.contains("storageWarning"));
    // The blob must not even be opened, as the password would be dropped anyway.
    QCOMPARE(m_protector.unprotectCalls, 0);
}

void LoginPreferencesTest::unreadableBlobIsClearedWithWarning_data() {
    QTest::addColumn<QByteArray>("blob");
    const QByteArray entropy = zolte::build::loginProtectionEntropy;
    QTest::newRow("identifier differs") << protectPayload(buildLoginPayload("other@example.com", "Secret-1"));
    // One extra byte of entropy is enough to make the opening itself fail, unlike the rows that
    // fail on their content.
    QTest::newRow("other entropy (another build or user)")
        << protectPayload(buildLoginPayload("user@example.com", "Secret-1"), entropy + "x");
    QTest::newRow("version 2") << protectPayload(
        "{\"identifier\":\"user@example.com\",\"password\":\"p\",\"version\":2}");
    // An empty password counts as unreadable, so restore() never reports a remembered password
    // that has no text.
    QTest::newRow("empty password") << protectPayload(buildLoginPayload("user@example.com", ""));
    QTest::newRow("password not text")
        << protectPayload("{\"identifier\":\"user@example.com\",\"password\":5,\"version\":1}");
    // This row and the next open correctly but hold no JSON object: one does not parse, the other
    // parses to an array.
    QTest::newRow("not JSON") << protectPayload("not json at all");
    QTest::newRow("JSON array") << protectPayload("[1,2]");
    // These bytes never went through protection, so it is the opening that fails.
    QTest::newRow("damaged data") << QByteArray(200, 'Z');
}

void LoginPreferencesTest::unreadableBlobIsClearedWithWarning() {
    QFETCH(QByteArray, blob);
    // An empty blob would mean that protection failed while the row was built, and the test would
    // then check something else than its name says.
    QVERIFY(!blob.isEmpty());
    QVERIFY(preferences().rememberLogin(QStringLiteral("user@example.com"), QStringLiteral("Secret-1"), true,
                                        true));
    // The login before this left valid choices and an identifier; only the blob is replaced, so
    // the outcome depends on it alone.
    settings()->setValue("login/v1/protectedPassword", blob);

    const QVariantMap restored = preferences().restore();
    QCOMPARE(restored.value("storageWarning").toString(), kWarning);
    // Only the password half is given up. The account stays remembered, so the user has just the
    // password to type again.
    QCOMPARE(restored.value("rememberAccount").toBool(), true);
    QCOMPARE(restored.value("rememberPassword").toBool(), false);
    QCOMPARE(restored.value("identifier").toString(), QStringLiteral("user@example.com"));
    QCOMPARE(restored.value("password").toString(), QString());
    // The file must agree with what restore() returned; otherwise the next start would meet the
    // same blob again.
    const auto stored = settings();
    QVERIFY(!stored->contains("login/v1/protectedPassword"));
    QCOMPARE(stored->value("login/v1/rememberPassword").toBool(), false);
    QCOMPARE(stored->value("login/v1/rememberAccount").toBool(), true);

    // The warning is given once: the next start finds nothing to clear.
    QVERIFY(!preferences().restore().contains("storageWarning"));
}

void LoginPreferencesTest::oversizeBlobNeverReachesTheSystem() {
    QVERIFY(preferences().rememberLogin(QStringLiteral("user@example.com"), QStringLiteral("Secret-1"), true,
                                        true));
    // One byte over the limit is the smallest size that has to be refused.
    settings()->setValue("login/v1/protectedPassword",
                         QByteArray(LoginPreferences::maxProtectedSize + 1, 'x'));
    // Set back to zero so that the count below covers restore() alone.
    m_protector.unprotectCalls = 0;

    const QVariantMap restored = preferences().restore();
    QCOMPARE(restored.value("storageWarning").toString(), kWarning);
    QCOMPARE(m_protector.unprotectCalls, 0);
    QVERIFY(!settings()->contains("login/v1/protectedPassword"));
}

void LoginPreferencesTest::protectionFailureSwitchesPasswordChoiceOff() {
    m_protector.failProtect = true;
    // The result is false because the password could not be kept, yet the checks below show that
    // the account part was still written.
    QVERIFY(!preferences().rememberLogin(QStringLiteral("user@example.com"), QStringLiteral("Secret-1"), true,
                                         true));
    const auto stored = settings();
    QCOMPARE(stored->value("login/v1/rememberPassword").toBool(), false);
    QCOMPARE(stored->value("login/v1/rememberAccount").toBool(), true);
    QCOMPARE(stored->value("login/v1/identifier").toString(), QStringLiteral("user@example.com"));
    QVERIFY(!stored->contains("login/v1/protectedPassword"));
}

void LoginPreferencesTest::inMemoryModeNeverTouchesSettings() {
    // The first argument turns on the in-memory mode. The path and protector are passed all the
    // same, so that any use of them would show in the last two checks.
    LoginPreferences prefs(true, nullptr, settingsPath(), &m_protector);
    // Password without account, so the rule that one implies the other is checked for this mode as
    // well.
    QVERIFY(prefs.rememberLogin(QStringLiteral("user@example.com"), QStringLiteral("Secret-1"), false, true));
    QVariantMap restored = prefs.restore();
    QCOMPARE(restored.value("rememberAccount").toBool(), true);
    QCOMPARE(restored.value("password").toString(), QStringLiteral("Secret-1"));

    QVERIFY(prefs.setPolicy(false, false));
    restored = prefs.restore();
    // The entries have to be gone, not just empty, once both choices are off.
    QVERIFY(!restored.contains("identifier"));
    QVERIFY(!restored.contains("password"));
    QCOMPARE(m_protector.protectCalls, 0);
    QVERIFY(!QFile::exists(settingsPath()));
}

void LoginPreferencesTest::passwordNeverReachesAnyFileInClearText() {
    // Unusual enough that a match in any file can only come from this test.
    const QString password = QStringLiteral("Zx-Unique-Password-7731");
    QVERIFY(preferences().rememberLogin(QStringLiteral("user@example.com"), password, true, true));
    // The default store too, as the program uses it.
    QVERIFY(LoginPreferences(false, nullptr, {}, &m_protector)
                .rememberLogin(QStringLiteral("user@example.com"), password, true, true));
    // Built with neither path nor protector, as a check that the defaults find and open what was
    // stored just above.
    QCOMPARE(LoginPreferences(false).restore().value("password").toString(), password);

    // The same password as UTF-8, as base64 and as raw UTF-16. The last takes two bytes per unit,
    // so the 23 characters give 46 bytes.
    const QList<QByteArray> forms{
        password.toUtf8(), password.toLatin1().toBase64(),
        QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2)};
    // Counted so that a search through empty folders cannot pass as a success.
    int filesSearched = 0;
    for (const QString& root : {m_folder->path(), isolatedRoot()}) {
        // Hidden and system files are left out by default, and a leak there would count just as
        // much.
        QDirIterator files(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            // A file that cannot be opened fails the test, since skipping it would leave it
            // unsearched.
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            const QByteArray content = file.readAll();
            for (const QByteArray& form : forms)
                QVERIFY2(!content.contains(form), qPrintable(file.fileName()));
            ++filesSearched;
        }
    }
    // The INI file, the default settings file and the protection key at least.
    QVERIFY(filesSearched >= 3);
}

// Like the protection key, the settings files are the user's alone: made so, and an older file that
// others could read is closed on the next use.
void LoginPreferencesTest::settingsFilesAreTheUsersAlone() {
    // Read and write for group and others; a file passes when none of these four bits is set.
    const QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    QVERIFY(
        preferences().rememberLogin(QStringLiteral("user@example.com"), QStringLiteral("pw"), true, true));
    QVERIFY(LoginPreferences(false, nullptr, {}, &m_protector)
                .rememberLogin(QStringLiteral("user@example.com"), QStringLiteral("pw"), true, true));
    // Asked from the settings store itself, so the test follows the default location wherever it
    // is.
    const QString defaultStore = openSettings()->fileName();
    for (const QString& path : {settingsPath(), defaultStore}) {
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QVERIFY2(!(QFile::permissions(path) & others), qPrintable(path));
    }

    QVERIFY(
        QFile::setPermissions(settingsPath(), QFile::permissions(settingsPath()) | QFileDevice::ReadOther));
    // A different identifier makes sure there is something new to write to the file that was just
    // opened up.
    QVERIFY(
        preferences().rememberLogin(QStringLiteral("other@example.com"), QStringLiteral("pw"), true, true));
    QVERIFY(!(QFile::permissions(settingsPath()) & others));
}

// Creates an application object without a GUI, so these tests need no display.
QTEST_GUILESS_MAIN(LoginPreferencesTest)
#include "login_preferences_test.moc"
