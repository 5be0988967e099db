/*
 * Checks the time arithmetic that helper loops depend on: counter ticks to nanoseconds,
 * nanoseconds to whole sleep milliseconds, and the end conditions in LoopLimits. The first two
 * tests use fixed numbers, while the other two read the real clocks and so compare against a value
 * taken just before.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <zolte/helper/clock.h>
#include <zolte/helper/flags.h>

namespace zolte::helper {
namespace {

TEST(SteadyClock, CounterConversionNeverOverflows) {
    struct Case {
        std::uint64_t counter;
        std::uint64_t frequency;
        std::uint64_t nanoseconds;
    };
    constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
    // 15'000'001 ticks at 10 MHz are one second plus 5'000'001 ticks of 100 ns, hence
    // 1'500'000'100. Fractions round down, as 1/3 shows.
    const Case cases[] = {
        {0, 10'000'000, 0},
        {1, 10'000'000, 100},
        {10'000'000, 10'000'000, 1'000'000'000},
        {15'000'001, 10'000'000, 1'500'000'100},
        {3, 3, 1'000'000'000},
        {1, 3, 333'333'333},
        // A machine up for a year with a 10 MHz counter: counter x 10^9 alone would overflow.
        {315'360'000'000'000, 10'000'000, 31'536'000'000'000'000},
        {kMax, 1'000'000'000, kMax},
    };
    for (const auto& c : cases)
        EXPECT_EQ(counterToNanoseconds(c.counter, c.frequency), c.nanoseconds)
            << c.counter << "/" << c.frequency;
}

// Rounding up keeps a sleep from ending before its deadline: 33'333'000 ns is 33.333 ms and
// becomes 34. Huge waits are capped.
TEST(SteadyClock, StartedMillisecondsCountInFull) {
    EXPECT_EQ(sleepMillisecondsFor(0), 0u);
    EXPECT_EQ(sleepMillisecondsFor(1), 1u);
    EXPECT_EQ(sleepMillisecondsFor(999'999), 1u);
    EXPECT_EQ(sleepMillisecondsFor(1'000'000), 1u);
    EXPECT_EQ(sleepMillisecondsFor(1'000'001), 2u);
    EXPECT_EQ(sleepMillisecondsFor(33'333'000), 34u);
    EXPECT_EQ(sleepMillisecondsFor(std::numeric_limits<std::uint64_t>::max()), kMaxSleepMilliseconds);
}

TEST(SteadyClock, SleepUntilReachesTheDeadline) {
    const std::uint64_t deadline = steadyNanoseconds() + 20'000'000;
    sleepUntil(deadline);
    EXPECT_GE(steadyNanoseconds(), deadline);
    sleepUntil(deadline - 10'000'000); // already past: returns at once
}

TEST(LoopLimits, EndConditions) {
    HelperFlags flags;
    const std::uint64_t now = tickMilliseconds();
    EXPECT_FALSE((LoopLimits{&flags, nullptr, 0, now}.reached())) << "lifetime 0 is no limit";
    EXPECT_FALSE((LoopLimits{&flags, nullptr, 600, now}.reached()));
    EXPECT_TRUE((LoopLimits{&flags, nullptr, 1, now - 1000}.reached())) << "lifetime over exactly now";
    // Quit stays set once given, so this check has to come last.
    flags.setQuit();
    EXPECT_TRUE((LoopLimits{&flags, nullptr, 0, now}.reached()));
}

} // namespace
} // namespace zolte::helper
