/*
 * Turns server callbacks into short text records that a test can count or wait for. Each callback
 * builds one string and passes it to a common append step, which stores it under the mutex and
 * then wakes the waiters. Waiting and counting compare whole strings under that same mutex, so a
 * test must spell an event exactly as it is built here, for example "attached 1-1".
 */
#pragma once

// A ServerObserver that records events as text and lets a test wait for one, instead of sleeping.

#include "far_bound.h"
#include "usbferry/server_types.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace usbferry_test {

class EventLog : public usbferry::ServerObserver {
public:
    void on_session_started(std::uint64_t id, const std::string&) override {
        add("started " + std::to_string(id));
    }
    void on_session_ended(std::uint64_t id) override { add("ended " + std::to_string(id)); }
    void on_device_added(const std::string& busid) override { add("added " + busid); }
    void on_device_attached(const std::string& busid) override { add("attached " + busid); }
    void on_device_released(const std::string& busid, usbferry::DeviceReleaseReason reason) override {
        // The reason is written as its enumerator's number, so a test waits for that number and
        // not for a name.
        add("released " + busid + " " + std::to_string(static_cast<int>(reason)));
    }

    // Waits until `event` has been seen `times` times in all.
    bool wait_for(const std::string& event, std::size_t times = 1,
                  std::chrono::milliseconds timeout = kFarBound) {
        std::unique_lock lock(mutex);
        // The condition is tested before sleeping, so events recorded earlier count too; false
        // means the time ran out first.
        return cv.wait_for(lock, timeout, [&] { return count_locked(event) >= times; });
    }
    std::size_t count(const std::string& event) {
        std::lock_guard lock(mutex);
        return count_locked(event);
    }
    std::vector<std::string> events() {
        std::lock_guard lock(mutex);
        // A copy, so the caller can walk it after the lock is gone while callbacks go on adding.
        return seen;
    }

private:
    void add(std::string event) {
        {
            std::lock_guard lock(mutex);
            seen.push_back(std::move(event));
        }
        cv.notify_all();
    }
    std::size_t count_locked(const std::string& event) const {
        return static_cast<std::size_t>(std::count(seen.begin(), seen.end(), event));
    }

    std::mutex mutex;
    std::condition_variable cv;
    std::vector<std::string> seen;
};

} // namespace usbferry_test
