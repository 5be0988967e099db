#pragma once

#include <cstdint>

namespace zolte::dshow {

// Monotonic nanoseconds from the performance counter.
[[nodiscard]] std::int64_t SteadyNowNs();
// Sleeps until the steady clock reaches `deadlineNs`.
void SleepUntilNs(std::int64_t deadlineNs);

} // namespace zolte::dshow
