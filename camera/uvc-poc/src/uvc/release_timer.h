#pragma once

// A thread that calls one function when a deadline passes: how URBs held by a handler are answered
// at their time when nothing else arrives to do it.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace usbferry::uvc {

class ReleaseTimer {
public:
    using Clock = std::chrono::steady_clock;

    // `due` runs on the timer's thread, without the timer's lock held.
    explicit ReleaseTimer(std::function<void()> due);
    ~ReleaseTimer();
    ReleaseTimer(const ReleaseTimer&) = delete;
    ReleaseTimer& operator=(const ReleaseTimer&) = delete;

    // Throws std::system_error when the thread cannot be created.
    void start();
    // Joins the thread; never call it from `due`.
    void stop();
    // Replaces the pending deadline, if any.
    void arm(Clock::time_point deadline);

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
