#pragma once

#include <algorithm>
#include <cstdint>

namespace zolte::dshow {

// Pacing and time stamps of the streaming pin, on a steady clock in nanoseconds. Sample times are in
// 100 ns units from the last start of play; they never overlap and follow the clock when delivery is late.
class StreamClock {
public:
    struct Stamp {
        std::int64_t start = 0;
        std::int64_t end = 0;
        std::int64_t mediaStart = 0;
        std::int64_t mediaEnd = 0;
        bool discontinuity = false;
    };

    void Start(std::int64_t nowNs) {
        m_clockBase = m_nextDeadline = nowNs;
        m_lastEnd = 0;
        m_frameCount = 0;
    }
    [[nodiscard]] std::int64_t NextDeadline() const { return m_nextDeadline; }
    // After waiting for the deadline: schedules the next one; a late pin does not catch up.
    void Advance(std::int64_t nowNs, std::int64_t periodNs) {
        m_nextDeadline += periodNs;
        if (m_nextDeadline < nowNs)
            m_nextDeadline = nowNs + periodNs;
    }
    // Times of the sample rendered at `nowNs`, lasting `frameInterval` (100 ns units).
    [[nodiscard]] Stamp StampSample(std::int64_t nowNs, std::int64_t frameInterval) {
        Stamp s;
        s.start = std::max(m_lastEnd, (nowNs - m_clockBase) / 100);
        s.end = s.start + frameInterval;
        m_lastEnd = s.end;
        s.discontinuity = m_frameCount == 0;
        s.mediaStart = m_frameCount;
        s.mediaEnd = m_frameCount + 1;
        ++m_frameCount;
        return s;
    }

private:
    std::int64_t m_clockBase = 0;
    std::int64_t m_nextDeadline = 0;
    std::int64_t m_lastEnd = 0;
    std::int64_t m_frameCount = 0;
};

// Whole seconds x 10^9 plus the remainder scaled, so no counter value overflows.
[[nodiscard]] constexpr std::int64_t CounterToNanoseconds(std::int64_t counter, std::int64_t frequency) {
    return counter / frequency * 1'000'000'000 + counter % frequency * 1'000'000'000 / frequency;
}

// Milliseconds to sleep towards a deadline: a started millisecond counts as a full one, capped at a day.
[[nodiscard]] constexpr std::uint32_t SleepMillisecondsUntil(std::int64_t nowNs, std::int64_t deadlineNs) {
    if (nowNs >= deadlineNs)
        return 0;
    const std::int64_t remaining = deadlineNs - nowNs;
    const std::int64_t ms = remaining / 1'000'000 + (remaining % 1'000'000 != 0 ? 1 : 0);
    return static_cast<std::uint32_t>(ms > 86'400'000 ? 86'400'000 : ms);
}

} // namespace zolte::dshow
