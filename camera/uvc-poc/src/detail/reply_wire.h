#pragma once

// One reply laid out as the pieces of its write, and a write that never waits: how the session thread
// answers on its own without ever blocking on a client that does not read.

#include "usbferry/protocol.h"
#include "usbferry/socket.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <system_error>
#include <vector>

namespace usbferry::detail {

// Whether this platform can write to a blocking socket without waiting.
#if defined(_WIN32)
inline constexpr bool can_send_without_waiting = false;
#else
inline constexpr bool can_send_without_waiting = true;
#endif

// The pieces point into this object and into the reply's transfer: neither may move while they are used.
struct ReplyWire {
    std::array<std::uint8_t, 48> record{};
    std::vector<asio::const_buffer> pieces;
    std::vector<std::uint8_t> descriptors;

    // The same bytes as the reply's to_socket writes. False when the reply's operator cannot lay it out
    // (write it the ordinary way), or with `ec` set when the reply is not valid.
    bool lay_out(const UsbIpResponse::UrbReply& reply, std::error_code& ec);
    [[nodiscard]] std::size_t size() const;
    // Drops the first `bytes` bytes, which have been written.
    void consume(std::size_t bytes);
};

// Writes as much of `pieces` as the socket takes now; returns the bytes written. With `more`, the
// socket may hold them back for what follows at once.
std::size_t send_without_waiting(asio::ip::tcp::socket& socket, const std::vector<asio::const_buffer>& pieces,
                                 bool more, std::error_code& ec);

} // namespace usbferry::detail
