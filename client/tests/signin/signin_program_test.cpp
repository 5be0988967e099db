// The shipped ZolteClient signing in as a person does, on a display of its own with the service
// stand-in on 127.0.0.1:443: an e-mail address and a password typed into the sign-in page and Enter send
// "account/login", and the working pages replace the sign-in page. With "remember password" ticked no
// file the client wrote holds the password, and the next start brings it back into the page. The fields
// and the box are found by the test build's item map, each seen to take the click or the text (Hands).
#include "preferences/guide_preferences.h"
#include "support/client_run.h"
#include "support/hands.h"
#include "support/item_map.h"
#include "support/local_service.h"
#include "support/program_signin.h"
#include "support/x_session.h"
#include "zolte/build_settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTest>
#include <QUrl>

namespace {

using program_signin::apiPath;

constexpr int kWindowMs = 30000;
constexpr int kRequestMs = 20000;
const QString kEmail = QStringLiteral("mia.signin@example.com");
const QString kPassword = QStringLiteral("Zolte-Secret-9x");
const int kAccountId = 4242;

// Places on the 1280x800 window in Simplified Chinese, from its top-left corner: a strip of the
// navigation (page background while signed out) and the Live entry of the navigation.
const QPoint kNavigationStrip(40, 400);
const QPoint kLiveEntry(160, 113);
const QColor kSidebar(QStringLiteral("#EAF1FF"));
const QColor kSelectedEntry(QStringLiteral("#DBE7FF"));

QList<RecordedRequest> requestsTo(const StandinThread& service, const QByteArray& method,
                                  const QString& route) {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : service.server().requestLog())
        if (request.method == method && request.path() == apiPath(route))
            found.append(request);
    return found;
}

bool sameColour(QRgb pixel, const QColor& wanted) {
    return qAbs(qRed(pixel) - wanted.red()) <= 2 && qAbs(qGreen(pixel) - wanted.green()) <= 2 &&
           qAbs(qBlue(pixel) - wanted.blue()) <= 2;
}

QString screenshotFolder() {
    const QString folder = qEnvironmentVariable("ZOLTE_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    return folder;
}

// The files under `folder` whose bytes hold `secret` as UTF-8, UTF-16 or Base64 of either.
QStringList filesHolding(const QString& folder, const QString& secret) {
    const QByteArray utf8 = secret.toUtf8();
    const QByteArray utf16(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2);
    const QList<QByteArray> forms{utf8, utf16, utf8.toBase64(), utf16.toBase64()};
    QStringList found;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        for (const QByteArray& form : forms)
            if (bytes.contains(form))
                found.append(file.fileName());
    }
    return found;
}

// A signed-out client with its window up, the sign-in policy applied.
struct SignInWindow {
    explicit SignInWindow(XSession& session)
        : x(session) {}

    XSession& x;
    ItemMap items;
    Hands hands{x, items};
    std::unique_ptr<ClientRun> run;
    quint64 window = 0;
    QRect frame;

    bool open(const ClientHome& home, const StandinThread& service, int policyRequests) {
        run = std::make_unique<ClientRun>(x, home, QStringList(), items.environment());
        window = run->start() ? run->waitForWindow(kWindowMs) : 0;
        if (!window) {
            qWarning().noquote() << "no window:" << run->describe();
            return false;
        }
        frame = x.geometry(window);
        return waitUntil(
            [&] {
                return requestsTo(service, "GET", QStringLiteral("account/policy")).size() >= policyRequests;
            },
            kRequestMs);
    }
    // What the window shows, also kept as <screenshots>/signin-program-<name>.png.
    QImage picture(const QString& name) const {
        const QString path = screenshotFolder() + QStringLiteral("/signin-program-%1.png").arg(name);
        if (!x.screenshot(path))
            return {};
        return QImage(path).copy(frame);
    }
    [[nodiscard]] bool showsTheLivePage() const {
        const QImage shown = picture(QStringLiteral("probe"));
        return !shown.isNull() && sameColour(shown.pixel(kNavigationStrip), kSidebar) &&
               sameColour(shown.pixel(kLiveEntry), kSelectedEntry);
    }
};

} // namespace

class SignInProgramTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(startLocalService(m_service),
                 "the stand-in needs 127.0.0.1:443 (a private network namespace)");
        program_signin::scriptSignIn(m_service.server(), QStringLiteral("token-signin"),
                                     QStringLiteral("Mia"), kAccountId);
    }

    void typedSignInRemembersThePasswordProtected() {
        XSession x({{1920, 1080}, true});
        QVERIFY2(x.ready(), qPrintable(x.problem()));
        ClientHome home;
        // The places above are those of the Simplified Chinese page.
        home.setLanguage(QStringLiteral("zh-Hans"));
        // This user has seen the guide before: nothing covers the page once signed in.
        QSettings(home.path() + QStringLiteral("/config/Zolte/ZolteQuenlo.conf"), QSettings::IniFormat)
            .setValue(GuidePreferences::key(QString::number(kAccountId)), true);

        SignInWindow first(x);
        QVERIFY(first.open(home, m_service, 1));
        QCOMPARE(first.frame.size(), QSize(1280, 800));
        QVERIFY2(!first.showsTheLivePage(), "signed out: the sign-in page");
        QVERIFY(first.hands.enter(QStringLiteral("loginIdentifier"), kEmail));
        QVERIFY(first.hands.choose(QStringLiteral("rememberPassword")));
        QVERIFY(first.hands.enter(QStringLiteral("loginPassword"), kPassword));
        x.key(QStringLiteral("Return"));

        const QJsonObject body = loginBody(1);
        QVERIFY2(!body.isEmpty(), qPrintable(first.run->describe()));
        QCOMPARE(body.value(QLatin1String("identifier")).toString(), kEmail);
        QCOMPARE(body.value(QLatin1String("password")).toString(), kPassword);
        QCOMPARE(body.value(QLatin1String("keepSignedIn")).toBool(true), false);
        QVERIFY2(waitUntil([&] { return first.showsTheLivePage(); }, kRequestMs),
                 "the live page replaces sign-in");
        first.picture(QStringLiteral("signed-in"));

        QVERIFY2(
            waitUntil(
                [&] { return !filesHolding(home.path(), QStringLiteral("protectedPassword")).isEmpty(); },
                kRequestMs),
            "the password is remembered");
        QCOMPARE(filesHolding(home.path(), kPassword), QStringList());
        first.run.reset();

        // The next start restores the address and the password: Enter in the password field sends them.
        SignInWindow second(x);
        QVERIFY(second.open(home, m_service, 2));
        second.picture(QStringLiteral("restored"));
        QVERIFY2(waitUntil([&] { return second.items.holds(QStringLiteral("loginPassword"), kPassword); },
                           kRequestMs),
                 "the password is back in its field");
        QVERIFY(second.hands.click(QStringLiteral("loginPassword"),
                                   [&] { return second.items.focused(QStringLiteral("loginPassword")); }));
        x.key(QStringLiteral("Return"));
        const QJsonObject again = loginBody(2);
        QVERIFY2(!again.isEmpty(), qPrintable(second.run->describe()));
        QCOMPARE(again.value(QLatin1String("identifier")).toString(), kEmail);
        QCOMPARE(again.value(QLatin1String("password")).toString(), kPassword);
        QVERIFY(waitUntil([&] { return second.showsTheLivePage(); }, kRequestMs));
        QCOMPARE(filesHolding(home.path(), kPassword), QStringList());
    }

private:
    // The body of the `count`th sign-in request, once it came (empty when it did not).
    QJsonObject loginBody(int count) {
        const auto logins = [&] { return requestsTo(m_service, "POST", QStringLiteral("account/login")); };
        if (!waitUntil([&] { return logins().size() >= count; }, kRequestMs))
            return {};
        return QJsonDocument::fromJson(logins().at(count - 1).body).object();
    }

    StandinThread m_service;
};

QTEST_GUILESS_MAIN(SignInProgramTest)
#include "signin_program_test.moc"
