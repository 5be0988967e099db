#include "zolte/platform/send_backlog.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <dirent.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

// The process's own sockets are found among its open files: the HTTP stack that owns them offers no way
// to reach them, and a socket option is the only way to bound what the system queues for a connection.
namespace zolte::platform {
namespace {

// What the system may hold unsent for one connection at most, whatever it delivers.
constexpr int kMostBytes = 4 * 1024 * 1024;

// The peer port of a connected TCP socket; 0 for any other descriptor.
std::uint16_t peerPort(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISSOCK(status.st_mode))
        return 0;
    int type = 0;
    socklen_t length = sizeof type;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM)
        return 0;
    sockaddr_storage peer{};
    length = sizeof peer;
    if (::getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
        return 0; // not connected (yet), or no network socket
    if (peer.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port);
    if (peer.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(peer).sin6_port);
    return 0;
}

ConnectionId connectionId(int descriptor) {
    std::uint64_t cookie = 0;
    socklen_t length = sizeof cookie;
    return ::getsockopt(descriptor, SOL_SOCKET, SO_COOKIE, &cookie, &length) == 0 ? cookie : 0;
}

// Calls visit(descriptor, id, peer port) for every connected TCP socket of the process.
template <typename Visit> void forEachConnection(Visit visit) {
    DIR* folder = ::opendir("/proc/self/fd");
    if (!folder)
        return;
    const int own = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        char* end = nullptr;
        const long number = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || number == own)
            continue;
        const auto descriptor = static_cast<int>(number);
        if (const std::uint16_t port = peerPort(descriptor))
            if (const ConnectionId id = connectionId(descriptor))
                visit(descriptor, id, port);
    }
    ::closedir(folder);
}

tcp_info connectionInfo(int descriptor) {
    tcp_info info{};
    socklen_t length = sizeof info;
    if (::getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &length) != 0 ||
        length < offsetof(tcp_info, tcpi_bytes_retrans) + sizeof info.tcpi_bytes_retrans)
        return {};
    return info;
}

// What the program handed the connection (sent once, or waiting unsent), what its peer acknowledged, and
// the segments its peer received, those it acknowledged selectively included: on a lossy link the
// acknowledged bytes stand still until a lost segment is sent again, while the segments behind it keep
// arriving. The retransmission time-out (backed off while it goes unanswered) and the smoothed round
// trip are in microseconds.
ConnectionSample sampleFrom(const tcp_info& info) {
    return {info.tcpi_bytes_sent - info.tcpi_bytes_retrans + info.tcpi_notsent_bytes, info.tcpi_bytes_acked,
            info.tcpi_delivered,
            std::chrono::milliseconds((std::uint64_t{info.tcpi_rto} + info.tcpi_rtt) / 1000)};
}

// What waits unsent is bounded, not the send buffer: a fixed send buffer would end the system's sizing
// of it to the link and cap what may be in flight (at net.core.wmem_max, 208 KiB on a stock system).
void setBound(int descriptor, int bytes) {
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_NOTSENT_LOWAT, &bytes, sizeof bytes);
}

} // namespace

std::vector<ConnectionId> connectionsToPeerPort(std::uint16_t port, bool carriedBothWays) {
    std::vector<ConnectionId> found;
    forEachConnection([&](int descriptor, ConnectionId id, std::uint16_t peer) {
        if (peer != port)
            return;
        const tcp_info info = carriedBothWays ? connectionInfo(descriptor) : tcp_info{};
        if (!carriedBothWays || (info.tcpi_bytes_acked > 0 && info.tcpi_bytes_received > 0))
            found.push_back(id);
    });
    return found;
}

void SendBacklog::adopt(ConnectionId connection) {
    if (connection == 0 || owns(connection))
        return;
    forEachConnection([&](int descriptor, ConnectionId id, std::uint16_t) {
        if (id != connection)
            return;
        setBound(descriptor, m_floorBytes);
        const linger reset{1, 0};
        ::setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        const ConnectionSample count = sampleFrom(connectionInfo(descriptor));
        m_connections[id] = {count.acked, count, std::chrono::steady_clock::now(), m_floorBytes};
    });
}

void SendBacklog::beginBody() {
    const auto now = std::chrono::steady_clock::now();
    std::map<ConnectionId, Followed> open;
    forEachConnection([&](int descriptor, ConnectionId id, std::uint16_t) {
        if (!owns(id))
            return;
        setBound(descriptor, m_floorBytes);
        const ConnectionSample count = sampleFrom(connectionInfo(descriptor));
        open[id] = {count.acked, count, now, m_floorBytes};
    });
    m_connections = std::move(open);
}

void SendBacklog::follow() {
    const auto now = std::chrono::steady_clock::now();
    std::map<ConnectionId, Followed> open;
    forEachConnection([&](int descriptor, ConnectionId id, std::uint16_t) {
        const auto known = m_connections.find(id);
        if (known == m_connections.end())
            return;
        Followed followed = known->second;
        const double seconds = std::chrono::duration<double>(now - followed.start).count();
        followed.last = sampleFrom(connectionInfo(descriptor));
        const double sinceStart = double(followed.last.acked - followed.deliveredAtStart);
        const double rate = seconds > 0 ? sinceStart / seconds : 0;
        const int bound = int(std::clamp(m_seconds * rate, double(m_floorBytes), double(kMostBytes)));
        if (bound != followed.bound)
            setBound(descriptor, bound);
        followed.bound = bound;
        open[id] = followed;
    });
    m_connections = std::move(open);
}

std::optional<ConnectionSample> SendBacklog::sampleOf(ConnectionId connection) const {
    const auto known = m_connections.find(connection);
    if (known == m_connections.end())
        return std::nullopt;
    return known->second.last;
}

int SendBacklog::boundOf(ConnectionId connection) const {
    const auto known = m_connections.find(connection);
    return known == m_connections.end() ? 0 : known->second.bound;
}

} // namespace zolte::platform
