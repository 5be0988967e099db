#pragma once

// A thread that calls one function when a deadline passes on the steady clock: how URBs held by a
// camera's handler are answered at their time when nothing else arrives to do it.

#include "usbferry/uvc/pacing_clock.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace usbferry::uvc {

class ReleaseTimer final : public PacingClock::Alarm {
public:
    using Clock = std::chrono::steady_clock;

    // `due` runs on the timer's thread, without the timer's lock held.
    explicit ReleaseTimer(std::function<void()> due);
    ~ReleaseTimer() override;
    ReleaseTimer(const ReleaseTimer&) = delete;
    ReleaseTimer& operator=(const ReleaseTimer&) = delete;

    // Throws std::system_error when the thread cannot be created.
    void start() override;
    // Joins the thread; never call it from `due`.
    void stop() override;
    // Replaces the pending deadline, if any.
    void arm(Clock::time_point deadline) override;

private:
    void run();

    std::function<void()> due;
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<Clock::time_point> deadline;
    bool running = false;
    std::thread thread;
};

} // namespace usbferry::uvc
