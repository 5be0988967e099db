#include "zolte/platform/send_backlog.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <dirent.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

// The process's own sockets are found among its open files: the HTTP stack that owns them offers no way
// to reach them, and a socket option is the only way to size what the system queues for a connection.
namespace zolte::platform {
namespace {

// What the system may queue for one connection at most, whatever it delivers.
constexpr int kMostBytes = 4 * 1024 * 1024;

bool connectedToPort(int descriptor, std::uint16_t port) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISSOCK(status.st_mode))
        return false;
    int type = 0;
    socklen_t length = sizeof type;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM)
        return false;
    sockaddr_storage peer{};
    length = sizeof peer;
    if (::getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
        return false; // not connected (yet), or no network socket
    if (peer.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port) == port;
    if (peer.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(peer).sin6_port) == port;
    return false;
}

// Bytes per second the connection delivered lately; 0 before it has delivered anything.
double deliveryRate(int descriptor) {
    tcp_info info{};
    socklen_t length = sizeof info;
    if (::getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &length) != 0 ||
        length < offsetof(tcp_info, tcpi_delivery_rate) + sizeof info.tcpi_delivery_rate)
        return 0;
    return static_cast<double>(info.tcpi_delivery_rate);
}

void bound(int descriptor, double seconds, int floorBytes) {
    // The system counts its bookkeeping in the queue too and doubles what it is given for it.
    const double wanted =
        std::clamp(seconds * deliveryRate(descriptor), double(floorBytes), double(kMostBytes));
    const int bytes = static_cast<int>(wanted);
    int current = 0;
    socklen_t length = sizeof current;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_SNDBUF, &current, &length) != 0 || current != 2 * bytes)
        ::setsockopt(descriptor, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
    const linger reset{1, 0};
    ::setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
}

} // namespace

void boundSendBacklog(std::uint16_t peerPort, double seconds, int floorBytes) noexcept {
    DIR* folder = ::opendir("/proc/self/fd");
    if (!folder)
        return;
    const int own = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        char* end = nullptr;
        const long descriptor = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || descriptor == own)
            continue;
        if (connectedToPort(static_cast<int>(descriptor), peerPort))
            bound(static_cast<int>(descriptor), seconds, floorBytes);
    }
    ::closedir(folder);
}

} // namespace zolte::platform
