#pragma once

#include "controller/controller_clock.h"

// A clock that moves only when told: monotonic, UTC and the local date advance together.
class FakeClock final : public ControllerClock {
public:
    // Starts on 2026-03-02 10:00:00 UTC with the monotonic clock at 1000 s.
    FakeClock();

    [[nodiscard]] qint64 monotonicMicroseconds() const override { return m_monotonicUs; }
    [[nodiscard]] QDateTime utcNow() const override { return m_utc; }
    [[nodiscard]] QDate today() const override { return m_utc.date(); }

    void advance(qint64 ms);
    void setUtc(const QDateTime& utc) { m_utc = utc.toUTC(); }

private:
    qint64 m_monotonicUs;
    QDateTime m_utc;
};
