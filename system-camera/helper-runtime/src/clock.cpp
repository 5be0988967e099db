/*
 * Waits for deadlines and decides when a helper loop ends.
 */
#include "zolte/helper/clock.h"

#include "zolte/helper/flags.h"
#include "zolte/helper/process.h"

namespace zolte::helper {

void sleepUntil(std::uint64_t deadline) noexcept {
    for (;;) {
        const std::uint64_t now = steadyNanoseconds();
        if (now >= deadline)
            return;
        // The clock is read again after each sleep, because one sleep is capped at a day and may
        // fall short of the deadline.
        sleepMilliseconds(sleepMillisecondsFor(deadline - now));
    }
}

bool LoopLimits::reached() const {
    if (flags->quit())
        return true;
    if (parent && parent->parentGone())
        return true;
    return lifetimeSeconds != 0 && tickMilliseconds() >= startTick + std::uint64_t{lifetimeSeconds} * 1000;
}

} // namespace zolte::helper
