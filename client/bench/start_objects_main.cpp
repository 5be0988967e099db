// Counts the QObjects the client creates from the start of main() to its first drawn frame, and of those
// how many loading the root window made; with the milliseconds spent before and after that load began. Runs
// the client's own start-up (run it on an X display, with a fresh HOME as the start-up benchmark does);
// prints one line and ends after the first frame.
#include "startup/client_startup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

// Qt's hook table (exported by QtCore for tools that watch objects): slot 3 is called for every QObject
// made, with the object.
extern "C" Q_DECL_IMPORT quintptr qtHookData[];

namespace {

constexpr int kAddQObjectHook = 3;
constexpr int kFrameLimitMs = 30000;

quint64 g_created = 0;

void countObject(QObject*) {
    ++g_created;
}

} // namespace

int main(int argc, char* argv[]) {
    qtHookData[kAddQObjectHook] = reinterpret_cast<quintptr>(&countObject);
    QElapsedTimer clock;
    clock.start();
    quint64 beforeWindow = 0;
    qint64 beforeWindowMs = 0;
    startup::ClientStartupSetup setup;
    setup.built = [&](const startup::ClientObjects& objects) {
        beforeWindow = g_created;
        beforeWindowMs = clock.elapsed();
        QObject::connect(
            objects.engine, &QQmlApplicationEngine::objectCreated, objects.engine, [&](QObject* root) {
                auto* window = qobject_cast<QQuickWindow*>(root);
                if (!window)
                    return;
                QObject::connect(
                    window, &QQuickWindow::frameSwapped, window,
                    [&] {
                        const quint64 total = g_created;
                        const qint64 totalMs = clock.elapsed();
                        std::printf("objects created to the first frame: %llu (loading the window: %llu); "
                                    "main() to the first frame %lld ms, of which from the window's load on "
                                    "%lld ms\n",
                                    static_cast<unsigned long long>(total),
                                    static_cast<unsigned long long>(total - beforeWindow),
                                    static_cast<long long>(totalMs),
                                    static_cast<long long>(totalMs - beforeWindowMs));
                        std::fflush(stdout);
                        QCoreApplication::exit(0);
                    },
                    Qt::SingleShotConnection);
            });
        QTimer::singleShot(kFrameLimitMs, [] { QCoreApplication::exit(3); });
    };
    return startup::runZolteClient(argc, argv, setup);
}
