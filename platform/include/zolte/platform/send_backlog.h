#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace zolte::platform {

// The system's name of one connection of this process: unlike its descriptor, never given to another
// connection while the process runs. 0 names none.
using ConnectionId = std::uint64_t;

// What the system tells of one connection at a moment: counts over its life, and how long a sound path
// may deliver nothing after a loss (the system waits its retransmission time-out before it sends a lost
// segment again, and the answer takes a round trip).
struct ConnectionSample {
    std::uint64_t taken = 0;   // bytes the program handed it
    std::uint64_t acked = 0;   // bytes its peer acknowledged
    std::uint32_t arrived = 0; // segments its peer received, those it acknowledged selectively included
    std::chrono::milliseconds recovery{0}; // its retransmission time-out and round trip now
};

// The connected TCP connections of this process whose peer port is `peerPort`, whoever opened them; with
// `carriedBothWays`, only those whose bytes have gone both ways already (a TLS handshake, say).
[[nodiscard]] std::vector<ConnectionId> connectionsToPeerPort(std::uint16_t peerPort,
                                                              bool carriedBothWays = false);

// Keeps the connections handed to it from hoarding what they are to send. What waits unsent in the
// system for one is at most about `seconds` of what that connection delivered since its body began, never
// less than `floorBytes`; what is in flight is not capped (the system keeps sizing the send buffer to the
// link). Each is reset when it is closed, so the system drops what it still held of it: a body abandoned
// midway leaves next to nothing on its way. Connections never handed to it are never touched.
// Windows sizes every send queue to its connection's link by itself: there this does nothing.
class SendBacklog {
public:
    SendBacklog(double seconds, int floorBytes)
        : m_seconds(seconds)
        , m_floorBytes(floorBytes) {}

    // The floor of bounds set from now on.
    void setFloor(int floorBytes) { m_floorBytes = floorBytes; }
    // From now on `connection` is bounded, from the floor, and reset when closed.
    void adopt(ConnectionId connection);
    // A body begins: every connection's bound goes back to the floor, and only what each delivers from
    // now on raises it again (a kept connection's earlier small requests say nothing of the uplink).
    void beginBody();
    // Sets each bound to `seconds` of what its connection delivered since its body began; forgets the
    // connections that closed; notes what each has taken and delivered.
    void follow();
    // What was last noted of `connection` (by `follow`, or when it was handed over); unset for one not
    // handed over, or closed, and where the system does not tell.
    [[nodiscard]] std::optional<ConnectionSample> sampleOf(ConnectionId connection) const;
    [[nodiscard]] bool owns(ConnectionId connection) const { return m_connections.count(connection) != 0; }
    // The unsent bytes the system may hold for `connection` now; 0 for one not handed over.
    [[nodiscard]] int boundOf(ConnectionId connection) const;

private:
    struct Followed {
        std::uint64_t deliveredAtStart = 0; // acknowledged bytes when its body began
        ConnectionSample last;
        std::chrono::steady_clock::time_point start;
        int bound = 0;
    };

    double m_seconds;
    int m_floorBytes;
    std::map<ConnectionId, Followed> m_connections;
};

} // namespace zolte::platform
