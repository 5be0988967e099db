#pragma once

#include <QDate>
#include <QDateTime>
#include <QtGlobal>
#include <limits>
#include <memory>

// Every time rule of the controller reads this clock, so tests can move time by hand. Three readings:
// the monotonic clock the RTC bridge stamps its snapshots with, the UTC date-time and the local date.
class ControllerClock {
public:
    virtual ~ControllerClock() = default;

    [[nodiscard]] virtual qint64 monotonicMicroseconds() const = 0;
    [[nodiscard]] virtual QDateTime utcNow() const = 0;
    [[nodiscard]] virtual QDate today() const = 0;

    [[nodiscard]] qint64 monotonicMilliseconds() const { return monotonicMicroseconds() / 1000; }
    [[nodiscard]] qint64 epochMilliseconds() const { return utcNow().toMSecsSinceEpoch(); }

    // The machine's clocks.
    [[nodiscard]] static std::shared_ptr<ControllerClock> system();
};

// An elapsed-time measurement on a ControllerClock, in the manner of QElapsedTimer: invalid until started.
class Stopwatch {
public:
    explicit Stopwatch(const ControllerClock* clock)
        : m_clock(clock) {}

    void start() { m_startMs = m_clock->monotonicMilliseconds(); }
    void restart() { start(); }
    void invalidate() { m_startMs = kInvalid; }
    [[nodiscard]] bool isValid() const { return m_startMs != kInvalid; }
    // Milliseconds since the start; 0 while invalid.
    [[nodiscard]] qint64 elapsedMs() const {
        return isValid() ? m_clock->monotonicMilliseconds() - m_startMs : 0;
    }
    [[nodiscard]] bool hasExpired(qint64 ms) const { return isValid() && elapsedMs() >= ms; }

private:
    static constexpr qint64 kInvalid = std::numeric_limits<qint64>::min();
    const ControllerClock* m_clock;
    qint64 m_startMs = kInvalid;
};

// A point on the monotonic clock, in the manner of QDeadlineTimer: "never" until set.
class ClockDeadline {
public:
    explicit ClockDeadline(const ControllerClock* clock)
        : m_clock(clock) {}

    void setRemaining(qint64 ms) { m_deadlineMs = m_clock->monotonicMilliseconds() + ms; }
    // The same deadline moved by `ms` (used to derive one deadline from another).
    void setLater(const ClockDeadline& other, qint64 ms) {
        m_deadlineMs = other.isForever() ? kForever : other.m_deadlineMs + ms;
    }
    void setForever() { m_deadlineMs = kForever; }
    [[nodiscard]] bool isForever() const { return m_deadlineMs == kForever; }
    [[nodiscard]] bool hasExpired() const {
        return !isForever() && m_clock->monotonicMilliseconds() >= m_deadlineMs;
    }
    // Milliseconds left, 0 once expired, -1 for never.
    [[nodiscard]] qint64 remainingMs() const {
        return isForever() ? -1 : qMax<qint64>(0, m_deadlineMs - m_clock->monotonicMilliseconds());
    }

private:
    static constexpr qint64 kForever = std::numeric_limits<qint64>::max();
    const ControllerClock* m_clock;
    qint64 m_deadlineMs = kForever;
};
