/*
 * Runs the listening socket on one network thread and keeps the books on sessions, their threads
 * and observers. start() opens the acceptor and launches the thread, which spawns the coroutines
 * and runs the loop; stop() undoes this in a strict order and returns once no session object is
 * left. The running flag is what the coroutines and stop() share to agree that the server is
 * ending. Separate mutexes guard the acceptor, sessions, session threads and observers, and
 * observers are called with none of these held by the notifier.
 */
#include "usbferry/server.h"

#include "detail/log.h"
#include "detail/server_network.h"
#include "usbferry/session.h"

#include <algorithm>
#include <chrono>

namespace usbferry {

using asio::ip::tcp;
using namespace std::chrono_literals;

Server::Server()
    : Server(ServerNetworkConfig{}) {}

Server::Server(ServerNetworkConfig network_config)
    : config(network_config)
    , network(std::make_unique<Network>()) {}

Server::Server(std::vector<UsbDevice> devices, ServerNetworkConfig network_config)
    : Server(network_config) {
    for (auto& device : devices)
        available_devices.push_back(std::make_shared<UsbDevice>(std::move(device)));
}

Server::~Server() {
    // A running network thread would terminate the program when its std::thread is destroyed.
    if (running || network_thread.joinable())
        stop();
}

// Stored without a lock while the network thread reads it for each new connection, so set it
// before start().
void Server::set_connection_filter(ConnectionFilter filter) {
    connection_filter = std::move(filter);
}

void Server::set_before_thread_create_callback(BeforeThreadCreate callback) {
    before_thread_create = std::move(callback);
}

void Server::set_after_thread_create_callback(AfterThreadCreate callback) {
    after_thread_create = std::move(callback);
}

void Server::call_before_thread_create(ThreadPurpose purpose) {
    if (before_thread_create)
        before_thread_create(purpose);
}

void Server::call_after_thread_create(ThreadPurpose purpose, std::thread* thread) {
    if (after_thread_create)
        after_thread_create(purpose, thread);
}

tcp::endpoint Server::endpoint() const {
    return local_endpoint;
}

std::error_code Server::start(const tcp::endpoint& listen_endpoint) {
    // A second start() while running reports success and changes nothing, not even the endpoint.
    if (running.exchange(true))
        return {};
    std::error_code ec;
    auto& acceptor = network->acceptor;
    {
        std::lock_guard lock(acceptor_mutex);
        if (acceptor.is_open()) {
            std::error_code ignored;
            acceptor.close(ignored);
            running = false;
            return asio::error::already_open;
        }
        acceptor.open(listen_endpoint.protocol(), ec);
        // Turning v6_only off lets an IPv6 listener take IPv4 clients as well; like the address
        // option below, it has to be set before bind.
        if (!ec && listen_endpoint.address().is_v6())
            acceptor.set_option(asio::ip::v6_only(false), ec);
#if defined(_WIN32)
        // On Windows SO_REUSEADDR would let another socket bind the same port and take our clients;
        // the exclusive form is the safe equivalent there.
        using exclusive_address_use = asio::detail::socket_option::boolean<SOL_SOCKET, SO_EXCLUSIVEADDRUSE>;
        if (!ec)
            acceptor.set_option(exclusive_address_use(true), ec);
#else
        if (!ec)
            acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
#endif
        if (!ec)
            acceptor.bind(listen_endpoint, ec);
        if (!ec)
            acceptor.listen(asio::socket_base::max_listen_connections, ec);
        // Read back from the socket because a requested port of 0 makes the system choose one.
        if (!ec)
            local_endpoint = acceptor.local_endpoint(ec);
        if (ec) {
            std::error_code ignored;
            acceptor.close(ignored);
            local_endpoint = tcp::endpoint{};
            running = false;
            return ec;
        }
    }
    UF_INFO("Listening on {}:{}", local_endpoint.address().to_string(), local_endpoint.port());
    // A loop that was stopped, or ran out of work, returns from run() at once until it is
    // restarted.
    network->loop.restart();
    call_before_thread_create(ThreadPurpose::network);
    try {
        network_thread = std::thread([this] { network_thread_body(); });
    } catch (...) {
        // Undoes what was set up above so that a later start() can try again; the after callback
        // gets a null thread to show that creation failed.
        running = false;
        {
            std::lock_guard lock(acceptor_mutex);
            std::error_code ignored;
            acceptor.close(ignored);
        }
        call_after_thread_create(ThreadPurpose::network, nullptr);
        return std::make_error_code(std::errc::resource_unavailable_try_again);
    }
    call_after_thread_create(ThreadPurpose::network, &network_thread);
    return {};
}

void Server::network_thread_body() {
    // Spawned once, outside the retry loop: after an exception run() is entered again and the
    // coroutines still pending in the loop carry on, so spawning again would double them.
    NetworkLoops::spawn(*this);
    for (;;) {
        try {
            network->loop.run();
            return;
        } catch (const std::exception& e) {
            UF_ERROR("网络线程 io_context 异常，1s 后重进运行循环：{}", e.what());
        } catch (...) {
            UF_ERROR("网络线程 io_context 未知异常，1s 后重进运行循环");
        }
        std::this_thread::sleep_for(1s);
    }
}

// Must not be called on the network thread, which would then join itself. The order matters: the
// loop is halted and its thread joined before the acceptor and timers are touched here, and
// sessions are stopped only when no new one can be accepted.
void Server::stop() {
    if (!running.exchange(false)) {
        if (network_thread.joinable())
            network_thread.join();
        return;
    }
    {
        std::lock_guard lock(acceptor_mutex);
        std::error_code ignored;
        network->acceptor.cancel(ignored);
    }
    network->loop.stop();
    if (network_thread.joinable())
        network_thread.join();
    {
        std::lock_guard lock(acceptor_mutex);
        std::error_code ignored;
        network->acceptor.close(ignored);
    }
    // No thread runs the loop now, so its timers can be cancelled from here.
    network->accept_pause.cancel();
    network->watchdog.cancel();
    local_endpoint = tcp::endpoint{};
    // Let the cancelled accept and the loops finish, so the accept loop's pending session goes away.
    network->loop.restart();
    // This runs on the caller's thread. The coroutines wake with cancelled waits, see running as
    // false and return, which frees the session that was waiting for a connection.
    network->loop.run();

    std::vector<std::shared_ptr<Session>> alive;
    {
        std::lock_guard lock(sessions_mutex);
        for (auto& [id, weak] : sessions) {
            if (auto session = weak.lock())
                alive.push_back(std::move(session));
        }
    }
    for (auto& session : alive)
        session->immediately_stop();
    UF_INFO("等待所有session关闭");
    // These strong pointers would keep live_sessions above 0 and the wait below from ending. They
    // are dropped before locking because a session's destruction takes sessions_mutex.
    alive.clear();

    std::unique_lock lock(sessions_mutex);
    // The 10 s limit only triggers a log line; the wait then goes on without a limit, since
    // sessions refer to this server.
    if (!sessions_cv.wait_for(lock, 10s, [this] { return live_sessions == 0; })) {
        UF_ERROR("stop() 等待会话析构超时（剩余 {} 个活跃会话），继续等待", live_sessions);
        sessions_cv.wait(lock, [this] { return live_sessions == 0; });
    }
    sessions.clear();
    lock.unlock();
    join_session_threads();
    UF_INFO("All sessions were successfully closed");
}

// Counts table entries, so the session waiting in accept is left out although live_sessions
// includes it.
std::size_t Server::get_session_count() {
    std::lock_guard lock(sessions_mutex);
    return sessions.size();
}

std::size_t Server::get_ended_session_thread_count() {
    std::lock_guard lock(session_threads_mutex);
    return static_cast<std::size_t>(std::count_if(session_threads.begin(), session_threads.end(),
                                                  [](const auto& entry) { return entry.second.ended; }));
}

void Server::remove_session(std::uint64_t session_id) {
    bool erased = false;
    {
        std::lock_guard lock(sessions_mutex);
        erased = sessions.erase(session_id) > 0;
    }
    // Only the call that really erased the entry notifies, so removing the same id twice gives one
    // event. The lock is already released, so an observer may call back into the server.
    if (erased)
        notify_each([&](ServerObserver& o) { o.on_session_ended(session_id); });
}

void Server::notify_session_destroyed() {
    std::lock_guard lock(sessions_mutex);
    --live_sessions;
    // Notified under the lock: once it is released, stop() may return and the server go away.
    sessions_cv.notify_all();
}

void Server::keep_session_thread(std::uint64_t session_id, std::thread thread) {
    std::lock_guard lock(session_threads_mutex);
    // The entry is created by whichever comes first, this call or session_thread_ended(), so a
    // very short thread may already be marked as ended. Hand over one thread per id: assigning
    // over a joinable std::thread terminates the program.
    session_threads[session_id].thread = std::move(thread);
}

void Server::session_thread_ended(std::uint64_t session_id) {
    std::lock_guard lock(session_threads_mutex);
    session_threads[session_id].ended = true;
}

void Server::join_ended_session_threads() {
    std::map<std::uint64_t, SessionThread> finished;
    {
        std::lock_guard lock(session_threads_mutex);
        // One that ended before the network thread handed it over is left for the next session.
        for (auto it = session_threads.begin(); it != session_threads.end();) {
            // Taken before extract(), which removes the current element from the map and would
            // leave no way to step on from it.
            const auto next = std::next(it);
            if (it->second.ended && it->second.thread.joinable())
                finished.insert(session_threads.extract(it));
            it = next;
        }
    }
    // Outside the lock: a thread on its way out still takes it to say it ended.
    for (auto& [id, session_thread] : finished)
        session_thread.thread.join();
}

void Server::join_session_threads() {
    std::map<std::uint64_t, SessionThread> all;
    {
        std::lock_guard lock(session_threads_mutex);
        // Swapping empties the shared map in one step, so the joins run without the lock that
        // ending threads need.
        all.swap(session_threads);
    }
    for (auto& [id, session_thread] : all) {
        if (session_thread.thread.joinable())
            session_thread.thread.join();
    }
    // What the joined threads said on their way out, after the swap.
    std::lock_guard lock(session_threads_mutex);
    session_threads.clear();
}

// The pointer is not owned, so the observer has to be removed before it is destroyed. Null,
// duplicates and registrations beyond MAX_OBSERVERS are ignored.
void Server::add_observer(ServerObserver* observer) {
    if (observer == nullptr)
        return;
    std::lock_guard lock(observers_mutex);
    for (std::size_t i = 0; i < observer_count; ++i) {
        if (observers[i] == observer)
            return;
    }
    if (observer_count == MAX_OBSERVERS) {
        UF_ERROR("观察者数量已达上限 {}，忽略本次注册", MAX_OBSERVERS);
        return;
    }
    observers[observer_count++] = observer;
}

void Server::remove_observer(ServerObserver* observer) {
    std::lock_guard lock(observers_mutex);
    for (std::size_t i = 0; i < observer_count; ++i) {
        if (observers[i] == observer) {
            // The last entry fills the gap, which keeps the array dense but not in order: removing
            // A from A, B, C leaves C, B.
            observers[i] = observers[observer_count - 1];
            observers[--observer_count] = nullptr;
            return;
        }
    }
}

void Server::notify_each(const std::function<void(ServerObserver&)>& event) {
    std::array<ServerObserver*, MAX_OBSERVERS> copy{};
    std::size_t count = 0;
    {
        std::lock_guard lock(observers_mutex);
        // Calling from a copy lets an observer add or remove observers inside its callback without
        // deadlock. The price is that one removed meanwhile can still receive this event.
        copy = observers;
        count = observer_count;
    }
    for (std::size_t i = 0; i < count; ++i) {
        try {
            event(*copy[i]);
        } catch (const std::exception& e) {
            UF_ERROR("观察者回调异常：{}", e.what());
        } catch (...) {
            UF_ERROR("观察者回调未知异常");
        }
    }
}

void Server::notify_device_gone(const std::string& busid) {
    notify_each([&](ServerObserver& o) { o.on_device_released(busid, DeviceReleaseReason::gone); });
}

} // namespace usbferry
