// The start-up sequence with root components of the test's own, each run in a process of its own
// (the test itself in the role "--run-client") on a private display: a root that is no window ends
// with 2 after every object was made and destroyed in reverse order; a window is fitted to the screen
// and the controller's quit ends the run with 0, whatever platform the environment asked for; the
// camera server and the installation's id wait until the window has shown its first frame; a start while
// another run is exiting waits for it and then starts, or says why it cannot.
#include "controller/app_controller.h"
#include "media_exit.h"
#include "preferences/guide_preferences.h"
#include "preferences/interface_language.h"
#include "preferences/settings_store.h"
#include "startup/client_startup.h"
#include "startup/instance_exit.h"
#include "startup/promotion_server.h"
#include "support/client_run.h"
#include "support/x_session.h"
#include "zolte/platform/shared_section.h"

#include <QApplication>
#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRunMs = 30000;

// Reports each object's end on standard output, in the order the objects go.
void reportEnds(const startup::ClientObjects& objects) {
    const std::pair<QObject*, const char*> named[] = {
        {objects.application, "application"}, {objects.language, "language"},
        {objects.controller, "controller"},   {objects.linkServer, "linkServer"},
        {objects.guides, "guides"},           {objects.engine, "engine"}};
    for (const auto& [object, name] : named)
        QObject::connect(object, &QObject::destroyed, [name] { std::printf("gone %s\n", name); });
}

// Whether the installation's id is stored yet: the first request to the service stores it.
QString installationIdNote() {
    const bool stored = openSettings()->contains(QStringLiteral("security/installationId"));
    return QStringLiteral("installation id stored: %1").arg(stored ? "yes" : "no");
}

// Runs `step` once the events queued by now have run, and the events they queue in turn.
void afterQueuedEvents(QObject* context, std::function<void()> step) {
    QMetaObject::invokeMethod(
        context, [context, step] { QMetaObject::invokeMethod(context, step, Qt::QueuedConnection); },
        Qt::QueuedConnection);
}

// Notes in the diagnostic log what was done by the window's first frame and just after it (after what
// the start-up queued at that frame), then ends the run as the close button does.
void watchFirstFrame(const startup::ClientObjects& objects) {
    AppController* controller = objects.controller;
    auto noteFrame = [controller] {
        qInfo("first frame: %s", qPrintable(installationIdNote()));
        afterQueuedEvents(controller, [controller] {
            qInfo("after the first frame: %s", qPrintable(installationIdNote()));
            controller->quit();
        });
    };
    QObject::connect(objects.engine, &QQmlApplicationEngine::objectCreated, objects.engine,
                     [noteFrame](QObject* root) {
                         if (auto* window = qobject_cast<QQuickWindow*>(root))
                             QObject::connect(window, &QQuickWindow::frameSwapped, window, noteFrame,
                                              Qt::SingleShotConnection);
                     });
}

// Whether this run's exit is announced to later starts, as they read it.
bool exitAnnounced() {
    const auto section = zolte::platform::SharedSection::openReadOnly(startup::instance_exit::kSectionName,
                                                                      sizeof(std::uint64_t));
    return section && std::atomic_ref<std::uint64_t>(
                          *reinterpret_cast<std::uint64_t*>(const_cast<std::byte*>(section->data())))
                              .load() != 0;
}

// With ZOLTE_TEST_HOLD_EXIT set, the run's exit waits, once its event loop is done, until the file it
// names exists: a start in that time meets an instance that is exiting.
void holdTheExit(const startup::ClientObjects& objects) {
    const QString until = qEnvironmentVariable("ZOLTE_TEST_HOLD_EXIT");
    if (until.isEmpty())
        return;
    QObject::connect(objects.application, &QCoreApplication::aboutToQuit, objects.application, [until] {
        std::printf("exit announced: %s\n", exitAnnounced() ? "yes" : "no");
        std::fflush(stdout);
        while (!QFileInfo::exists(until))
            QThread::msleep(50);
    });
}

int runClientRole(int argc, char** argv) {
    startup::ClientStartupSetup setup;
    setup.rootModule = QStringLiteral("ZolteStartupRoots");
    setup.rootType = QString::fromLatin1(argv[2]);
    setup.dataFolder = QString::fromLocal8Bit(argv[3]);
    // The plain window runs until its first frame was watched; the others end by themselves.
    const bool plain = setup.rootType == QLatin1String("PlainWindow");
    setup.built = [plain](const startup::ClientObjects& objects) {
        reportEnds(objects);
        holdTheExit(objects);
        if (plain)
            watchFirstFrame(objects);
    };
    QList<char*> clientArguments{argv[0]};
    for (int i = 4; i < argc; ++i)
        clientArguments.append(argv[i]);
    int clientArgc = static_cast<int>(clientArguments.size());
    const int code = startup::runZolteClient(clientArgc, clientArguments.data(), setup);
    std::printf("exit %d\n", code);
    return code;
}

QStringList reportedLines(ClientRun& run) {
    return QString::fromUtf8(run.standardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class StartupSequenceTest : public QObject {
    Q_OBJECT

private slots:
    void rootThatIsNoWindowEndsWithTwo_data() {
        QTest::addColumn<QString>("rootType");
        QTest::newRow("an item") << QStringLiteral("NotAWindow");
        QTest::newRow("a type the module lacks") << QStringLiteral("NoSuchRoot");
    }
    void rootThatIsNoWindowEndsWithTwo() {
        QFETCH(QString, rootType);
        XSession x({});
        QVERIFY2(x.ready(), qPrintable(x.problem()));
        ClientHome home;
        ClientRun run(x, home, {QStringLiteral("--run-client"), rootType, home.dataFolder()});
        run.setProgram(QCoreApplication::applicationFilePath());
        QVERIFY(run.start());
        QCOMPARE(run.waitForExit(kRunMs), 2);
        QCOMPARE(reportedLines(run),
                 (QStringList{QStringLiteral("gone engine"), QStringLiteral("gone guides"),
                              QStringLiteral("gone linkServer"), QStringLiteral("gone controller"),
                              QStringLiteral("gone language"), QStringLiteral("gone application"),
                              QStringLiteral("exit 2")}));
        // The log was running before the root loaded, and the root's own message reached it.
        if (rootType == QLatin1String("NotAWindow"))
            QVERIFY(home.diagnosticLog().contains(" 0 root made, not a window\n"));
    }

    // Without a window manager the available area is the whole screen.
    void windowIsFittedToTheScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("window");
        QTest::newRow("larger screen") << QSize(1920, 1080) << QSize(1280, 800);
        QTest::newRow("1024x768") << QSize(1024, 768) << QSize(1024, 768);
        QTest::newRow("narrow") << QSize(1200, 1000) << QSize(1200, 800);
        QTest::newRow("low") << QSize(1600, 700) << QSize(1280, 700);
    }
    void windowIsFittedToTheScreen() {
        QFETCH(QSize, screen);
        QFETCH(QSize, window);
        XSession x({screen, false});
        QVERIFY2(x.ready(), qPrintable(x.problem()));
        ClientHome home;
        home.setLanguage(QStringLiteral("en"));
        // The environment asks for an off-screen platform: the client still opens its window on X.
        QProcessEnvironment offscreen;
        offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ClientRun run(x, home,
                      {QStringLiteral("--run-client"), QStringLiteral("ReportingWindow"), home.dataFolder()},
                      offscreen);
        run.setProgram(QCoreApplication::applicationFilePath());
        QVERIFY(run.start());
        QCOMPARE(run.waitForExit(kRunMs), 0);
        QVERIFY(reportedLines(run).endsWith(QStringLiteral("exit 0")));

        const QRegularExpression report(QStringLiteral("^\\S+ 0 root (.*)$"),
                                        QRegularExpression::MultilineOption);
        const QString seen = report.match(QString::fromUtf8(home.diagnosticLog())).captured(1);
        QCOMPARE(seen, QStringLiteral("xcb %1 %2 Zolte ZolteQuenlo 1.2.32 function en function function "
                                      "Microsoft YaHei UI 14")
                           .arg(window.width())
                           .arg(window.height()));
    }

    // The start-up arms the camera server and makes the controller, whose first request stores the
    // installation's id; neither happens before the window's first frame, both right after it. This
    // folder holds no helper programs: the supervisor's start says so in the log.
    void aStartWhileAnotherRunExits_data();
    void aStartWhileAnotherRunExits();

    void unseenWorkWaitsForTheFirstFrame() {
        XSession x({});
        QVERIFY2(x.ready(), qPrintable(x.problem()));
        ClientHome home;
        ClientRun run(x, home,
                      {QStringLiteral("--run-client"), QStringLiteral("PlainWindow"), home.dataFolder()});
        run.setProgram(QCoreApplication::applicationFilePath());
        QVERIFY(run.start());
        QCOMPARE(run.waitForExit(kRunMs), 0);

        const QString log = QString::fromUtf8(home.diagnosticLog());
        const qsizetype firstFrame = log.indexOf(QStringLiteral(" 4 first frame: "));
        const qsizetype cameraStart = log.indexOf(QStringLiteral(" system-camera: missing isolated runtime"));
        const qsizetype after = log.indexOf(QStringLiteral(" 4 after the first frame: "));
        QVERIFY2(firstFrame >= 0 && after > firstFrame, qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral(" 4 first frame: installation id stored: no\n")),
                 qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral(" 4 after the first frame: installation id stored: yes\n")),
                 qPrintable(log));
        QVERIFY2(cameraStart > firstFrame && cameraStart < after, qPrintable(log));
    }
};

void StartupSequenceTest::aStartWhileAnotherRunExits_data() {
    QTest::addColumn<QStringList>("arguments"); // of the later start
    QTest::addColumn<bool>("outlasted");        // the exiting run is still there past its own limit
    const QString link =
        QStringLiteral("zolte://promotion/") + QStringLiteral("0123456789abcdef").repeated(4);
    QTest::newRow("without a link") << QStringList{} << false;
    QTest::newRow("with a link") << QStringList{link} << false;
    QTest::newRow("the exit outlasts its limit") << QStringList{} << true;
}

// A run whose window has gone keeps the instance marker while its exit stops its media: a start in that
// time waits for it (it would never serve a link handed to it), and then starts as the first instance;
// when the exit outlasts its own limit, the start says why it does not.
void StartupSequenceTest::aStartWhileAnotherRunExits() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, outlasted);
    XSession x({});
    QVERIFY2(x.ready(), qPrintable(x.problem()));
    ClientHome home;
    const QString release = home.path() + QStringLiteral("/release-the-exit");
    QProcessEnvironment held;
    held.insert(QStringLiteral("ZOLTE_TEST_HOLD_EXIT"), release);
    ClientRun exiting(
        x, home, {QStringLiteral("--run-client"), QStringLiteral("PlainWindow"), home.dataFolder()}, held);
    exiting.setProgram(QCoreApplication::applicationFilePath());
    QVERIFY(exiting.start());
    const auto releaseTheExit = qScopeGuard([&] {
        QFile(release).open(QIODevice::WriteOnly);
        exiting.waitForExit(kRunMs);
    });
    QVERIFY2(waitUntil([&] { return exiting.standardOutput().contains("exit announced: "); }, kRunMs),
             qPrintable(exiting.describe()));
    QVERIFY2(exiting.standardOutput().contains("exit announced: yes\n"),
             exiting.standardOutput().constData());

    ClientRun later(
        x, home,
        QStringList{QStringLiteral("--run-client"), QStringLiteral("PlainWindow"), home.dataFolder()} +
            arguments);
    later.setProgram(QCoreApplication::applicationFilePath());
    QVERIFY(later.start());
    if (outlasted) {
        // The limit is that of the exit (seconds): the wait for its end is far longer.
        const int code = later.waitForExit(int(media_exit::stopLimit(1).count()) + 60000);
        QVERIFY2(code == 75, qPrintable(later.describe()));
        QCOMPARE(QString::fromUtf8(later.standardError()),
                 QStringLiteral("Zolte: Zolte 正在退出，请稍后再打开。\n"));
        QVERIFY(exiting.running());
        return;
    }
    // Time enough for a start that would hand itself over to end; this one waits as long as the exit.
    QVERIFY(!waitUntil([&] { return !later.running(); }, 3000));
    QFile(release).open(QIODevice::WriteOnly);
    QCOMPARE(exiting.waitForExit(kRunMs), 0);
    QCOMPARE(later.waitForExit(kRunMs), 0);
    // It ran as the first instance: everything was made, and went in order.
    const QStringList lines = reportedLines(later);
    QVERIFY2(lines.contains(QStringLiteral("gone application")) && lines.endsWith(QStringLiteral("exit 0")),
             qPrintable(lines.join(QLatin1Char('|'))));
}

int main(int argc, char** argv) {
    if (argc >= 4 && qstrcmp(argv[1], "--run-client") == 0)
        return runClientRole(argc, argv);
    QCoreApplication application(argc, argv);
    StartupSequenceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "startup_sequence_test.moc"
