// The shipped ZolteClient's live page, signed in against the service stand-in on a display of its own,
// read as a screen reader reads it: switching the local preview on shows the stand-in camera's size and
// frame rate in the parameter line above the picture, and switching it off brings the placeholder back.
#include "accessibility_bus.h"
#include "preferences/guide_preferences.h"
#include "support/client_run.h"
#include "support/local_service.h"
#include "support/x_session.h"
#include "zolte/build_settings.h"

#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QUrl>

namespace {

constexpr int kWindowMs = 30000;
constexpr int kWaitMs = 30000;
const int kAccountId = 5151;
// The stand-in engine's USB camera, which the controller chooses first: its sizes, at most 30 frames a
// second.
const QStringList kCameraSizes{QStringLiteral("1920x1080"), QStringLiteral("1280x720"),
                               QStringLiteral("640x480")};
const QRegularExpression kParameters(QStringLiteral("^当前摄像头参数 (\\d+)×(\\d+) · (\\d+(\\.\\d+)?) FPS"));

QByteArray apiPath(const QString& route) {
    return (QUrl(QString::fromLatin1(zolte::build::apiBase)).path() + route).toLatin1();
}

ScriptedReply data(const QJsonObject& payload) {
    const QJsonObject body{{QStringLiteral("success"), true}, {QStringLiteral("data"), payload}};
    return jsonReply(200, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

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
        QVERIFY2(m_service.listen(
                     {QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("127.0.0.2"))},
                     443, localIdentity()),
                 "the stand-in needs 127.0.0.1:443 (a private network namespace)");
        m_service.server().setReply("GET", apiPath(QStringLiteral("account/policy")),
                                    data({{QStringLiteral("registrationEnabled"), true},
                                          {QStringLiteral("verificationRequired"), true},
                                          {QStringLiteral("minimumPasswordLength"), 8},
                                          {QStringLiteral("recoveryEnabled"), true},
                                          {QStringLiteral("googleEnabled"), false}}));
        m_service.server().setReply("POST", apiPath(QStringLiteral("account/login")),
                                    data({{QStringLiteral("accessToken"), QStringLiteral("token-live")},
                                          {QStringLiteral("displayName"), QStringLiteral("Lu")},
                                          {QStringLiteral("accountId"), kAccountId}}));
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
        QVERIFY2(waitUntil(placeholder, kWaitMs), "the live page with the camera off");
        QVERIFY(press(x, screenReader, QStringLiteral("开启本地预览")));

        QList<AccessibilityBus::Node> line;
        QVERIFY2(waitUntil(
                     [&] {
                         line = screenReader.find(
                             [](const QString& name) { return kParameters.match(name).hasMatch(); });
                         return !line.isEmpty();
                     },
                     kWaitMs),
                 qPrintable(run.describe()));
        const QRegularExpressionMatch shown = kParameters.match(line.constFirst().name);
        QVERIFY2(kCameraSizes.contains(shown.captured(1) + QLatin1Char('x') + shown.captured(2)),
                 qPrintable(line.constFirst().name));
        const double rate = shown.captured(3).toDouble();
        QVERIFY2(rate > 0 && rate <= 30.5, qPrintable(line.constFirst().name));
        QVERIFY(!placeholder());
        x.screenshot(screenshotFolder() + QStringLiteral("/live-program-preview.png"));

        QVERIFY(press(x, screenReader, QStringLiteral("关闭本地预览")));
        QVERIFY2(waitUntil(placeholder, kWaitMs), "the placeholder comes back");
        QVERIFY(
            screenReader
                .find([](const QString& name) { return startsWith(name, QStringLiteral("当前摄像头参数")); })
                .isEmpty());
        x.screenshot(screenshotFolder() + QStringLiteral("/live-program-camera-off.png"));
    }

private:
    // Types the account into the sign-in page the way a person does and waits for the live page.
    void signIn(XSession& x, AccessibilityBus& screenReader) {
        const auto field = [&](const QString& name) {
            const auto found = screenReader.find([&](const QString& shown) { return shown == name; });
            return found.isEmpty() ? QRect() : found.constFirst().extents;
        };
        QVERIFY2(waitUntil([&] { return !field(QStringLiteral("密码")).isNull(); }, kWaitMs),
                 "the sign-in page");
        x.click(field(QStringLiteral("账号")).center());
        x.tool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                           QStringLiteral("30"), QStringLiteral("lu.live@example.com")});
        x.click(field(QStringLiteral("密码")).center());
        x.tool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                           QStringLiteral("30"), QStringLiteral("Zolte-Live-7x")});
        x.key(QStringLiteral("Return"));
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
