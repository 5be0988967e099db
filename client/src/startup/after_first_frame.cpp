#include "startup/after_first_frame.h"

#include <QQuickWindow>
#include <QTimer>
#include <memory>

namespace startup {
namespace {

constexpr int kLatestMs = 3000;

} // namespace

void runAfterFirstFrame(QQuickWindow& window, std::function<void()> work) {
    auto pending = std::make_shared<std::function<void()>>(std::move(work));
    auto runOnce = [pending] {
        if (auto run = std::exchange(*pending, nullptr))
            run();
    };
    // Queued: the frame is finished and on the screen before the work begins.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, runOnce,
                     static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    QTimer::singleShot(kLatestMs, &window, runOnce);
}

} // namespace startup
