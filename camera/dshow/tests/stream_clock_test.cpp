#include "pixels/stream_clock.h"

#include <gtest/gtest.h>

namespace zolte::dshow {
namespace {

constexpr std::int64_t kPeriodNs = 333333 * 100;

TEST(StreamClockTest, SamplesOnTimeAdvanceOneIntervalEach) {
    StreamClock clock;
    const std::int64_t base = 5'000'000'000;
    clock.Start(base);
    EXPECT_EQ(clock.NextDeadline(), base);
    std::int64_t previousEnd = 0;
    for (int i = 0; i < 5; ++i) {
        const std::int64_t now = clock.NextDeadline(); // the wait ended exactly at the deadline
        clock.Advance(now, kPeriodNs);
        const auto s = clock.StampSample(now, 333333);
        EXPECT_EQ(s.start, std::int64_t(i) * 333333);
        EXPECT_EQ(s.end, s.start + 333333);
        EXPECT_EQ(s.start, previousEnd);
        EXPECT_EQ(s.discontinuity, i == 0);
        EXPECT_EQ(s.mediaStart, i);
        EXPECT_EQ(s.mediaEnd, i + 1);
        previousEnd = s.end;
    }
}

TEST(StreamClockTest, LateHostNeverGetsOverlappingOrCatchUpSamples) {
    StreamClock clock;
    clock.Start(0);
    clock.Advance(0, kPeriodNs);
    const auto first = clock.StampSample(0, 333333);
    // The host comes back 200 ms late: the next deadline is one period after now, not in the past.
    const std::int64_t late = 200'000'000;
    clock.Advance(late, kPeriodNs);
    EXPECT_EQ(clock.NextDeadline(), late + kPeriodNs);
    const auto second = clock.StampSample(late, 333333);
    EXPECT_EQ(second.start, late / 100) << "times follow the clock when late";
    EXPECT_GE(second.start, first.end);
    // A sample stamped early (clock jitter) starts at the previous end.
    const auto third = clock.StampSample(late + 1000, 333333);
    EXPECT_EQ(third.start, second.end);
}

TEST(StreamClockTest, RestartResetsTimesAndCount) {
    StreamClock clock;
    clock.Start(0);
    (void)clock.StampSample(kPeriodNs * 10, 333333);
    clock.Start(kPeriodNs * 20);
    const auto s = clock.StampSample(kPeriodNs * 20, 333333);
    EXPECT_EQ(s.start, 0);
    EXPECT_TRUE(s.discontinuity);
    EXPECT_EQ(s.mediaStart, 0);
}

TEST(SteadyClockMathTest, CounterConversionAndSleepRounding) {
    EXPECT_EQ(CounterToNanoseconds(10'000'000, 10'000'000), 1'000'000'000);
    EXPECT_EQ(CounterToNanoseconds(15, 10'000'000), 1500);
    // A counter near its maximum does not overflow: whole seconds first.
    const std::int64_t big = INT64_MAX / 1000;
    EXPECT_EQ(CounterToNanoseconds(big, 1'000'000'000), big);
    EXPECT_EQ(SleepMillisecondsUntil(10, 10), 0u);
    EXPECT_EQ(SleepMillisecondsUntil(11, 10), 0u);
    EXPECT_EQ(SleepMillisecondsUntil(0, 1), 1u) << "a started millisecond counts";
    EXPECT_EQ(SleepMillisecondsUntil(0, 1'000'001), 2u);
    EXPECT_EQ(SleepMillisecondsUntil(0, 1'000'000), 1u);
    EXPECT_EQ(SleepMillisecondsUntil(0, INT64_MAX), 86'400'000u);
}

} // namespace
} // namespace zolte::dshow
