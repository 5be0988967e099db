#include "zolte/platform/send_backlog.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zp = zolte::platform;

namespace {

constexpr int kFloorBytes = 64 * 1024;

// A listener on a loopback port of its own and the connections made to it, closed at the end.
class Loopback {
public:
    Loopback() {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof where;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&where), length) == 0 &&
            ::listen(m_listener, 4) == 0 &&
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&where), &length) == 0)
            m_port = ntohs(where.sin_port);
    }
    ~Loopback() {
        for (const int socket : {m_listener, m_client, m_server})
            if (socket >= 0)
                ::close(socket);
    }
    Loopback(const Loopback&) = delete;
    Loopback& operator=(const Loopback&) = delete;

    [[nodiscard]] std::uint16_t port() const { return m_port; }
    bool connect() { return connectTo(*this); }
    // A connection to the listener of `peer` (this one's or another's).
    bool connectTo(Loopback& peer) {
        m_port = peer.m_port;
        m_client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const std::vector<zp::ConnectionId> before = zp::connectionsToPeerPort(m_port);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        where.sin_port = htons(m_port);
        if (::connect(m_client, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0)
            return false;
        m_server = ::accept(peer.m_listener, nullptr, nullptr);
        for (const zp::ConnectionId id : zp::connectionsToPeerPort(m_port))
            if (std::find(before.begin(), before.end(), id) == before.end())
                m_id = id;
        return m_server >= 0 && m_id != 0;
    }
    // The client end's name.
    [[nodiscard]] zp::ConnectionId id() const { return m_id; }
    [[nodiscard]] int client() const { return m_client; }
    [[nodiscard]] int server() const { return m_server; }
    // The client's end closes; what the server's end reads then: 0 for an orderly end, else -errno.
    int closeClientAndRead() {
        ::close(std::exchange(m_client, -1));
        pollfd readable{m_server, POLLIN, 0};
        if (::poll(&readable, 1, 60000) != 1)
            return -ETIMEDOUT;
        char byte = 0;
        const ssize_t read = ::recv(m_server, &byte, 1, 0);
        return read < 0 ? -errno : static_cast<int>(read);
    }

private:
    int m_listener = -1;
    int m_client = -1;
    int m_server = -1;
    std::uint16_t m_port = 0;
    zp::ConnectionId m_id = 0;
};

int option(int socket, int level, int name) {
    int value = 0;
    socklen_t length = sizeof value;
    ::getsockopt(socket, level, name, &value, &length);
    return value;
}

int unsentBound(int socket) {
    return option(socket, IPPROTO_TCP, TCP_NOTSENT_LOWAT);
}

linger lingering(int socket) {
    linger value{};
    socklen_t length = sizeof value;
    ::getsockopt(socket, SOL_SOCKET, SO_LINGER, &value, &length);
    return value;
}

tcp_info connectionInfo(int socket) {
    tcp_info info{};
    socklen_t length = sizeof info;
    ::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length);
    return info;
}

// Sends `bytes` over the connection while its peer reads them all, and waits until every byte is
// acknowledged.
void deliver(const Loopback& link, std::size_t bytes) {
    std::thread reader([&] {
        std::vector<char> sink(64 * 1024);
        for (std::size_t read = 0; read < bytes;) {
            const ssize_t got = ::recv(link.server(), sink.data(), sink.size(), 0);
            if (got <= 0)
                return;
            read += std::size_t(got);
        }
    });
    const std::vector<char> chunk(64 * 1024, 'x');
    for (std::size_t sent = 0; sent < bytes;) {
        const ssize_t put = ::send(link.client(), chunk.data(), std::min(chunk.size(), bytes - sent), 0);
        if (put <= 0)
            break;
        sent += std::size_t(put);
    }
    reader.join();
    for (int round = 0; round < 6000 && connectionInfo(link.client()).tcpi_unacked != 0; ++round)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

std::uint16_t localPort(int socket) {
    sockaddr_in where{};
    socklen_t length = sizeof where;
    return ::getsockname(socket, reinterpret_cast<sockaddr*>(&where), &length) == 0 ? ntohs(where.sin_port)
                                                                                    : 0;
}

bool run(const std::string& command, const std::string& input = {}) {
    FILE* shell = ::popen((command + " >/dev/null 2>&1").c_str(), "w");
    if (!shell)
        return false;
    std::fputs(input.c_str(), shell);
    return ::pclose(shell) == 0;
}

// What a connection whose `lostAfter`-th byte lies in a segment lost on the way showed while it carried
// `bytes` over a 2 Mbit/s link with a deep queue: whether a count of it ever had segments arriving while
// its acknowledged bytes stood still; `recovery` is the longest wait for a lost segment it showed. Runs in
// a network of its own, on a thread of its own (whose network it is); sets `skipped` where that network
// cannot be made.
bool arrivalsSeenBehindALoss(std::size_t bytes, std::size_t lostAfter, std::chrono::milliseconds& recovery,
                             std::string& skipped) {
    if (::unshare(CLONE_NEWNET) != 0) {
        skipped = "no network of its own";
        return false;
    }
    if (!run("ip link set lo mtu 1500 up") ||
        !run("tc qdisc replace dev lo root tbf rate 2mbit burst 16kb latency 1s")) {
        skipped = "ip or tc failed in the test's network";
        return false;
    }
    Loopback link;
    if (link.port() == 0 || !link.connect())
        return false;
    // The one segment past `lostAfter` is dropped where it arrives, after the link carried it: a true loss.
    if (!run("nft -f -", "add table inet loss\n"
                         "add chain inet loss arrivals { type filter hook input priority 0; }\n"
                         "add rule inet loss arrivals tcp sport " +
                             std::to_string(localPort(link.client())) + " tcp dport " +
                             std::to_string(link.port()) + " quota over " + std::to_string(lostAfter) +
                             " bytes limit rate 1/hour burst 1 packets drop\n")) {
        skipped = "nft failed in the test's network";
        return false;
    }
    zp::SendBacklog backlog(2.0, kFloorBytes);
    backlog.adopt(link.id());
    std::atomic<bool> delivered = false;
    std::thread sender([&] {
        deliver(link, bytes);
        delivered = true;
    });
    bool seen = false;
    std::optional<zp::ConnectionSample> last = backlog.sampleOf(link.id());
    while (!delivered && last) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        backlog.follow();
        const std::optional<zp::ConnectionSample> now = backlog.sampleOf(link.id());
        seen = seen || (now && now->acked == last->acked && now->arrived != last->arrived);
        if (now)
            recovery = std::max(recovery, now->recovery);
        last = now;
    }
    sender.join();
    return seen;
}

} // namespace

// Only the connection handed over is bounded (what waits unsent, from the floor) and reset when closed;
// another connection of the process to the very same peer port, and the accepted end, are left as they
// were; so is the send buffer, which the system keeps sizing to the link.
TEST(SendBacklog, BoundsTheConnectionsHandedOverOnly) {
    Loopback api;
    ASSERT_NE(api.port(), 0);
    ASSERT_TRUE(api.connect());
    Loopback other; // another connection of the process to the same peer
    ASSERT_TRUE(other.connectTo(api));
    const int bufferBefore = option(api.client(), SOL_SOCKET, SO_SNDBUF);
    const int otherBound = unsentBound(other.client());

    zp::SendBacklog backlog(2.0, kFloorBytes);
    backlog.adopt(api.id());
    backlog.beginBody();
    backlog.follow();

    EXPECT_TRUE(backlog.owns(api.id()));
    EXPECT_FALSE(backlog.owns(other.id()));
    EXPECT_EQ(unsentBound(api.client()), kFloorBytes); // nothing delivered yet: the floor
    EXPECT_EQ(option(api.client(), SOL_SOCKET, SO_SNDBUF), bufferBefore);
    EXPECT_EQ(lingering(api.client()).l_onoff, 1);
    EXPECT_EQ(lingering(api.client()).l_linger, 0);
    EXPECT_EQ(unsentBound(other.client()), otherBound);
    EXPECT_EQ(lingering(other.client()).l_onoff, 0);
    EXPECT_EQ(lingering(api.server()).l_onoff, 0) << "the accepted end is connected from another port";
    const std::vector<zp::ConnectionId> listed = zp::connectionsToPeerPort(api.port());
    EXPECT_NE(std::find(listed.begin(), listed.end(), api.id()), listed.end());
}

// The peer of a bounded connection learns of its end by a reset, not by an orderly close: the system
// dropped whatever it still held to send.
TEST(SendBacklog, ClosedConnectionIsReset) {
    Loopback api;
    Loopback other;
    ASSERT_TRUE(api.connect());
    ASSERT_TRUE(other.connect());
    zp::SendBacklog backlog(2.0, kFloorBytes);
    backlog.adopt(api.id());
    EXPECT_EQ(api.closeClientAndRead(), -ECONNRESET);
    EXPECT_EQ(other.closeClientAndRead(), 0);
    backlog.follow();
    EXPECT_FALSE(backlog.owns(api.id())) << "a closed connection is forgotten";
}

// A kept connection that carried earlier requests at the speed of the machine: a body it carries next
// starts from the floor, and only what the connection delivers of that body raises the bound, to about
// two seconds of it.
TEST(SendBacklog, ABodyStartsFromTheFloorAndItsOwnDeliveryRaisesIt) {
    constexpr std::size_t kBodyBytes = 16 * 1024 * 1024;
    Loopback api;
    ASSERT_TRUE(api.connect());
    zp::SendBacklog backlog(2.0, kFloorBytes);
    backlog.adopt(api.id());
    deliver(api, kBodyBytes); // earlier requests, delivered fast
    backlog.follow();

    const auto begun = std::chrono::steady_clock::now();
    backlog.beginBody();
    backlog.follow();
    EXPECT_EQ(backlog.boundOf(api.id()), kFloorBytes) << "what went before the body counts for nothing";
    EXPECT_EQ(unsentBound(api.client()), kFloorBytes);

    deliver(api, kBodyBytes);
    backlog.follow();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    // The bound's own count of the time is shorter than the test's, so its rate is at least this one.
    const double atLeast = std::clamp(2.0 * double(kBodyBytes) / seconds, double(kFloorBytes), 4194304.0);
    EXPECT_GE(backlog.boundOf(api.id()), int(atLeast));
    EXPECT_GT(backlog.boundOf(api.id()), kFloorBytes) << "the body's own delivery raises the bound";
    EXPECT_EQ(unsentBound(api.client()), backlog.boundOf(api.id()));
}

// Whatever a writer hands a bounded connection whose peer takes nothing, what waits unsent in the system
// stays near the bound: the rest stays with the writer, where a reset cannot leave it on its way.
TEST(SendBacklog, WhatWaitsUnsentStaysNearTheBound) {
    Loopback api;
    ASSERT_TRUE(api.connect());
    zp::SendBacklog backlog(2.0, kFloorBytes);
    backlog.adopt(api.id());
    ASSERT_EQ(::fcntl(api.client(), F_SETFL, ::fcntl(api.client(), F_GETFL) | O_NONBLOCK), 0);
    const std::vector<char> chunk(64 * 1024, 'x');
    std::size_t taken = 0;
    for (int round = 0; round < 1024; ++round) {
        const ssize_t put = ::send(api.client(), chunk.data(), chunk.size(), MSG_NOSIGNAL);
        if (put <= 0)
            break;
        taken += std::size_t(put);
    }
    EXPECT_LT(taken, 1024 * chunk.size()) << "the system took everything";
    // One segment's worth of what the system builds at once may pass the mark.
    EXPECT_LE(connectionInfo(api.client()).tcpi_notsent_bytes, std::uint32_t(kFloorBytes + 64 * 1024));
}

// Through a loss the peer acknowledges no more bytes until the lost segment is sent again, while the
// segments behind it keep arriving: what the system tells of the connection shows them arrive, and how
// long it waits before it sends the lost one again (never under the system's least, 200 ms).
TEST(SendBacklog, SegmentsArrivingBehindALossAreCounted) {
    std::string skipped;
    bool seen = false;
    std::chrono::milliseconds recovery{0};
    std::thread network([&] { seen = arrivalsSeenBehindALoss(1536 * 1024, 512 * 1024, recovery, skipped); });
    network.join();
    if (!skipped.empty())
        GTEST_SKIP() << skipped;
    EXPECT_TRUE(seen) << "no count showed segments arriving while the acknowledged bytes stood still";
    EXPECT_GE(recovery, std::chrono::milliseconds(200)) << "no count told the wait for a lost segment";
}
