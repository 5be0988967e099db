// The coroutines of the server's network thread: the accept loop and the watchdog that closes
// connections whose request stalls.

#include "detail/log.h"
#include "detail/server_network.h"
#include "usbferry/session.h"

#include <algorithm>
#include <chrono>

namespace usbferry {

using asio::ip::tcp;
using namespace std::chrono_literals;

namespace {

// Keeps a lasting failure, such as running out of descriptors, from turning the accept loop into a
// busy loop: at most about five retries a second.
constexpr auto accept_pause = 200ms;

enum class AcceptFailure { end, skip, pause };

// Cancellation by stop() ends the loop; a connection that failed on its own way in is skipped; any
// other failure (descriptors or memory exhausted, a network going away) is waited out and retried.
AcceptFailure classify(const std::error_code& ec, bool running) {
    // Tested first, so any error seen while the server is stopping ends the loop, even one that
    // would otherwise be skipped.
    if (!running || ec == asio::error::operation_aborted || ec == asio::error::bad_descriptor)
        return AcceptFailure::end;
    if (ec == asio::error::connection_reset || ec == asio::error::connection_aborted ||
        ec == asio::error::interrupted || ec == asio::error::invalid_argument)
        return AcceptFailure::skip;
    return AcceptFailure::pause;
}

// Every option is best effort: a failure is logged and the connection is still served. A buffer
// size of 0 leaves the system's default.
void apply_network_config(tcp::socket& socket, const ServerNetworkConfig& config) {
    std::error_code ec;
    if (config.recv_buffer_size != 0) {
        socket.set_option(asio::socket_base::receive_buffer_size(static_cast<int>(config.recv_buffer_size)),
                          ec);
        if (ec)
            UF_WARN("Failed to set receive buffer size: {}", ec.message());
    }
    if (config.send_buffer_size != 0) {
        socket.set_option(asio::socket_base::send_buffer_size(static_cast<int>(config.send_buffer_size)), ec);
        if (ec)
            UF_WARN("Failed to set send buffer size: {}", ec.message());
    }
    if (config.no_delay) {
        socket.set_option(tcp::no_delay(true), ec);
        if (ec)
            UF_WARN("Failed to set TCP no_delay: {}", ec.message());
    }
}

// No filter accepts everyone, while a filter that throws rejects the connection, so a failing
// check does not let a client in.
bool filter_accepts(const Server::ConnectionFilter& filter, const tcp::endpoint& remote) {
    if (!filter)
        return true;
    try {
        return filter(remote);
    } catch (const std::exception& e) {
        UF_ERROR("连接过滤器抛出异常，按拒绝处理：{}", e.what());
    } catch (...) {
        UF_ERROR("连接过滤器抛出未知异常，按拒绝处理");
    }
    return false;
}

} // namespace

// Both coroutines run on the one network thread and take turns at their co_await points. Their
// completion handlers receive any exception, so it does not escape through run(). They hold a
// plain reference to the server, which is why stop() runs them to their end.
void NetworkLoops::spawn(Server& server) {
    auto& loop = server.network->loop;
    asio::co_spawn(loop, accept_loop(server), [](const std::exception_ptr&) {
        // accept_loop logs its own failure; the loop then stays ended until the next start().
    });
    asio::co_spawn(loop, watchdog(server), [](const std::exception_ptr& e) {
        if (e)
            UF_ERROR("watchdog 异常，连接不再有超时");
    });
}

asio::awaitable<void> NetworkLoops::accept_loop(Server& server) {
    try {
        // All work is in the condition: accept_one() returns true to go on, also after a
        // connection that was turned away.
        while (server.running && co_await accept_one(server)) {
        }
    } catch (const std::exception& e) {
        UF_ERROR("accept_loop 异常：{}", e.what());
        throw;
    } catch (...) {
        UF_ERROR("accept_loop 未知异常");
        throw;
    }
}

asio::awaitable<bool> NetworkLoops::accept_one(Server& server) {
    // An id is used up even when the accept fails, so ids grow but may have gaps.
    const std::uint64_t id = server.next_session_id++;
    auto session = std::make_shared<Session>(server, id);
    {
        std::lock_guard lock(server.sessions_mutex);
        // Counted before any return below, because the destruction of a session lowers the count
        // whether or not it ever got a connection. stop() relies on this balance.
        ++server.live_sessions;
    }
    if (!server.running)
        co_return false;
    // as_tuple delivers the error as a value, so a failed accept reaches survive_accept_error()
    // instead of throwing out of the loop.
    auto [ec] = co_await server.network->acceptor.async_accept(
        session->socket(), asio::experimental::as_tuple(asio::use_awaitable));
    if (ec)
        co_return co_await survive_accept_error(server, ec);
    // stop() may have begun while the accept was completing; the fresh session is then dropped
    // unserved.
    if (!server.running)
        co_return false;
    if (!server.make_room_for_connection())
        co_return true; // every connection served holds a device: the new one is closed
    serve(server, id, std::move(session));
    co_return true;
}

asio::awaitable<bool> NetworkLoops::survive_accept_error(Server& server, const std::error_code& ec) {
    switch (classify(ec, server.running)) {
    case AcceptFailure::end: {
        // start() and stop() use the acceptor under the same mutex. No co_await happens while it
        // is held, so the coroutine cannot be suspended with the lock.
        std::lock_guard lock(server.acceptor_mutex);
        std::error_code ignored;
        server.network->acceptor.close(ignored);
        co_return false;
    }
    case AcceptFailure::skip:
        UF_WARN("accept 失败，跳过这个连接：{}", ec.message());
        co_return true;
    case AcceptFailure::pause:
        break;
    }
    UF_ERROR("accept 失败，{} ms 后重试：{}", accept_pause.count(), ec.message());
    server.network->accept_pause.expires_after(accept_pause);
    (void)co_await server.network->accept_pause.async_wait(asio::experimental::as_tuple(asio::use_awaitable));
    // stop() cancels this timer, so the wait can end early; the flag, not the wait's result,
    // decides whether to accept again.
    co_return server.running.load();
}

// Takes over the session's strong pointer, so each early return before run() lets go of the
// connection. The filter runs before the session is listed or announced, so observers do not hear
// about rejected clients.
void NetworkLoops::serve(Server& server, std::uint64_t id, std::shared_ptr<Session> session) {
    apply_network_config(session->socket(), server.config);
    std::error_code remote_ec;
    const tcp::endpoint remote = session->socket().remote_endpoint(remote_ec);
    if (remote_ec) {
        UF_DEBUG("连接在 accept 后立即断开：{}", remote_ec.message());
        return;
    }
    const std::string peer = fmt::format("{}:{}", remote.address().to_string(), remote.port());
    if (!filter_accepts(server.connection_filter, remote)) {
        UF_WARN("连接被拒绝：{}", peer);
        return;
    }
    UF_INFO("A new connection from {}", peer);
    try {
        std::lock_guard lock(server.sessions_mutex);
        // The table holds weak pointers: being listed lets stop() and the watchdog find a session
        // but does not keep it alive.
        server.sessions.emplace(id, session);
    } catch (const std::exception& e) {
        UF_ERROR("会话表插入失败：{}", e.what());
        return;
    } catch (...) {
        UF_ERROR("会话表插入未知异常");
        return;
    }
    // Announced before run(), so that the end of a very short session is not reported ahead of its
    // start.
    server.notify_each([&](ServerObserver& o) { o.on_session_started(id, peer); });
    try {
        session->run();
    } catch (const std::exception& e) {
        UF_ERROR("启动会话异常：{}", e.what());
        // Takes the entry out again and sends the ended event that matches the started one above.
        server.remove_session(id);
    } catch (...) {
        UF_ERROR("启动会话未知异常");
        server.remove_session(id);
    }
}

asio::awaitable<void> NetworkLoops::watchdog(Server& server) {
    // Checks four times per deadline within limits: 2000 ms gives 500 ms, 20 ms is raised from 5
    // to 10 ms, and 60 s is cut from 15 s to 1 s. A stalled request can therefore outlive its
    // deadline by roughly one period.
    const auto period = std::clamp<std::chrono::milliseconds>(server.config.request_deadline / 4, 10ms, 1s);
    auto& timer = server.network->watchdog;
    while (server.running) {
        timer.expires_after(period);
        (void)co_await timer.async_wait(asio::experimental::as_tuple(asio::use_awaitable));
        // Checked again after the wait, since stop() wakes the timer by cancelling it and closes
        // the sessions itself.
        if (server.running)
            server.close_overdue_sessions();
    }
}

// Returns whether the new connection may be served, closing an older one if needed. Sessions
// already stopping do not count towards the limit, so for a while more than MAX_CONNECTIONS
// session objects can exist.
bool Server::make_room_for_connection() {
    std::vector<std::shared_ptr<Session>> alive;
    {
        std::lock_guard lock(sessions_mutex);
        for (auto& [id, weak] : sessions) {
            auto session = weak.lock();
            if (session && !session->stopping())
                alive.push_back(std::move(session));
        }
    }
    if (alive.size() < MAX_CONNECTIONS)
        return true;
    // Ids grow with every connection: the smallest is the oldest. One that holds a device is never
    // closed for a newcomer, so idle connections cannot keep a list or an import out.
    Session* oldest = nullptr;
    for (const auto& session : alive) {
        // With sessions 3, 5 and 9 where 3 has imported a device, 5 is chosen. The raw pointer
        // stays valid because alive holds the session until the function returns.
        if (!session->has_imported() && (oldest == nullptr || session->id() < oldest->id()))
            oldest = session.get();
    }
    if (oldest == nullptr) {
        UF_WARN("连接数已达上限{}且都已导入设备，关闭新连接", MAX_CONNECTIONS);
        return false;
    }
    UF_WARN("连接数已达上限{}，关闭最早的未导入设备的连接（会话{}）", MAX_CONNECTIONS, oldest->id());
    oldest->immediately_stop();
    return true;
}

void Server::close_overdue_sessions() {
    // Strong pointers are taken under the lock and dropped after it: dropping the last one destroys a
    // session, which takes the lock itself.
    std::vector<std::shared_ptr<Session>> alive;
    {
        std::lock_guard lock(sessions_mutex);
        for (auto& [id, weak] : sessions) {
            if (auto session = weak.lock())
                alive.push_back(std::move(session));
        }
    }
    // One timestamp for the whole sweep, so every session is measured against the same moment.
    const auto now = std::chrono::steady_clock::now();
    for (auto& session : alive) {
        if (!session->overdue(now))
            continue;
        UF_WARN("会话{}超过{} ms 没有完成请求，断开连接", session->id(), config.request_deadline.count());
        // Called without sessions_mutex, so stopping a session may take that lock, as
        // remove_session() does.
        session->immediately_stop();
    }
}

} // namespace usbferry
