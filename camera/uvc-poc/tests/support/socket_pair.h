#pragma once

// A connected pair of loopback TCP sockets, for driving the protocol readers and writers directly.

#include "usbferry/asio.h"

#include <system_error>

namespace usbferry_test {

struct SocketPair {
    asio::io_context io;
    asio::ip::tcp::socket server{io};
    asio::ip::tcp::socket client{io};

    SocketPair() {
        asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
        client.connect(acceptor.local_endpoint());
        acceptor.accept(server);
    }

    // Bytes waiting on `socket` right now, without blocking.
    static std::size_t waiting(asio::ip::tcp::socket& socket) {
        asio::socket_base::bytes_readable readable(true);
        socket.io_control(readable);
        return readable.get();
    }

    // Reads exactly n bytes.
    static std::vector<std::uint8_t> read(asio::ip::tcp::socket& socket, std::size_t n) {
        std::vector<std::uint8_t> bytes(n);
        asio::read(socket, asio::buffer(bytes));
        return bytes;
    }

    // Everything the peer sends until it closes.
    static std::vector<std::uint8_t> read_to_end(asio::ip::tcp::socket& socket) {
        std::vector<std::uint8_t> bytes;
        std::error_code ec;
        std::array<std::uint8_t, 4096> chunk{};
        for (;;) {
            const std::size_t n = socket.read_some(asio::buffer(chunk), ec);
            bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
            if (ec)
                return bytes;
        }
    }

    void write_to_server(const std::vector<std::uint8_t>& bytes) { asio::write(client, asio::buffer(bytes)); }
};

} // namespace usbferry_test
