/*
 * Checks tcpPortHolders against real sockets of the test process itself. One test keeps a listener
 * open and expects its own program name and process id; the other closes the listener first and
 * expects the message for a free port.
 */
#include "zolte/testing/port_holder.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A TCP socket of this process listening on a port the system picks, on 127.0.0.1; closed at the end.
class ListeningSocket {
public:
    ListeningSocket() {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0 in the zeroed address, which asks bind to choose a free one;
        // getsockname then reads the choice back.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // If any step fails, m_port keeps its 0, which both tests check before they go on.
        if (m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::listen(m_socket, 1) == 0 &&
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~ListeningSocket() {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

    [[nodiscard]] std::uint16_t port() const { return m_port; }

private:
    int m_socket = -1;
    std::uint16_t m_port = 0;
};

TEST(PortHolder, NamesTheProgramAndProcessListeningOnThePort) {
    const ListeningSocket socket;
    ASSERT_NE(socket.port(), 0);
    const std::string holders = zolte::testing::tcpPortHolders(socket.port());
    EXPECT_NE(holders.find("test-support-port-holder"), std::string::npos) << holders;
    EXPECT_NE(holders.find("(pid " + std::to_string(::getpid()) + ")"), std::string::npos) << holders;
}

TEST(PortHolder, SaysWhenNoProcessListensOnThePort) {
    std::uint16_t port = 0;
    {
        // The inner scope closes the listener before the lookup, while its port number lives on
        // outside.
        const ListeningSocket closed;
        port = closed.port();
    }
    ASSERT_NE(port, 0);
    EXPECT_EQ(zolte::testing::tcpPortHolders(port),
              "no process listens on TCP port " + std::to_string(port) + " in this network namespace");
}

} // namespace
