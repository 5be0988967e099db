// The shipped ZolteClient as a new user meets it, on a display of its own against the service stand-in
// answering as the service, driven with the pointer and the keyboard (xdotool) at the places the test
// build's item map gives: registration with the e-mail code read from the service's log, and a Google
// sign-in finished by fetching the authorization address (which the client hands to the browser) with
// curl; and a sign-in while the window manager lags. The window's close button then ends the idle client
// with 0. The RTC bridge (with the media engine behind it) is loaded only once the signed-in live page
// shows, not while the sign-in page does.

#include "road_client.h"
#include "road_service.h"
#include "support/local_service.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <csignal>

namespace {

// The code of the last mail to the address, from the service's log ("mail to <address> - register code
// 123456 (challenge ...)").
QString loggedCode(const QString& address) {
    return RoadService::logged(QRegularExpression(
        QStringLiteral("^mail to %1 - register code ([0-9]{6}) ").arg(QRegularExpression::escape(address))));
}

const QByteArray kBridgeLibrary = QByteArrayLiteral("ZolteRtcBridge");

bool signedIn(const RoadClient& client) {
    return !client.items().item(QStringLiteral("loginPage"));
}

// A browser for the client: it only notes the addresses it is asked to open.
class NotingBrowser {
public:
    NotingBrowser() {
        QFile script(m_folder.filePath(QStringLiteral("xdg-open")));
        if (script.open(QIODevice::WriteOnly))
            script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$ZOLTE_TEST_BROWSER_LOG\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    [[nodiscard]] QProcessEnvironment environment(QProcessEnvironment base) const {
        base.insert(QStringLiteral("PATH"),
                    m_folder.path() + QLatin1Char(':') + qEnvironmentVariable("PATH"));
        base.insert(QStringLiteral("ZOLTE_TEST_BROWSER_LOG"), m_folder.filePath(QStringLiteral("opened")));
        return base;
    }
    [[nodiscard]] QStringList opened() const {
        QFile log(m_folder.filePath(QStringLiteral("opened")));
        return log.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts)
                   : QStringList();
    }

private:
    QTemporaryDir m_folder;
};

} // namespace

class RoadAccountTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void registrationWithTheLoggedCode();
    void googleSignInFinishedWithCurl();
    void signInWhileTheWindowManagerLags();

private:
    RoadService m_service;
    std::unique_ptr<RoadClient> m_client;
    std::unique_ptr<NotingBrowser> m_browser;
};

void RoadAccountTest::initTestCase() {
    QVERIFY2(m_service.listen(), "the stand-in needs 127.0.0.1:443 (a private network namespace)");
}

void RoadAccountTest::init() {
    m_service.reset();
    m_client = std::make_unique<RoadClient>(QStringLiteral("account"));
    QVERIFY2(m_client->ready(), qPrintable(m_client->problem()));
    m_browser = std::make_unique<NotingBrowser>();
}

void RoadAccountTest::cleanup() {
    m_client.reset();
    m_service.stop();
}

void RoadAccountTest::registrationWithTheLoggedCode() {
    const QString address = QStringLiteral("new.user@example.org");
    const QString password = QStringLiteral("Zolte-road-2026");
    RoadClient& client = *m_client;
    QVERIFY(client.openSignedOut(m_browser->environment({})));
    client.screenshot(QStringLiteral("signed-out"));
    QVERIFY2(!client.loadsLibrary(kBridgeLibrary), "no RTC bridge on the sign-in page");
    QVERIFY(client.click(QStringLiteral("authModeSwitch"),
                         [&] { return client.items().item(QStringLiteral("confirmPassword")).has_value(); }));
    QVERIFY(client.enter(QStringLiteral("loginIdentifier"), address));
    QVERIFY2(
        client.click(QStringLiteral("sendRegistrationCode"), [&] { return !loggedCode(address).isEmpty(); }),
        qPrintable(client.describe()));
    QVERIFY(client.enter(QStringLiteral("registrationEmailCode"), loggedCode(address)));
    QVERIFY(client.enter(QStringLiteral("loginPassword"), password));
    QVERIFY(client.enter(QStringLiteral("confirmPassword"), password));
    QVERIFY(client.choose(QStringLiteral("termsConsent")));
    client.screenshot(QStringLiteral("registration-filled"));
    QVERIFY2(client.click(QStringLiteral("authSubmit"), [&] { return signedIn(client); }),
             qPrintable(client.describe()));
    QVERIFY2(waitUntil([&] { return client.loadsLibrary(kBridgeLibrary); }, RoadClient::kWaitMs),
             "the live page's first show loads the RTC bridge");
    QVERIFY2(client.skipTheTour(), "the tour greets a new account");
    client.screenshot(QStringLiteral("registered"));
    QVERIFY(m_service.service().balance(address).has_value()); // the account exists at the service
    QCOMPARE(client.closeWindow(), 0);
}

void RoadAccountTest::googleSignInFinishedWithCurl() {
    RoadClient& client = *m_client;
    QVERIFY(client.openSignedOut(m_browser->environment({})));
    QVERIFY(client.click(QStringLiteral("googleSignInButton"), [&] {
        return client.items().item(QStringLiteral("googleWaitingPanel")).has_value();
    }));
    QString authorization;
    QVERIFY2(waitUntil(
                 [&] {
                     for (const QString& opened : m_browser->opened())
                         if (QUrl(opened).path() == QLatin1String("/o/oauth2/v2/auth"))
                             authorization = opened;
                     return !authorization.isEmpty();
                 },
                 RoadClient::kWaitMs),
             qPrintable(m_browser->opened().join(' ')));
    client.screenshot(QStringLiteral("google-waiting"));
    QVERIFY(RoadService::fetch(authorization)); // the person grants the access in the browser
    QVERIFY(client.choose(QStringLiteral("googleTermsConsent")));
    QVERIFY2(client.click(QStringLiteral("googleCompleteButton"), [&] { return signedIn(client); }),
             qPrintable(client.describe()));
    QVERIFY2(client.skipTheTour(), "the tour greets a new account");
    client.screenshot(QStringLiteral("google-signed-in"));
    QVERIFY(m_service.service().balance(QStringLiteral("google.user@example.com")).has_value());
    QCOMPARE(client.closeWindow(), 0);
}

// A sign-in on a machine so busy that its window manager answers seconds late. It holds every click on
// the window until it answers (it gives the focus on a click), while keys go on to the field that has the
// focus: what is typed before the click into the next field has come goes into the wrong field.
void RoadAccountTest::signInWhileTheWindowManagerLags() {
    const QString address = QStringLiteral("busy.user@example.org");
    const QString password = QStringLiteral("Zolte-busy-2026");
    ServiceSettings settings;
    settings.accounts = {{address, password, QStringLiteral("Busy"), 100, 0}};
    m_service.reset(settings);
    RoadClient& client = *m_client;
    QVERIFY(client.openSignedOut(m_browser->environment({})));
    const qint64 manager = client.x().windowManagerPid();
    QVERIFY(manager > 0);
    const auto answering = qScopeGuard([manager] { ::kill(static_cast<pid_t>(manager), SIGCONT); });
    QCOMPARE(::kill(static_cast<pid_t>(manager), SIGSTOP), 0);
    QTimer::singleShot(3000, [manager] { ::kill(static_cast<pid_t>(manager), SIGCONT); });
    QVERIFY2(client.signIn(address, password), qPrintable(client.describe()));
    QVERIFY2(client.skipTheTour(), "the tour greets an account new on this machine");
    QCOMPARE(client.closeWindow(), 0);
}

QTEST_GUILESS_MAIN(RoadAccountTest)
#include "road_account_test.moc"
