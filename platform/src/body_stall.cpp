/*
 * Decides whether a transfer has stopped moving by watching the connections that may carry it.
 * mayBeOn enters candidates, observe feeds them new samples, and moved pushes forward the shared
 * m_lastMoved time, against which stalled measures the silence. Once one candidate has taken
 * enough more bytes than the others, narrow drops the rest and connection can name it.
 */
#include "zolte/platform/body_stall.h"

#include <algorithm>

namespace zolte::platform {

BodyStall::BodyStall(std::chrono::milliseconds timeout, std::uint64_t leadBytes, Clock::time_point begun)
    : m_timeout(timeout)
    , m_leadBytes(leadBytes)
    , m_lastMoved(begun) {}

void BodyStall::mayBeOn(ConnectionId connection, const ConnectionSample& sample) {
    if (connection == 0)
        return;
    // insert leaves an entry that is already there alone, so a repeated call does not reset its
    // starting count.
    m_candidates.insert({connection, {sample.taken, sample}});
    m_deliveryTold = true;
}

void BodyStall::moved(Clock::time_point now) {
    if (now <= m_lastMoved)
        return;
    m_longestCameThrough = std::max(m_longestCameThrough, now - m_lastMoved);
    m_lastMoved = now;
}

void BodyStall::observe(const SampleOf& sampleOf, Clock::time_point now) {
    for (auto& [connection, candidate] : m_candidates) {
        const std::optional<ConnectionSample> sample = sampleOf(connection);
        if (!sample)
            continue;
        m_deliveryTold = true;
        if (sample->acked > candidate.last.acked || sample->arrived != candidate.last.arrived)
            moved(now);
        candidate.last = *sample;
    }
    narrow();
}

void BodyStall::narrow() {
    if (m_candidates.size() < 2)
        return;
    const auto takenSince = [](const Candidate& candidate) {
        return candidate.last.taken - std::min(candidate.last.taken, candidate.takenAtStart);
    };
    const auto lead =
        std::max_element(m_candidates.begin(), m_candidates.end(), [&](const auto& a, const auto& b) {
            return takenSince(a.second) < takenSince(b.second);
        });
    // A lead that is too small keeps every candidate. With m_leadBytes at 1000 and the front one
    // at 5000, another at 4001 blocks the choice, while one at 4000 does not.
    for (const auto& [connection, candidate] : m_candidates)
        if (connection != lead->first && takenSince(candidate) + m_leadBytes > takenSince(lead->second))
            return;
    const auto carrier = *lead;
    m_candidates = {carrier};
}

BodyStall::Clock::duration BodyStall::progressAllowance() const {
    const auto timeout = std::chrono::duration_cast<Clock::duration>(m_timeout);
    // Twice the longest gap that ended in movement, held between one and four timeouts: at 10 s, a
    // 15 s gap allows 30 s and a 25 s gap 40 s.
    return std::clamp(2 * m_longestCameThrough, timeout, 4 * timeout);
}

bool BodyStall::stalled(Clock::time_point now) const {
    if (m_answerBegun)
        return false;
    if (!m_deliveryTold)
        return now - m_lastMoved > progressAllowance();
    auto allowed = std::chrono::duration_cast<Clock::duration>(m_timeout);
    for (const auto& [connection, candidate] : m_candidates)
        allowed = std::max(allowed, std::chrono::duration_cast<Clock::duration>(candidate.last.recovery));
    return now - m_lastMoved > allowed;
}

ConnectionId BodyStall::connection() const {
    return m_candidates.size() == 1 ? m_candidates.begin()->first : 0;
}

} // namespace zolte::platform
