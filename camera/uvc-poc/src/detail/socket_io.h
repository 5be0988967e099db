#pragma once

#include "usbferry/asio.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace usbferry::detail {

// Exact read; throws std::system_error on a socket failure or the end of the stream.
template <std::size_t N> std::array<std::uint8_t, N> read_array(asio::ip::tcp::socket& socket) {
    std::array<std::uint8_t, N> bytes{};
    asio::read(socket, asio::buffer(bytes));
    return bytes;
}

// Writes in calls of at most 64 KiB, stopping at the first error.
inline void write_in_chunks(asio::ip::tcp::socket& socket, const std::uint8_t* data, std::size_t length,
                            std::error_code& ec) {
    constexpr std::size_t chunk = 65536;
    std::size_t written = 0;
    while (written < length && !ec)
        written += asio::write(socket, asio::buffer(data + written, std::min(chunk, length - written)), ec);
}

} // namespace usbferry::detail
