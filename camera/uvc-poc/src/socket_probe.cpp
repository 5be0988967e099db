#include "detail/socket_probe.h"

#if defined(_WIN32)
#include <winsock2.h>
#else
#include <poll.h>
#endif

namespace usbferry::detail {

namespace {

enum class Readiness { nothing, readable, peer_done };

Readiness readiness_now(asio::ip::tcp::socket& socket) {
#if defined(_WIN32)
    fd_set set;
    FD_ZERO(&set);
    FD_SET(socket.native_handle(), &set);
    timeval zero{};
    return ::select(0, &set, nullptr, nullptr, &zero) != 0 ? Readiness::readable : Readiness::nothing;
#else
    short events = POLLIN;
#if defined(POLLRDHUP)
    events |= POLLRDHUP; // the peer's end of sending shows even behind unread data
#endif
    pollfd entry{socket.native_handle(), events, 0};
    if (::poll(&entry, 1, 0) <= 0)
        return Readiness::nothing;
    if ((entry.revents & (events & ~POLLIN)) != 0 || (entry.revents & (POLLHUP | POLLERR)) != 0)
        return Readiness::peer_done;
    return Readiness::readable;
#endif
}

} // namespace

bool peer_has_closed(asio::ip::tcp::socket& socket) {
    if (!socket.is_open())
        return true;
    const Readiness readiness = readiness_now(socket);
    if (readiness != Readiness::readable)
        return readiness == Readiness::peer_done;
    // Readable: either data waits (the peek finds it) or the stream has ended or failed.
    char byte = 0;
    std::error_code ec;
    const std::size_t n = socket.receive(asio::buffer(&byte, 1), asio::socket_base::message_peek, ec);
    return n == 0 && ec;
}

} // namespace usbferry::detail
