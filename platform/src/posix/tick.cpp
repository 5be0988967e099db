/*
 * Reads CLOCK_MONOTONIC in whole milliseconds, rounding down: 2 s and 1,999,999 ns give 2001.
 */
#include "zolte/platform/tick.h"

#include <ctime>

namespace zolte::platform {

std::uint64_t monotonicMilliseconds() noexcept {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
           static_cast<std::uint64_t>(ts.tv_nsec) / 1'000'000u;
}

} // namespace zolte::platform
