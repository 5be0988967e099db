/*
 * Holds a fixed start time and moves both clocks by the same step.
 */
#include "support/fake_clock.h"

FakeClock::FakeClock()
    : m_monotonicUs(1000LL * 1000 * 1000)
    , m_utc(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC) {}

void FakeClock::advance(qint64 ms) {
    // Milliseconds become microseconds: advance(61000) adds 61,000,000.
    m_monotonicUs += ms * 1000;
    m_utc = m_utc.addMSecs(ms);
}
