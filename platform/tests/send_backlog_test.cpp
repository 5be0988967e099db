#include "zolte/platform/send_backlog.h"

#include <arpa/inet.h>
#include <cerrno>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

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
    bool connect() {
        m_client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        where.sin_port = htons(m_port);
        if (::connect(m_client, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0)
            return false;
        m_server = ::accept(m_listener, nullptr, nullptr);
        return m_server >= 0;
    }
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
};

int sendBuffer(int socket) {
    int bytes = 0;
    socklen_t length = sizeof bytes;
    ::getsockopt(socket, SOL_SOCKET, SO_SNDBUF, &bytes, &length);
    return bytes;
}

linger lingering(int socket) {
    linger value{};
    socklen_t length = sizeof value;
    ::getsockopt(socket, SOL_SOCKET, SO_LINGER, &value, &length);
    return value;
}

} // namespace

// A connection to the port keeps a small send queue (the system doubles what it is given) and is reset
// when closed; one to another port, and the listener's own end, are left as they were.
TEST(SendBacklog, BoundsConnectionsToThePortOnly) {
    Loopback api;
    Loopback other;
    ASSERT_NE(api.port(), 0);
    ASSERT_TRUE(api.connect());
    ASSERT_TRUE(other.connect());
    const int otherBefore = sendBuffer(other.client());

    zp::boundSendBacklog(api.port(), 2.0, kFloorBytes);

    EXPECT_EQ(sendBuffer(api.client()), 2 * kFloorBytes); // nothing delivered yet: the floor
    EXPECT_EQ(lingering(api.client()).l_onoff, 1);
    EXPECT_EQ(lingering(api.client()).l_linger, 0);
    EXPECT_EQ(sendBuffer(other.client()), otherBefore);
    EXPECT_EQ(lingering(other.client()).l_onoff, 0);
    EXPECT_EQ(lingering(api.server()).l_onoff, 0) << "the accepted end is connected from another port";
}

// The peer of a bounded connection learns of its end by a reset, not by an orderly close: the system
// dropped whatever it still held to send.
TEST(SendBacklog, ClosedConnectionIsReset) {
    Loopback api;
    Loopback other;
    ASSERT_TRUE(api.connect());
    ASSERT_TRUE(other.connect());
    zp::boundSendBacklog(api.port(), 2.0, kFloorBytes);
    EXPECT_EQ(api.closeClientAndRead(), -ECONNRESET);
    EXPECT_EQ(other.closeClientAndRead(), 0);
}
