// The shipped ZolteClient's live page, signed in against the service stand-in on a display of its own,
// read as a screen reader reads it: switching the local preview on shows the stand-in camera's size and
// frame rate in the parameter line above the picture, and switching it off brings the placeholder back.
#include "accessibility_bus.h"
#include "preferences/guide_preferences.h"
#include "support/client_run.h"
#include "support/local_service.h"
#include "support/program_signin.h"
#include "support/x_session.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

namespace {

constexpr int kWindowMs = 30000;
constexpr int kWaitMs = 30000;
const int kAccountId = 5151;
// The stand-in engine's USB camera, which the controller chooses first: its sizes, at most 30 frames a
// second.
const QStringList kCameraSizes{QStringLiteral("1920x1080"), QStringLiteral("1280x720"),
                               QStringLiteral("640x480")};
const QRegularExpression kParameters(QStringLiteral("^当前摄像头参数 (\\d+)×(\\d+) · (\\d+(\\.\\d+)?) FPS"));

QString screenshotFolder() {
    const QString folder = qEnvironmentVariable("ZOLTE_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    return folder;
}

bool startsWith(const QString& name, const QString& prefix) {
    return name.startsWith(prefix);
}

} // namespace

class LiveProgramTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(startLocalService(m_service),
                 "the stand-in needs 127.0.0.1:443 (a private network namespace)");
        program_signin::scriptSignIn(m_service.server(), QStringLiteral("token-live"), QStringLiteral("Lu"),
                                     kAccountId);
    }

    void previewShowsTheCameraParametersAndOffBringsThePlaceholder() {
        XSession x({{1920, 1080}, true});
        QVERIFY2(x.ready(), qPrintable(x.problem()));
        AccessibilityBus screenReader;
        QVERIFY2(screenReader.ready(), qPrintable(screenReader.problem()));
        ClientHome home;
        home.setLanguage(QStringLiteral("zh-Hans"));
        QSettings(home.path() + QStringLiteral("/config/Zolte/ZolteQuenlo.conf"), QSettings::IniFormat)
            .setValue(GuidePreferences::key(QString::number(kAccountId)), true);
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), screenReader.sessionAddress());
        extra.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        ClientRun run(x, home, {}, extra);
        QVERIFY(run.start());
        const quint64 window = run.waitForWindow(kWindowMs);
        QVERIFY2(window, qPrintable(run.describe()));

        signIn(x, screenReader);
        const auto placeholder = [&] {
            return !screenReader
                        .find([](const QString& name) { return name == QStringLiteral("画面，从这里开始"); })
                        .isEmpty();
        };
        // The preview comes on by itself once the media engine is ready: the camera's parameters show.
        const auto parametersShown = [&] {
            QList<AccessibilityBus::Node> line;
            waitUntil(
                [&] {
                    line = screenReader.find(
                        [](const QString& name) { return kParameters.match(name).hasMatch(); });
                    return !line.isEmpty();
                },
                kWaitMs);
            return line.isEmpty() ? QString() : line.constFirst().name;
        };
        QString line = parametersShown();
        x.screenshot(screenshotFolder() + QStringLiteral("/live-program-preview.png"));
        QVERIFY2(!line.isEmpty(), qPrintable(shownNames(screenReader)));
        const QRegularExpressionMatch shown = kParameters.match(line);
        QVERIFY2(kCameraSizes.contains(shown.captured(1) + QLatin1Char('x') + shown.captured(2)),
                 qPrintable(line));
        const double rate = shown.captured(3).toDouble();
        // The rate is measured over a short window: on a loaded machine frames bunch, so only its
        // presence is checked here, not how close it comes to the camera's own.
        QVERIFY2(rate > 0, qPrintable(line));
        QVERIFY(!placeholder());

        QVERIFY(press(x, screenReader, QStringLiteral("关闭本地预览")));
        QVERIFY2(waitUntil(placeholder, kWaitMs), qPrintable(shownNames(screenReader)));
        QVERIFY(
            screenReader
                .find([](const QString& name) { return startsWith(name, QStringLiteral("当前摄像头参数")); })
                .isEmpty());
        x.screenshot(screenshotFolder() + QStringLiteral("/live-program-camera-off.png"));

        QVERIFY(press(x, screenReader, QStringLiteral("开启本地预览")));
        line = parametersShown();
        QVERIFY2(!line.isEmpty(), "the parameters come back with the preview");
        QVERIFY2(waitUntil([&] { return !placeholder(); }, kWaitMs),
                 "the placeholder leaves with the preview on");
    }

private:
    // Types the account into the sign-in page the way a person does: the address into the account field,
    // Tab to the password (a masked field publishes no name to screen readers), Return to sign in.
    void signIn(XSession& x, AccessibilityBus& screenReader) {
        QList<AccessibilityBus::Node> account;
        QVERIFY2(waitUntil(
                     [&] {
                         account = screenReader.find(
                             [](const QString& shown) { return shown == QStringLiteral("账号"); });
                         return !account.isEmpty();
                     },
                     kWaitMs),
                 "the sign-in page");
        x.click(account.constFirst().extents.center());
        x.tool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                           QStringLiteral("30"), QStringLiteral("lu.live@example.com")});
        x.key(QStringLiteral("Tab"));
        x.tool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                           QStringLiteral("30"), QStringLiteral("Zolte-Live-7x")});
        x.key(QStringLiteral("Return"));
    }

    // Every name a screen reader finds on the screen, for failure messages.
    static QString shownNames(AccessibilityBus& screenReader) {
        QStringList names;
        for (const AccessibilityBus::Node& node :
             screenReader.find([](const QString& name) { return !name.isEmpty(); }))
            names.append(node.name);
        return QStringLiteral("shown: ") + names.join(QStringLiteral(" | "));
    }

    // Clicks the shown button named `name`; false when there is none.
    static bool press(XSession& x, AccessibilityBus& screenReader, const QString& name) {
        QList<AccessibilityBus::Node> found;
        if (!waitUntil(
                [&] {
                    found = screenReader.find([&](const QString& shown) { return shown == name; });
                    return !found.isEmpty();
                },
                kWaitMs))
            return false;
        x.click(found.constFirst().extents.center());
        return true;
    }

    StandinThread m_service;
};

QTEST_GUILESS_MAIN(LiveProgramTest)
#include "live_program_test.moc"
