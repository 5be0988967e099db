#pragma once

// The time a streaming interface paces its frames by, and the alarm that answers its held URBs when
// their time comes. A camera runs on the steady clock, each alarm on a thread of its own; a test brings a
// clock that it moves on itself, and whose alarms go off as it passes their time.

#include "usbferry/export.h"

#include <chrono>
#include <functional>
#include <memory>

namespace usbferry {

class USBFERRY_VD_EXPORT PacingClock {
public:
    using time_point = std::chrono::steady_clock::time_point;

    class USBFERRY_VD_EXPORT Alarm {
    public:
        virtual ~Alarm();
        // Throws std::system_error when the alarm cannot run.
        virtual void start() = 0;
        // Once it returns, `due` runs no more until the next start; never call it from `due`.
        virtual void stop() = 0;
        // `due` runs once `deadline` has passed; replaces the pending deadline, if any.
        virtual void arm(time_point deadline) = 0;
    };

    virtual ~PacingClock();
    [[nodiscard]] virtual time_point now() const = 0;
    // An alarm calling `due` without any lock of the alarm's held.
    [[nodiscard]] virtual std::unique_ptr<Alarm> alarm(std::function<void()> due) = 0;

    // The steady clock.
    [[nodiscard]] static std::shared_ptr<PacingClock> steady();
};

} // namespace usbferry
