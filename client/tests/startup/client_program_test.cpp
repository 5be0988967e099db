// The shipped ZolteClient as a user meets it, each case on a display of its own with the service
// stand-in on 127.0.0.1:443: the command line and the exit codes, the installer's mutex, a second
// start with and without a link, the hand-off socket met raw, the environment the camera server gets,
// what a killed run leaves behind, and the end through the window manager.
#include "startup/promotion_server.h"
#include "support/client_run.h"
#include "support/local_service.h"
#include "support/x_session.h"
#include "zolte/build_settings.h"
#include "zolte/platform/instance_marker.h"
#include "zolte/platform/named_mutex.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QTest>
#include <QUrl>
#include <optional>

namespace {

constexpr int kWindowMs = 30000;
constexpr int kExitMs = 30000;

const QString kDigits = QStringLiteral("0123456789abcdef").repeated(4);
const QString kLink = QStringLiteral("zolte://promotion/") + kDigits;

const QStringList kQtVariables{
    QStringLiteral("QT_PLUGIN_PATH"),   QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH"),
    QStringLiteral("QML_IMPORT_PATH"),  QStringLiteral("QML2_IMPORT_PATH"),
    QStringLiteral("QT_QPA_PLATFORM"),  QStringLiteral("QT_QPA_PLATFORMTHEME"),
    QStringLiteral("QT_STYLE_OVERRIDE")};

// The hand-off socket of the client runs of `home`, found as they find it (in their runtime folder, or
// the one their cache records), with the folders of that home in this process's environment meanwhile.
QString promotionSocketOf(const ClientHome& home) {
    const QProcessEnvironment folders = home.environment(QProcessEnvironment());
    QList<std::pair<QString, std::optional<QByteArray>>> saved;
    for (const QString& name : folders.keys()) {
        saved.append({name, qEnvironmentVariableIsSet(qPrintable(name))
                                ? std::optional(qgetenv(qPrintable(name)))
                                : std::nullopt});
        qputenv(qPrintable(name), QFile::encodeName(folders.value(name)));
    }
    const QString name = startup::promotionServerName(home.dataFolder());
    for (const auto& [variable, value] : saved) {
        if (value)
            qputenv(qPrintable(variable), *value);
        else
            qunsetenv(qPrintable(variable));
    }
    return name;
}

QByteArray apiPath(const QString& route) {
    return (QUrl(QString::fromLatin1(zolte::build::apiBase)).path() + route).toLatin1();
}

// The proofs of the promotion status queries the service received, in order.
QStringList statusQueries(const StandinThread& service) {
    QStringList proofs;
    for (const RecordedRequest& request : service.server().requestLog())
        if (request.method == "POST" &&
            request.path() == apiPath(QStringLiteral("account/promotion-handoff/status")))
            proofs.append(
                QJsonDocument::fromJson(request.body).object().value(QLatin1String("proof")).toString());
    return proofs;
}

QStringList arguments(std::initializer_list<const char*> list) {
    QStringList result;
    for (const char* argument : list)
        result.append(QString::fromLatin1(argument));
    return result;
}

} // namespace

class ClientProgramTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(startLocalService(m_service),
                 "the stand-in needs 127.0.0.1:443 (a private network namespace)");
    }
    void init() { m_service.server().clearRequests(); }

    // Anything but nothing or one link ends with 64 before anything else happens, also beside a running
    // first instance, which stays as it was.
    void argumentsThatAreNoLinkEndWith64() {
        const QList<QStringList> refused{
            {kLink, kLink},
            arguments({"a", "b", "c"}),
            {QStringLiteral("zolte://promotion/") + kDigits.toUpper()},
            {kLink.chopped(1)},
            {kLink + QStringLiteral("0")},
            {kLink + QStringLiteral("\n")},
            arguments({"--help"}),
        };
        XSession x({});
        QVERIFY2(x.ready(), qPrintable(x.problem()));
        ClientHome home;
        for (const QStringList& args : refused) {
            ClientRun alone(x, home, args);
            QVERIFY(alone.start());
            QCOMPARE(alone.waitForExit(kExitMs), 64);
            QVERIFY(alone.standardError().isEmpty());
        }
        QVERIFY2(home.diagnosticLog().isEmpty(), "refused before the log starts");

        ClientRun first(x, home);
        QVERIFY(first.start());
        QVERIFY2(first.waitForWindow(kWindowMs), qPrintable(first.describe()));
        for (const QStringList& args : refused) {
            ClientRun second(x, home, args);
            QVERIFY(second.start());
            QCOMPARE(second.waitForExit(kExitMs), 64);
        }
        QVERIFY(first.running());
        QCOMPARE(statusQueries(m_service), QStringList{});
    }

    void installerRunningEndsWith65() {
        auto installer = zolte::platform::NamedMutex::create("Global\\ZolteDesktop2026Setup");
        QVERIFY(installer);
        XSession x({});
        QVERIFY2(x.ready(), qPrintable(x.problem()));
        ClientHome home;
        for (const QStringList& args : {QStringList{}, QStringList{kLink}, arguments({"a", "b"})}) {
            ClientRun run(x, home, args);
            QVERIFY(run.start());
            QCOMPARE(run.waitForExit(kExitMs), 65);
            QCOMPARE(QString::fromUtf8(run.standardError()),
                     QStringLiteral("Zolte: Zolte 正在安装或更新，请完成后再打开。\n"));
        }
        installer.reset();
        ClientRun free(x, home);
        QVERIFY(free.start());
        QVERIFY2(free.waitForWindow(kWindowMs), qPrintable(free.describe()));
    }

    // A second start beside a running first instance, whose window is minimized: without a link it
    // ends at once and leaves the first alone; with one it hands the link over and the window comes
    // forward.
    void secondStartWhileTheFirstRuns_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("handsOver");
        QTest::newRow("without a link") << QStringList{} << false;
        QTest::newRow("with a link") << QStringList{kLink} << true;
    }
    void secondStartWhileTheFirstRuns() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, handsOver);
        XSession x({{1920, 1080}, true});
        QVERIFY2(x.ready(), qPrintable(x.problem()));
        ClientHome home;
        ClientRun first(x, home);
        QVERIFY(first.start());
        const quint64 window = first.waitForWindow(kWindowMs);
        QVERIFY2(window, qPrintable(first.describe()));
        x.tool(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(window)});
        QVERIFY(waitUntil([&] { return x.activeWindow() != window; }, kWindowMs));

        ClientRun second(x, home, arguments);
        QVERIFY(second.start());
        QCOMPARE(second.waitForExit(kExitMs), 0);
        QVERIFY(second.standardError().isEmpty());
        if (handsOver) {
            QVERIFY(waitUntil([&] { return statusQueries(m_service) == QStringList{kDigits}; }, kWindowMs));
            QVERIFY2(waitUntil([&] { return x.activeWindow() == window; }, kWindowMs),
                     "the window comes forward");
        } else {
            QTest::qWait(500); // whatever the second start might have caused has had its time
            QVERIFY(x.activeWindow() != window);
            QVERIFY(x.minimized(window));
            QCOMPARE(statusQueries(m_service), QStringList{});
        }
        QVERIFY(first.running());
    }

    void firstStartTakesItsOwnLink() {
        XSession x({});
        QVERIFY2(x.ready(), qPrintable(x.problem()));
        ClientHome home;
        ClientRun first(x, home, {kLink});
        QVERIFY(first.start());
        QVERIFY2(first.waitForWindow(kWindowMs), qPrintable(first.describe()));
        QVERIFY(waitUntil([&] { return statusQueries(m_service) == QStringList{kDigits}; }, kWindowMs));
    }

    // A run leaves nothing behind once its home and display are gone, even when it was killed: its
    // hand-off socket lives in the home's session folder, and the display's lock goes with the display.
    void aKilledRunLeavesNoTrace() {
        QString socket;
        QString displayLock;
        {
            XSession x({});
            QVERIFY2(x.ready(), qPrintable(x.problem()));
            displayLock = QStringLiteral("/tmp/zolte-x-display-%1.lock").arg(x.display().mid(1));
            QVERIFY(QFileInfo::exists(displayLock));
            ClientHome home;
            ClientRun run(x, home);
            QVERIFY(run.start());
            QVERIFY2(run.waitForWindow(kWindowMs), qPrintable(run.describe()));
            socket = promotionSocketOf(home);
            QCOMPARE(QFileInfo(socket).path(), home.runtimeFolder());
            QVERIFY(QFileInfo(socket).exists());
        }
        QVERIFY2(!QFileInfo(socket).exists(), qPrintable(socket));
        QVERIFY2(!QFileInfo::exists(displayLock), qPrintable(displayLock));
    }

    // A process that holds the instance marker but never listens: the link cannot be handed over.
    void markerWithoutListenerFailsTheHandOff() {
        XSession x({});
        QVERIFY2(x.ready(), qPrintable(x.problem()));
        ClientHome home;
        zolte::platform::InstanceMarker marker("Local\\ZolteDesktopQuenloInstance");
        QVERIFY(!marker.alreadyExisted());

        ClientRun quiet(x, home);
        QVERIFY(quiet.start());
        QCOMPARE(quiet.waitForExit(kExitMs), 0);

        ClientRun handing(x, home, {kLink});
        QElapsedTimer clock;
        clock.start();
        QVERIFY(handing.start());
        QCOMPARE(handing.waitForExit(kExitMs), 1);
        // It waits for the running instance's server, then gives up: its exit status tells giving up from
        // hanging, which the wait for its exit ends.
        QVERIFY2(clock.elapsed() >= 1400, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(handing.standardError().isEmpty());
    }

    // The running instance's socket met without a second instance: what a connection writes decides
    // whether its link is taken. The client closes each such connection itself and never answers; a
    // silent one it holds for the connection's whole lifetime. (That 82 bytes or more end a connection at
    // once, before that lifetime, is the server's own test's: a loaded machine may delay the client's
    // reaction by seconds.)
    void handOffSocketMetRaw_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("taken");
        QTest::newRow("the 82 bytes of a link") << kLink.toLatin1() << true;
        QTest::newRow("83 bytes: a link and a line feed")
            << (kLink + QStringLiteral("\n")).toLatin1() << false;
        QTest::newRow("silent") << QByteArray() << false;
    }
    void handOffSocketMetRaw() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, taken);
        XSession x({});
        QVERIFY2(x.ready(), qPrintable(x.problem()));
        ClientHome home;
        ClientRun first(x, home);
        QVERIFY(first.start());
        QVERIFY2(first.waitForWindow(kWindowMs), qPrintable(first.describe()));

        QLocalSocket socket;
        QElapsedTimer clock; // started before the client can accept, so its lifetime starts later
        clock.start();
        socket.connectToServer(promotionSocketOf(home));
        QVERIFY(socket.waitForConnected(60000));
        if (!bytes.isEmpty()) {
            socket.write(bytes);
            QVERIFY(socket.waitForBytesWritten(60000));
        }
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, kExitMs);
        if (bytes.isEmpty()) {
            // The lifetime is a coarse timer, which may fire up to 5 % early.
            constexpr int kHeldAtLeastMs = startup::PromotionLinkServer::kConnectionLifetimeMs * 95 / 100;
            QVERIFY2(clock.elapsed() >= kHeldAtLeastMs, qPrintable(QString::number(clock.elapsed())));
        }
        QCOMPARE(socket.bytesAvailable(), 0);
        if (taken)
            QVERIFY(waitUntil([&] { return statusQueries(m_service) == QStringList{kDigits}; }, kWindowMs));
        else
            QCOMPARE(statusQueries(m_service), QStringList{});
        QVERIFY(first.running());
    }

    // Asked for the off-screen platform and another Qt set-up, the client still shows its window on X,
    // and the camera server it starts sees none of those variables.
    void qtEnvironmentIsCleared() {
        XSession x({});
        QVERIFY2(x.ready(), qPrintable(x.problem()));
        ClientHome home;
        QProcessEnvironment foreign;
        for (const QString& name : kQtVariables)
            foreign.insert(name, QStringLiteral("/nonexistent/zolte-test"));
        foreign.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        foreign.insert(QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("Fusion"));
        ClientRun run(x, home, {}, foreign);
        QVERIFY(run.start());
        QVERIFY2(run.waitForWindow(kWindowMs), qPrintable(run.describe()));

        QList<qint64> servers;
        QVERIFY(waitUntil(
            [&] { return !(servers = childProcesses(run.pid(), QStringLiteral("ZolteUvcPoc"))).isEmpty(); },
            kWindowMs));
        const QStringList environment = processEnvironment(servers.first());
        QVERIFY(!environment.isEmpty());
        for (const QString& variable : environment)
            QVERIFY2(!kQtVariables.contains(variable.section(QLatin1Char('='), 0, 0)), qPrintable(variable));
    }

    // On a small screen the window takes the available area; the window manager's close ends the
    // idle client with 0 and takes its camera server with it.
    void closeThroughTheWindowManager() {
        XSession x({{1024, 768}, true});
        QVERIFY2(x.ready(), qPrintable(x.problem()));
        ClientHome home;
        ClientRun run(x, home);
        QVERIFY(run.start());
        const quint64 window = run.waitForWindow(kWindowMs);
        QVERIFY2(window, qPrintable(run.describe()));
        QVERIFY(waitUntil([&] { return x.geometry(window).size() == QSize(1024, 768); }, kWindowMs));
        QList<qint64> servers;
        QVERIFY(waitUntil(
            [&] { return !(servers = childProcesses(run.pid(), QStringLiteral("ZolteUvcPoc"))).isEmpty(); },
            kWindowMs));

        x.tool(QStringLiteral("xdotool"),
               {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)});
        x.key(QStringLiteral("alt+F4"));
        QCOMPARE(run.waitForExit(kExitMs), 0);
        for (qint64 server : servers)
            QVERIFY2(waitUntil([server] { return !processAlive(server); }, kExitMs),
                     "the camera server ends with the client");
    }

private:
    StandinThread m_service;
};

QTEST_GUILESS_MAIN(ClientProgramTest)
#include "client_program_test.moc"
