/*
 * Runs one thread that sleeps until the armed deadline, calls `due` once and waits for the next;
 * `mutex` guards `deadline` and `running`.
 */
#include "uvc/release_timer.h"

namespace usbferry::uvc {

ReleaseTimer::ReleaseTimer(std::function<void()> due_function)
    : due(std::move(due_function)) {}

ReleaseTimer::~ReleaseTimer() {
    stop();
}

void ReleaseTimer::start() {
    std::lock_guard lock(mutex);
    if (running)
        return;
    // A deadline armed before start() is discarded.
    deadline.reset();
    thread = std::thread([this] { run(); });
    running = true;
}

void ReleaseTimer::stop() {
    {
        std::lock_guard lock(mutex);
        if (!running)
            return;
        running = false;
        deadline.reset();
    }
    // Wakes the thread so that it sees `running` false; the lock is already released, since run()
    // needs it to exit.
    changed.notify_all();
    thread.join();
}

void ReleaseTimer::arm(Clock::time_point when) {
    {
        std::lock_guard lock(mutex);
        if (deadline == when)
            return;
        deadline = when;
    }
    changed.notify_all();
}

void ReleaseTimer::run() {
    std::unique_lock lock(mutex);
    while (running) {
        if (!deadline) {
            changed.wait(lock);
            continue;
        }
        if (changed.wait_until(lock, *deadline) == std::cv_status::no_timeout)
            continue; // re-armed, disarmed or stopped: look again
        if (!deadline || Clock::now() < *deadline)
            continue;
        // Cleared before the call, so that a deadline armed from inside `due` survives.
        deadline.reset();
        lock.unlock();
        due();
        lock.lock();
    }
}

} // namespace usbferry::uvc
