#pragma once

#include <cstdint>

namespace zolte::platform {

// Milliseconds since boot, never going back: GetTickCount64 on Windows, CLOCK_MONOTONIC elsewhere.
// Frame ticks in the shared region and the frame files use this time base across processes.
[[nodiscard]] std::uint64_t monotonicMilliseconds() noexcept;

} // namespace zolte::platform
