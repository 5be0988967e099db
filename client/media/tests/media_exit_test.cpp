// A program that ends by exit() while its camera preview draws into an X window, as Qt's X11 plugin ends
// the client when its display goes away: the media service stops its engine before the libraries'
// finalizers run, so no media thread is left to use what they free. A copy of this test plays that
// program under the test's private display; the last of its exit handlers (registered before anything
// else, so it runs after every other) finds no engine running, and the program ends by its own exit.
// Another copy plays a program whose engine never returns from its teardown: its exit still ends, in a
// bounded time, with its own status and a line on standard error that says why.

#include "build_tree_rtc_bridge.h"
#include "helper_sandbox.h"
#include "media_exit.h"
#include "media_service.h"
#include "rtc_sdk/standin_control.h"
#include "scripted_rtc_bridge.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <xcb/xcb.h>

namespace standin = zolte::rtc_standin;

namespace {

constexpr std::string_view kProgramRole = "--preview-then-exit";
constexpr std::string_view kStuckProgramRole = "--stuck-then-exit";
// How the program ends when it cannot show what the test is for, and when an engine outlived its exit.
enum Ending { kEnded = 0, kNoDisplay = 3, kNoPreview = 4, kEngineLeft = 5 };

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

// An engine running, then exit() while the engine's leave would never return.
int stuckThenExit(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const auto bridge = std::make_shared<ScriptedRtcBridge>();
    HelperSandbox sandbox;
    MediaService service(MediaServiceSetup{bridge, [] { return false; }, sandbox.host()});
    QSignalSpy ready(&service, &MediaService::ready);
    service.initialize(0, 0);
    if (!waitFor([&] { return !ready.isEmpty(); }) || !ready.first().first().toBool())
        return kNoPreview;
    bridge->hold("stop");
    std::exit(kEnded);
}

} // namespace

class MediaExitTest : public QObject {
    Q_OBJECT

private slots:
    void engineStopsBeforeTheFinalizers();
    void aStuckEngineDoesNotHangTheExit();
};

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

void MediaExitTest::aStuckEngineDoesNotHangTheExit() {
    QProcess program;
    program.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kStuckProgramRole)});
    const bool ended = program.waitForFinished(90000); // far above the bound: no timing is asserted
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    if (!ended)
        program.kill();
    QVERIFY2(ended, qPrintable(QStringLiteral("the exit hangs: ") + said));
    QVERIFY2(program.exitStatus() == QProcess::NormalExit, "the program ended by a signal");
    QVERIFY2(program.exitCode() == media_exit::kStuckExitCode,
             qPrintable(QStringLiteral("exit code %1: %2").arg(program.exitCode()).arg(said)));
    QVERIFY2(said.contains(QStringLiteral("media: the engine did not stop within 5 s of the exit")),
             qPrintable(said));
}

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == kProgramRole)
        return previewThenExit(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == kStuckProgramRole)
        return stuckThenExit(argc, argv);
    QCoreApplication application(argc, argv);
    MediaExitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "media_exit_test.moc"
