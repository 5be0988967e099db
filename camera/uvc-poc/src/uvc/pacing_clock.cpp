/*
 * Implements PacingClock on std::chrono::steady_clock, with each alarm() call creating a separate
 * ReleaseTimer.
 */
#include "usbferry/uvc/pacing_clock.h"

#include "uvc/release_timer.h"

namespace usbferry {

namespace {

class SteadyPacingClock final : public PacingClock {
public:
    [[nodiscard]] time_point now() const override { return std::chrono::steady_clock::now(); }
    [[nodiscard]] std::unique_ptr<Alarm> alarm(std::function<void()> due) override {
        return std::make_unique<uvc::ReleaseTimer>(std::move(due));
    }
};

} // namespace

PacingClock::Alarm::~Alarm() = default;
PacingClock::~PacingClock() = default;

std::shared_ptr<PacingClock> PacingClock::steady() {
    // Created on the first call, with thread-safe initialisation by the language rules, and shared
    // by all callers.
    static const auto clock = std::make_shared<SteadyPacingClock>();
    return clock;
}

} // namespace usbferry
