#pragma once

#include "detail/asio_loop.h"
#include "usbferry/server.h"

namespace usbferry {

struct Server::Network {
    // Run by the network thread: the accept loop, its pause after a failed accept, and the watchdog.
    asio::io_context loop;
    asio::ip::tcp::acceptor acceptor{loop};
    asio::steady_timer accept_pause{loop};
    asio::steady_timer watchdog{loop};
    // Owns the sessions' sockets and is never run: their I/O is blocking, and a socket registered
    // with the network thread's loop would wake that thread for every command a client sends.
    asio::io_context connections;
};

// The coroutines of the network thread; a friend of Server.
struct NetworkLoops {
    // Starts the accept loop and the watchdog on the network thread's loop.
    static void spawn(Server& server);

private:
    static asio::awaitable<void> accept_loop(Server& server);
    // One connection attempt; false when the accept loop ends.
    static asio::awaitable<bool> accept_one(Server& server);
    static asio::awaitable<bool> survive_accept_error(Server& server, const std::error_code& ec);
    // Options, peer, filter, the session table and the session thread of one accepted connection.
    static void serve(Server& server, std::uint64_t id, std::shared_ptr<Session> session);
    static asio::awaitable<void> watchdog(Server& server);
};

} // namespace usbferry
