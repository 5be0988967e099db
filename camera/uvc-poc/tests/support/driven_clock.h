#pragma once

// A pacing clock that stands still until the test moves it on: its alarms go off, on the test's own
// thread, as it passes their time, so a paced camera is tested against exact times on any machine.

#include "usbferry/uvc/pacing_clock.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <vector>

namespace usbferry_test {

class DrivenClock final : public usbferry::PacingClock {
public:
    DrivenClock() = default;
    DrivenClock(const DrivenClock&) = delete;
    DrivenClock& operator=(const DrivenClock&) = delete;

    [[nodiscard]] time_point now() const override {
        std::lock_guard lock(mutex);
        return current;
    }
    [[nodiscard]] std::unique_ptr<Alarm> alarm(std::function<void()> due) override {
        return std::make_unique<DrivenAlarm>(*this, std::move(due));
    }

    // Moves the time on by `step`, setting off the alarms whose time comes on the way, in their order.
    void advance(std::chrono::nanoseconds step) {
        std::unique_lock lock(mutex);
        const time_point until = current + step;
        for (;;) {
            DrivenAlarm* next = first_due(until);
            if (next == nullptr)
                break;
            current = std::max(current, *next->deadline);
            next->deadline.reset();
            lock.unlock();
            next->due(); // it may arm an alarm again
            lock.lock();
        }
        current = until;
    }
    // Moves the time on to the next alarm's time; false when none is armed.
    bool advance_to_next_alarm() {
        std::optional<time_point> next;
        {
            std::lock_guard lock(mutex);
            for (const DrivenAlarm* alarm : alarms)
                if (alarm->running && alarm->deadline && (!next || *alarm->deadline < *next))
                    next = alarm->deadline;
        }
        if (!next)
            return false;
        advance(std::max(*next - now(), std::chrono::nanoseconds{0}));
        return true;
    }

private:
    struct DrivenAlarm final : Alarm {
        DrivenAlarm(DrivenClock& owner, std::function<void()> call)
            : clock(owner)
            , due(std::move(call)) {
            std::lock_guard lock(clock.mutex);
            clock.alarms.push_back(this);
        }
        ~DrivenAlarm() override {
            std::lock_guard lock(clock.mutex);
            std::erase(clock.alarms, this);
        }
        void start() override {
            std::lock_guard lock(clock.mutex);
            running = true;
            deadline.reset();
        }
        void stop() override {
            std::lock_guard lock(clock.mutex);
            running = false;
            deadline.reset();
        }
        void arm(time_point when) override {
            std::lock_guard lock(clock.mutex);
            deadline = when;
        }

        DrivenClock& clock;
        std::function<void()> due;
        bool running = false;
        std::optional<time_point> deadline;
    };

    // With the lock: the running alarm due first by `until`, if any.
    DrivenAlarm* first_due(time_point until) const {
        DrivenAlarm* first = nullptr;
        for (DrivenAlarm* alarm : alarms)
            if (alarm->running && alarm->deadline && *alarm->deadline <= until &&
                (first == nullptr || *alarm->deadline < *first->deadline))
                first = alarm;
        return first;
    }

    mutable std::mutex mutex;
    // Any time will do for a start, as long as it is not the clock's epoch, which the camera takes as
    // "no frame yet".
    time_point current = time_point{} + std::chrono::hours(1);
    std::vector<DrivenAlarm*> alarms;
};

} // namespace usbferry_test
