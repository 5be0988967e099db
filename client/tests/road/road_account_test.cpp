// The shipped ZolteClient as a new user meets it, on a display of its own against the service stand-in
// answering as the service, driven with the pointer and the keyboard (xdotool) at the places the test
// build's item map gives: registration with the e-mail code read from the service's log, and a Google
// sign-in finished by fetching the authorization address (which the client hands to the browser) with
// curl. The window's close button then ends the idle client with 0.

#include "service/service_standin.h"
#include "support/client_run.h"
#include "support/item_map.h"
#include "support/local_service.h"
#include "support/x_session.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

constexpr int kWaitMs = 30000;

QString screenshotFolder() {
    const QString folder = qEnvironmentVariable("ZOLTE_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    return folder;
}

// The stand-in's log lines, as a person reading its output sees them.
QMutex logLock;
QStringList serviceLog;
QtMessageHandler previousHandler = nullptr;

void collectServiceLog(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (QByteArray(context.category ? context.category : "").startsWith("zolte.standin.")) {
        const QMutexLocker lock(&logLock);
        serviceLog.append(message);
    }
    previousHandler(type, context, message);
}

// The code of the last mail to the address, from the service's log ("mail to <address> - register code
// 123456 (challenge ...)").
QString loggedCode(const QString& address) {
    const QRegularExpression line(
        QStringLiteral("^mail to %1 - register code ([0-9]{6}) ").arg(QRegularExpression::escape(address)));
    const QMutexLocker lock(&logLock);
    for (auto it = serviceLog.crbegin(); it != serviceLog.crend(); ++it)
        if (const auto match = line.match(*it); match.hasMatch())
            return match.captured(1);
    return {};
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

bool fetchWithCurl(const QString& address) {
    QProcess curl;
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("-fsS"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                QStringLiteral("--cacert"), localServiceFile(QStringLiteral("test-authority.pem")), address});
    return curl.waitForFinished(15000) && curl.exitStatus() == QProcess::NormalExit && curl.exitCode() == 0;
}

} // namespace

class RoadAccountTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void registrationWithTheLoggedCode();
    void googleSignInFinishedWithCurl();

private:
    // Starts the client signed out and waits for its sign-in page.
    bool openSignedOut();
    // Clicks an item by its name once it is shown and enabled.
    bool click(const QString& name);
    void type(const QString& text) const;
    bool clickAndType(const QString& name, const QString& text);
    void screenshot(const QString& name) const;
    // A new account is shown the tour of the live page: skipped, as a person in a hurry does.
    void skipTheTour();
    // Closes the window by its close button; the idle client ends with 0.
    void closeWindow();

    std::unique_ptr<ServiceStandin> m_serviceStandin;
    StandinThread m_service;
    std::unique_ptr<XSession> m_x;
    std::unique_ptr<ClientHome> m_home;
    std::unique_ptr<ItemMap> m_items;
    std::unique_ptr<NotingBrowser> m_browser;
    std::unique_ptr<ClientRun> m_run;
};

void RoadAccountTest::initTestCase() {
    previousHandler = qInstallMessageHandler(collectServiceLog);
    QVERIFY2(m_service.listen(
                 {QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("127.0.0.2"))}, 443,
                 localIdentity()),
             "the stand-in needs 127.0.0.1:443 (a private network namespace)");
}

void RoadAccountTest::init() {
    m_serviceStandin = std::make_unique<ServiceStandin>();
    m_service.server().setService(m_serviceStandin->handler());
    m_x = std::make_unique<XSession>(XSession::Options{{1440, 900}, true});
    QVERIFY2(m_x->ready(), qPrintable(m_x->problem()));
    m_home = std::make_unique<ClientHome>();
    m_home->setLanguage(QStringLiteral("zh-Hans"));
    m_items = std::make_unique<ItemMap>();
    m_browser = std::make_unique<NotingBrowser>();
}

void RoadAccountTest::cleanup() {
    m_run.reset();
    m_x.reset();
    m_service.server().setService({});
    m_serviceStandin.reset();
}

bool RoadAccountTest::openSignedOut() {
    m_run = std::make_unique<ClientRun>(*m_x, *m_home, QStringList(),
                                        m_browser->environment(m_items->environment()));
    if (!m_run->start() || !m_run->waitForWindow(kWaitMs)) {
        qWarning().noquote() << "no window:" << m_run->describe();
        return false;
    }
    return m_items->waitFor(QStringLiteral("loginIdentifier"), kWaitMs).has_value();
}

bool RoadAccountTest::click(const QString& name) {
    const std::optional<QRect> place = m_items->waitFor(name, kWaitMs);
    if (!place)
        return false;
    m_x->click(place->center());
    return true;
}

void RoadAccountTest::type(const QString& text) const {
    m_x->tool(QStringLiteral("xdotool"),
              {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

bool RoadAccountTest::clickAndType(const QString& name, const QString& text) {
    if (!click(name))
        return false;
    type(text);
    return true;
}

void RoadAccountTest::screenshot(const QString& name) const {
    m_x->screenshot(screenshotFolder() + QStringLiteral("/road-account-%1.png").arg(name));
}

void RoadAccountTest::skipTheTour() {
    QVERIFY2(m_items->waitFor(QStringLiteral("tourSkip"), 5000), "the tour greets a new account");
    QVERIFY(click(QStringLiteral("tourSkip")));
    QVERIFY(m_items->waitGone(QStringLiteral("guideOverlay"), kWaitMs));
}

void RoadAccountTest::closeWindow() {
    QVERIFY(click(QStringLiteral("windowClose")));
    const int code = m_run->waitForExit(kWaitMs);
    if (code != 0)
        screenshot(QStringLiteral("not-closed"));
    QVERIFY2(code == 0, qPrintable(m_run->describe()));
}

void RoadAccountTest::registrationWithTheLoggedCode() {
    const QString address = QStringLiteral("new.user@example.org");
    const QString password = QStringLiteral("Zolte-road-2026");
    QVERIFY(openSignedOut());
    screenshot(QStringLiteral("signed-out"));
    QVERIFY(click(QStringLiteral("authModeSwitch")));
    QVERIFY(clickAndType(QStringLiteral("loginIdentifier"), address));
    QVERIFY(click(QStringLiteral("sendRegistrationCode")));
    QVERIFY2(waitUntil([&] { return !loggedCode(address).isEmpty(); }, kWaitMs),
             qPrintable(m_run->describe()));
    QVERIFY(clickAndType(QStringLiteral("registrationEmailCode"), loggedCode(address)));
    QVERIFY(clickAndType(QStringLiteral("loginPassword"), password));
    QVERIFY(clickAndType(QStringLiteral("confirmPassword"), password));
    QVERIFY(click(QStringLiteral("termsConsent")));
    screenshot(QStringLiteral("registration-filled"));
    QVERIFY(click(QStringLiteral("authSubmit")));
    QVERIFY2(m_items->waitGone(QStringLiteral("loginPage"), kWaitMs), qPrintable(m_run->describe()));
    skipTheTour();
    screenshot(QStringLiteral("registered"));
    QVERIFY(m_serviceStandin->balance(address).has_value()); // the account exists at the service
    closeWindow();
}

void RoadAccountTest::googleSignInFinishedWithCurl() {
    QVERIFY(openSignedOut());
    QVERIFY(click(QStringLiteral("googleSignInButton")));
    QString authorization;
    QVERIFY2(waitUntil(
                 [&] {
                     for (const QString& opened : m_browser->opened())
                         if (QUrl(opened).path() == QLatin1String("/o/oauth2/v2/auth"))
                             authorization = opened;
                     return !authorization.isEmpty();
                 },
                 kWaitMs),
             qPrintable(m_browser->opened().join(' ')));
    QVERIFY(m_items->waitFor(QStringLiteral("googleWaitingPanel"), kWaitMs));
    screenshot(QStringLiteral("google-waiting"));
    QVERIFY(fetchWithCurl(authorization)); // the person grants the access in the browser
    QVERIFY(click(QStringLiteral("googleTermsConsent")));
    QVERIFY(click(QStringLiteral("googleCompleteButton")));
    QVERIFY2(m_items->waitGone(QStringLiteral("loginPage"), kWaitMs), qPrintable(m_run->describe()));
    skipTheTour();
    screenshot(QStringLiteral("google-signed-in"));
    QVERIFY(m_serviceStandin->balance(QStringLiteral("google.user@example.com")).has_value());
    closeWindow();
}

QTEST_GUILESS_MAIN(RoadAccountTest)
#include "road_account_test.moc"
