#pragma once

#include "zolte/platform/send_backlog.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace zolte::platform {

// Tells when a request's body on its way has stalled: for the request's time-out, neither did the
// program hand the system more of it nor did its own connection deliver anything, and its answer has not
// begun. What other connections deliver never keeps it alive: the packets of one flow may be lost while
// those of the others pass (a lost return path, a middlebox dropping one flow, a path-MTU black hole).
// Where its connection may, on a sound path, deliver nothing for longer after a loss (its retransmission
// time-out and a round trip: 10-20 s on a slow link with a deep queue), it is given that instead.
//
// A connection delivers when its peer acknowledges more bytes or receives more segments: through a loss
// the acknowledged bytes stand still until the lost segment is sent again, while the segments behind it
// keep arriving. Where the system does not tell what a connection delivered (Windows), or the body's
// connection is not known, the body's own progress alone judges it: Windows keeps about a round trip's
// worth unsent, so there the progress follows the delivery. There a stand-still the body came through
// is the sign of a link recovering from a loss, whose next retransmission may wait twice as long: after
// one, it is given twice the longest it came through, at least the time-out and at most four times it.
//
// The body's own connection is one of those opened for it (`mayBeOn`). Where several were opened at once,
// what any of them delivers counts until one has taken `leadBytes` more of the program's bytes than each
// of the others since: that one carries the body.
class BodyStall {
public:
    using Clock = std::chrono::steady_clock;
    using SampleOf = std::function<std::optional<ConnectionSample>(ConnectionId)>;

    // The body began at `begun` (its connection is ready, or it moved).
    BodyStall(std::chrono::milliseconds timeout, std::uint64_t leadBytes, Clock::time_point begun);

    // `connection` may carry the body; `sample` is what the system last told of it.
    void mayBeOn(ConnectionId connection, const ConnectionSample& sample);
    // The program handed the system more of the body.
    void moved(Clock::time_point now);
    // What the system tells now of the connections the body may be on (unset for one it tells nothing of).
    void observe(const SampleOf& sampleOf, Clock::time_point now);
    // The answer began: from now on the answer's own time-out bounds the request.
    void answerBegun() { m_answerBegun = true; }
    [[nodiscard]] bool stalled(Clock::time_point now) const;
    // The connection that carries the body, once it is known; 0 until then.
    [[nodiscard]] ConnectionId connection() const;

private:
    struct Candidate {
        std::uint64_t takenAtStart = 0;
        ConnectionSample last;
    };

    // Keeps only the candidate that leads the others by `m_leadBytes`, if one does.
    void narrow();

    // The allowance where the system tells nothing of the body's connection.
    [[nodiscard]] Clock::duration progressAllowance() const;

    std::chrono::milliseconds m_timeout;
    std::uint64_t m_leadBytes;
    Clock::time_point m_lastMoved;
    Clock::duration m_longestCameThrough{0}; // the longest stand-still the body moved again after
    bool m_deliveryTold = false;             // the system told of a connection the body may be on
    std::map<ConnectionId, Candidate> m_candidates;
    bool m_answerBegun = false;
};

} // namespace zolte::platform
