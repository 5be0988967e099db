#pragma once

// Time for the helpers' loops: a steady nanosecond clock and sleeping to a deadline, plus the millisecond
// tick (GetTickCount64's time base) for lifetimes and frame ticks.

#include <cstdint>

namespace zolte::helper {

class HelperFlags;
class ParentWatch;

inline constexpr std::uint64_t kMaxSleepMilliseconds = 86'400'000;

// Counter ticks to nanoseconds as whole seconds plus the remainder, so no counter value overflows.
[[nodiscard]] constexpr std::uint64_t counterToNanoseconds(std::uint64_t counter,
                                                           std::uint64_t frequency) noexcept {
    const std::uint64_t seconds = counter / frequency;
    const std::uint64_t rest = counter % frequency;
    return seconds * 1'000'000'000ull + rest * 1'000'000'000ull / frequency;
}

// Whole milliseconds to sleep for `remaining` nanoseconds: a started millisecond counts in full, and
// one sleep lasts at most a day.
[[nodiscard]] constexpr std::uint64_t sleepMillisecondsFor(std::uint64_t remaining) noexcept {
    const std::uint64_t ms = remaining / 1'000'000 + (remaining % 1'000'000 != 0 ? 1 : 0);
    return ms < kMaxSleepMilliseconds ? ms : kMaxSleepMilliseconds;
}

[[nodiscard]] std::uint64_t steadyNanoseconds() noexcept;
[[nodiscard]] std::uint64_t tickMilliseconds() noexcept;
void sleepMilliseconds(std::uint64_t ms) noexcept;
// Sleeps until the steady clock reaches `deadline` (nanoseconds).
void sleepUntil(std::uint64_t deadline) noexcept;

// The end conditions every helper loop checks at the top of a pass, in this order: the quit word, the
// parent's end, the lifetime.
struct LoopLimits {
    const HelperFlags* flags;
    ParentWatch* parent; // null: no parent watched
    std::uint32_t lifetimeSeconds;
    std::uint64_t startTick;

    [[nodiscard]] bool reached() const;
};

} // namespace zolte::helper
