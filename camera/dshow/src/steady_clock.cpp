/*
 * Reads the performance counter as nanoseconds and sleeps toward a deadline on that same scale.
 */
#include "src/steady_clock.h"

#include <windows.h>

#include "pixels/stream_clock.h"

namespace zolte::dshow {

std::int64_t SteadyNowNs() {
    LARGE_INTEGER frequency, counter;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&counter);
    return CounterToNanoseconds(counter.QuadPart, frequency.QuadPart);
}

void SleepUntilNs(std::int64_t deadlineNs) {
    // One Sleep may end early, so the remaining time is recomputed after it.
    for (;;) {
        const std::uint32_t ms = SleepMillisecondsUntil(SteadyNowNs(), deadlineNs);
        if (ms == 0)
            return;
        ::Sleep(ms);
    }
}

} // namespace zolte::dshow
