// A program that ends by exit() while its camera preview draws into an X window, as Qt's X11 plugin ends
// the client when its display goes away: the media service stops its engine before the libraries'
// finalizers run, so no media thread is left to use what they free. A copy of this test plays that
// program under the test's private display; the last of its exit handlers (registered before anything
// else, so it runs after every other) finds no engine running, and the program ends by its own exit.
// Other copies play programs with the client's session files (its instance marker and hand-off socket)
// whose exit finds the teardown slow: one whose teardown waits out every bound it is designed to wait
// (the camera helpers ignore "quit", the detach hangs, the engine's leave is never confirmed) ends
// normally, and one whose engine never returns from its teardown, or returns only past the limit the exit
// has (its camera helpers' 5.5 s, the leave's 5 s and 5 s beyond), still ends, in a bounded time, with its
// own status and a line on standard error that says why. Each leaves its session folder as a normal exit
// does. A later start meanwhile waits for the exit to end, which announces itself as its stops begin.

#include "build_tree_rtc_bridge.h"
#include "helper_sandbox.h"
#include "media_exit.h"
#include "media_service.h"
#include "rtc_sdk/standin_control.h"
#include "rtc_worker.h"
#include "scripted_rtc_bridge.h"
#include "startup/instance_exit.h"
#include "startup/promotion_server.h"
#include "support/test_environment.h"
#include "system_camera.h"
#include "zolte/platform/instance_marker.h"
#include "zolte/platform/tick.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QJsonArray>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace standin = zolte::rtc_standin;

namespace {

constexpr std::string_view kProgramRole = "--preview-then-exit";
constexpr std::string_view kSessionFilesRole = "--session-files-then-return";
constexpr std::string_view kBoundedProgramRole = "--bounded-then-exit";
constexpr std::string_view kStuckProgramRole = "--stuck-then-exit";
constexpr std::string_view kOverrunProgramRole = "--overrun-then-exit";
// What the exit of one media service is given: its camera helpers' 5.5 s, the engine's leave's 5 s, and
// 5 s beyond them for what no design bounds.
constexpr std::chrono::milliseconds kExitLimit{15500};
// How the program ends when it cannot show what the test is for, and when an engine outlived its exit.
enum Ending { kEnded = 0, kNoDisplay = 3, kNoPreview = 4, kEngineLeft = 5, kNoSessionFiles = 6 };
const char* const kInstanceMarker = "Local\\ZolteDesktopQuenloInstance";

void lastExitHandler() {
    if (standin::engineCount() != 0) {
        std::fputs("an engine still runs while the libraries' finalizers run\n", stderr);
        std::_Exit(kEngineLeft);
    }
}

bool waitFor(const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(30000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// A window on the display, the media service previewing the first camera into it, and exit() once the
// engine has drawn into it.
int previewThenExit(int argc, char** argv) {
    std::atexit(lastExitHandler);
    QCoreApplication application(argc, argv);
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x))
        return kNoDisplay;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const xcb_window_t window = xcb_generate_id(x);
    xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 320, 240, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(x, window);
    xcb_flush(x);

    HelperSandbox sandbox;
    MediaService service(MediaServiceSetup{buildTreeRtcBridge(), [] { return false; }, sandbox.host()});
    QSignalSpy ready(&service, &MediaService::ready);
    QSignalSpy snapshots(&service, &MediaService::snapshot);
    service.initialize(window, 0);
    if (!waitFor([&] { return !snapshots.isEmpty(); }) || !ready.first().first().toBool())
        return kNoPreview;
    const QString camera = snapshots.first().at(1).toJsonArray().first().toObject().value("id").toString();
    service.configurePreview(camera, true, false, 0);
    if (!waitFor([&] { return standin::viewDraws(window) > 0; }))
        return kNoPreview;
    std::exit(kEnded); // as the X11 plugin does: no return from main, the service is never destroyed
}

// The files the client makes in its session folder ($XDG_RUNTIME_DIR, here also $ZOLTE_IPC_DIR): its
// instance marker and its hand-off socket, made as the client makes them, before its engine starts.
struct SessionFiles {
    SessionFiles()
        : marker(kInstanceMarker)
        , server([](const QString&) {}) {
        server.listen(startup::promotionServerName(QDir::tempPath()));
    }
    // Whether both files are where the session folder keeps them.
    [[nodiscard]] static bool present() {
        const QDir folder(qEnvironmentVariable("XDG_RUNTIME_DIR"));
        return !folder.entryList({QStringLiteral("ZoltePromotion-*")}, QDir::System).isEmpty() &&
               !QDir(folder.filePath(QStringLiteral("zolte-u%1").arg(::geteuid())))
                    .entryList({QStringLiteral("mutex-*")}, QDir::Files)
                    .isEmpty();
    }

    zolte::platform::InstanceMarker marker;
    startup::PromotionLinkServer server;
};

// The session files, ended as main returns: the folder as a normal exit leaves it.
int sessionFilesThenReturn(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const SessionFiles files;
    return SessionFiles::present() ? kEnded : kNoSessionFiles;
}

// What the exit of the program with the slow teardown finds, for its last handler to tell.
ScriptedRtcBridge* boundedBridge = nullptr;
std::string boundedLogs; // the helpers' logs

// The lines a helper recorded, joined by commas; read without Qt, whose finalizers ran.
std::string recordedBy(const char* helper) {
    std::ifstream log(boundedLogs + "/" + helper + ".log");
    std::string lines, line;
    while (std::getline(log, line))
        lines += (lines.empty() ? "" : ",") + line;
    return lines;
}

// Says on standard output how the teardown went, once every other exit handler ran: the leave waited
// out its time-out, the camera server was killed after "quit" and so was the detach.
void tellTheTeardown() {
    const std::string stops =
        boundedBridge->callsOf(QStringLiteral("stop")).join(QLatin1Char(',')).toStdString();
    std::printf("teardown: %s; camera server: %s; tool: %s\n", stops.c_str(),
                recordedBy("ZolteUvcPoc").c_str(), recordedBy("usbip").c_str());
    std::fflush(stdout);
}

// The engine and the camera helpers of a slow exit: the helpers ignore "quit" and the detach hangs, so
// each of their stops waits out its bound; the service runs until exit() ends the program.
struct SlowExit {
    SlowExit()
        : bridge(new ScriptedRtcBridge)
        , sandbox(new HelperSandbox) {
        qputenv("ZOLTE_TEST_IGNORE_QUIT", "ZolteUvcPoc");
        qputenv("ZOLTE_TEST_USBIP_DETACH_HANG", "1");
    }
    // Starts the engine and the camera helpers; false when they did not come up.
    bool start() {
        service = new MediaService(MediaServiceSetup{std::shared_ptr<RtcBridge>(bridge, [](RtcBridge*) {}),
                                                     [] { return false; }, sandbox->host()});
        QSignalSpy ready(service, &MediaService::ready);
        service->initialize(0, 0);
        if (!waitFor([&] { return !ready.isEmpty(); }) || !ready.first().first().toBool())
            return false;
        service->systemCamera().setEnabled(true);
        return waitFor([&] { return service->systemCamera().usbipPort() != 0; });
    }

    ScriptedRtcBridge* bridge;       // kept for the exit handlers
    HelperSandbox* sandbox;          // kept for the exit handler, which reads its logs
    MediaService* service = nullptr; // never destroyed: the program ends by exit()
};

// An engine and the camera helpers running, the program the first instance (its exit announced to later
// starts), then exit() while each stop waits out its bound: the helpers ignore "quit", the detach hangs,
// the engine never confirms its leave.
int boundedThenExit(int argc, char** argv) {
    std::atexit(tellTheTeardown);
    QCoreApplication application(argc, argv);
    SessionFiles files;
    startup::instance_exit::hold();
    SlowExit slow;
    boundedBridge = slow.bridge;
    boundedBridge->setLeaveNeverConfirmed(true);
    boundedLogs = qEnvironmentVariable("ZOLTE_TEST_HELPER_LOG").toStdString();
    if (!slow.start())
        return kNoPreview;
    if (!SessionFiles::present())
        return kNoSessionFiles;
    std::puts("going"); // the test may look for its exit from now on
    std::fflush(stdout);
    std::exit(kEnded);
}

// When the exit's stops began (tick milliseconds), as the exit tells.
std::atomic<std::uint64_t> stopsBegan{0};

void noteTheStopsBegin(std::chrono::milliseconds) {
    stopsBegan.store(zolte::platform::monotonicMilliseconds());
}

// As the bounded exit, but the engine's leave returns only 3 s past the limit the exit has: past every
// designed wait and the margin beyond them.
int overrunThenExit(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    SessionFiles files;
    SlowExit slow;
    if (!slow.start())
        return kNoPreview;
    if (!SessionFiles::present())
        return kNoSessionFiles;
    media_exit::onStopsBegin(noteTheStopsBegin);
    slow.bridge->hold("stop");
    std::thread([bridge = slow.bridge] {
        while (!bridge->isHeld())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (const std::uint64_t began = stopsBegan.load(); began != 0)
            while (zolte::platform::monotonicMilliseconds() < began + kExitLimit.count() + 3000)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        bridge->release();
    }).detach();
    std::exit(kEnded);
}

// An engine running, then exit() while the engine's leave would never return.
int stuckThenExit(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    SessionFiles files;
    const auto bridge = std::make_shared<ScriptedRtcBridge>();
    HelperSandbox sandbox;
    MediaService service(MediaServiceSetup{bridge, [] { return false; }, sandbox.host()});
    QSignalSpy ready(&service, &MediaService::ready);
    service.initialize(0, 0);
    if (!waitFor([&] { return !ready.isEmpty(); }) || !ready.first().first().toBool())
        return kNoPreview;
    if (!SessionFiles::present())
        return kNoSessionFiles;
    bridge->hold("stop");
    std::exit(kEnded);
}

} // namespace

class MediaExitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void engineStopsBeforeTheFinalizers();
    void aSlowTeardownEndsAsItShould_data();
    void aSlowTeardownEndsAsItShould();
    void aLaterStartWaitsForTheExit();

private:
    // Starts a copy of this program in `role` as the user of the session folder.
    void start(QProcess& program, std::string_view role);
    // Runs a copy of this program in `role` as the user of the session folder; its exit code, or -1 when
    // it did not end normally in time.
    int run(std::string_view role, QString* said = nullptr, QString* told = nullptr);

    QTemporaryDir m_scratch; // the copies' temporary folder
    // Short, as a system's session folder is, so the hand-off socket's path fits in it.
    QTemporaryDir m_session{QStringLiteral("/tmp/zolte-exit-XXXXXX")};
    QStringList m_leftByANormalExit;
};

void MediaExitTest::start(QProcess& program, std::string_view role) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_session.path());
    environment.insert(QStringLiteral("ZOLTE_IPC_DIR"), m_session.path());
    environment.insert(QStringLiteral("TMPDIR"), m_scratch.path());
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(role)});
}

int MediaExitTest::run(std::string_view role, QString* said, QString* told) {
    QProcess program;
    start(program, role);
    const bool ended = program.waitForFinished(90000); // far above every bound: no timing is asserted
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    if (said)
        *said = QString::fromLocal8Bit(program.readAllStandardError());
    if (told)
        *told = QString::fromLocal8Bit(program.readAllStandardOutput());
    return ended && program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
}

// What a normal exit leaves in the session folder: the files went with their owners.
void MediaExitTest::initTestCase() {
    QVERIFY(m_scratch.isValid() && m_session.isValid());
    QCOMPARE(run(kSessionFilesRole), int(kEnded));
    m_leftByANormalExit = entriesUnder(m_session.path());
    QVERIFY2(m_leftByANormalExit.filter(QStringLiteral("ZoltePromotion-")).isEmpty() &&
                 m_leftByANormalExit.filter(QStringLiteral("mutex-")).isEmpty(),
             qPrintable(m_leftByANormalExit.join(' ')));
}

void MediaExitTest::engineStopsBeforeTheFinalizers() {
    QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "the test runs on a private display");
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    program.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kProgramRole)});
    QVERIFY(program.waitForFinished(90000));
    const QByteArray said = program.readAllStandardError();
    QVERIFY2(program.exitStatus() == QProcess::NormalExit, "the program ended by a signal");
    QVERIFY2(
        program.exitCode() == kEnded,
        qPrintable(
            QStringLiteral("exit code %1: %2").arg(program.exitCode()).arg(QString::fromLocal8Bit(said))));
}

void MediaExitTest::aSlowTeardownEndsAsItShould_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("stuck"); // whether standard error says the engine did not stop
    QTest::newRow("every stop waits out its bound")
        << QString::fromLatin1(kBoundedProgramRole) << int(kEnded) << false;
    QTest::newRow("the engine never stops")
        << QString::fromLatin1(kStuckProgramRole) << media_exit::kStuckExitCode << true;
    QTest::newRow("the engine stops 3 s past the limit")
        << QString::fromLatin1(kOverrunProgramRole) << media_exit::kStuckExitCode << true;
}

void MediaExitTest::aSlowTeardownEndsAsItShould() {
    QFETCH(QString, role);
    QFETCH(int, code);
    QFETCH(bool, stuck);
    QString said, told;
    const int ended = run(role.toStdString(), &said, &told);
    QVERIFY2(ended == code, qPrintable(QStringLiteral("exit code %1: %2").arg(ended).arg(said)));
    const QString stuckLine = QStringLiteral("media: the engine did not stop within %1 s of the exit")
                                  .arg(std::chrono::duration<double>(kExitLimit).count(), 0, 'f', 1);
    QVERIFY2(said.contains(stuckLine) == stuck, qPrintable(said));
    if (role == QLatin1String(kBoundedProgramRole)) {
        // The teardown waited out each bound: the leave for its whole time-out, the server and the
        // detach until they were killed (neither recorded its own end).
        QVERIFY2(told.contains(QStringLiteral("teardown: stop 1 %1;").arg(RtcWorker::kLeaveTimeoutMs)),
                 qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral(",in quit;")) && !told.contains(QStringLiteral("exit")),
                 qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("args detach")), qPrintable(told));
    }
    const QStringList left = entriesUnder(m_session.path());
    QVERIFY2(left == m_leftByANormalExit,
             qPrintable(QStringLiteral("left: %1; a normal exit left: %2")
                            .arg(left.join(' '), m_leftByANormalExit.join(' '))));
}

// A start while the program exits slowly finds it exiting, once its stops have begun, and waits until it
// has ended: the exit announced itself, with its limit.
void MediaExitTest::aLaterStartWaitsForTheExit() {
    QProcess program;
    // This process's named objects are the program's.
    const QByteArray ownFolder = qgetenv("ZOLTE_IPC_DIR");
    qputenv("ZOLTE_IPC_DIR", QFile::encodeName(m_session.path()));
    const auto restore = qScopeGuard([&] {
        qputenv("ZOLTE_IPC_DIR", ownFolder);
        program.kill();
        program.waitForFinished();
    });
    start(program, kBoundedProgramRole);
    QVERIFY(program.waitForReadyRead(90000));
    QTRY_VERIFY_WITH_TIMEOUT(program.canReadLine(), 90000);
    QCOMPARE(program.readLine(), QByteArray("going\n"));

    // Until its stops begin, the program is a running instance; from then on it is waited for.
    std::optional<startup::instance_exit::Outcome> outcome;
    while (!outcome && program.state() == QProcess::Running) {
        auto marker = std::make_unique<zolte::platform::InstanceMarker>(kInstanceMarker);
        QVERIFY2(marker->alreadyExisted(), "the program let go of its marker without its exit being told");
        const auto found = startup::instance_exit::waitForExit(marker, kInstanceMarker);
        if (found != startup::instance_exit::Outcome::Running)
            outcome = found;
        else
            QTest::qWait(20);
    }
    QVERIFY2(outcome == startup::instance_exit::Outcome::Gone, "the program's exit was not waited for");
    QVERIFY(program.waitForFinished(90000));
    QCOMPARE(program.exitCode(), int(kEnded));
}

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == kProgramRole)
        return previewThenExit(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == kSessionFilesRole)
        return sessionFilesThenReturn(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == kBoundedProgramRole)
        return boundedThenExit(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == kStuckProgramRole)
        return stuckThenExit(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == kOverrunProgramRole)
        return overrunThenExit(argc, argv);
    QCoreApplication application(argc, argv);
    MediaExitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "media_exit_test.moc"
