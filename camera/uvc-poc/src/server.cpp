#include "usbferry/server.h"

#include "detail/log.h"
#include "usbferry/asio.h"
#include "usbferry/session.h"

#include <chrono>

namespace usbferry {

using asio::ip::tcp;
using namespace std::chrono_literals;

Server::Server()
    : Server(ServerNetworkConfig{}) {}

Server::Server(ServerNetworkConfig network_config)
    : config(network_config)
    , acceptor(io_context) {}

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
    if (running.exchange(true))
        return {};
    std::error_code ec;
    {
        std::lock_guard lock(acceptor_mutex);
        if (acceptor.is_open()) {
            std::error_code ignored;
            acceptor.close(ignored);
            running = false;
            return asio::error::already_open;
        }
        acceptor.open(listen_endpoint.protocol(), ec);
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
    io_context.restart();
    call_before_thread_create(ThreadPurpose::network);
    try {
        network_thread = std::thread([this] { network_thread_body(); });
    } catch (...) {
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
    asio::co_spawn(io_context, accept_loop(), [](const std::exception_ptr&) {
        // accept_loop logs its own failure; the loop then stays ended until the next start().
    });
    for (;;) {
        try {
            io_context.run();
            return;
        } catch (const std::exception& e) {
            UF_ERROR("网络线程 io_context 异常，1s 后重进运行循环：{}", e.what());
        } catch (...) {
            UF_ERROR("网络线程 io_context 未知异常，1s 后重进运行循环");
        }
        std::this_thread::sleep_for(1s);
    }
}

namespace {

bool accept_error_is_transient(const std::error_code& ec) {
    return ec == asio::error::connection_reset || ec == asio::error::connection_aborted ||
           ec == asio::error::interrupted || ec == asio::error::invalid_argument;
}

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

} // namespace

asio::awaitable<void> Server::accept_loop() {
    try {
        while (running) {
            const std::uint64_t id = next_session_id++;
            auto session = std::make_shared<Session>(*this, id);
            {
                std::lock_guard lock(sessions_mutex);
                ++live_sessions;
            }
            if (!running)
                co_return;
            auto [ec] = co_await acceptor.async_accept(session->socket(),
                                                       asio::experimental::as_tuple(asio::use_awaitable));
            if (ec) {
                if (accept_error_is_transient(ec))
                    continue;
                std::lock_guard lock(acceptor_mutex);
                std::error_code ignored;
                acceptor.close(ignored);
                co_return;
            }
            if (!running)
                co_return;
            apply_network_config(session->socket(), config);

            std::error_code remote_ec;
            const tcp::endpoint remote = session->socket().remote_endpoint(remote_ec);
            if (remote_ec) {
                UF_DEBUG("连接在 accept 后立即断开：{}", remote_ec.message());
                continue;
            }
            const std::string peer = fmt::format("{}:{}", remote.address().to_string(), remote.port());
            if (connection_filter) {
                bool accepted = false;
                try {
                    accepted = connection_filter(remote);
                } catch (const std::exception& e) {
                    UF_ERROR("连接过滤器抛出异常，按拒绝处理：{}", e.what());
                } catch (...) {
                    UF_ERROR("连接过滤器抛出未知异常，按拒绝处理");
                }
                if (!accepted) {
                    UF_WARN("连接被拒绝：{}", peer);
                    continue;
                }
            }
            UF_INFO("A new connection from {}", peer);
            try {
                std::lock_guard lock(sessions_mutex);
                sessions.emplace(id, session);
            } catch (const std::exception& e) {
                UF_ERROR("会话表插入失败：{}", e.what());
                continue;
            } catch (...) {
                UF_ERROR("会话表插入未知异常");
                continue;
            }
            notify_each([&](ServerObserver& o) { o.on_session_started(id, peer); });
            try {
                session->run();
            } catch (const std::exception& e) {
                UF_ERROR("启动会话异常：{}", e.what());
                remove_session(id);
            } catch (...) {
                UF_ERROR("启动会话未知异常");
                remove_session(id);
            }
        }
    } catch (const std::exception& e) {
        UF_ERROR("accept_loop 异常：{}", e.what());
        throw;
    } catch (...) {
        UF_ERROR("accept_loop 未知异常");
        throw;
    }
}

void Server::stop() {
    if (!running.exchange(false)) {
        if (network_thread.joinable())
            network_thread.join();
        return;
    }
    {
        std::lock_guard lock(acceptor_mutex);
        std::error_code ignored;
        acceptor.cancel(ignored);
    }
    io_context.stop();
    if (network_thread.joinable())
        network_thread.join();
    {
        std::lock_guard lock(acceptor_mutex);
        std::error_code ignored;
        acceptor.close(ignored);
    }
    local_endpoint = tcp::endpoint{};
    // Let the cancelled accept and the accept loop finish, so its pending session object goes away.
    io_context.restart();
    io_context.run();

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
    alive.clear();

    std::unique_lock lock(sessions_mutex);
    if (!sessions_cv.wait_for(lock, 10s, [this] { return live_sessions == 0; })) {
        UF_ERROR("stop() 等待会话析构超时（剩余 {} 个活跃会话），继续等待", live_sessions);
        sessions_cv.wait(lock, [this] { return live_sessions == 0; });
    }
    sessions.clear();
    lock.unlock();
    UF_INFO("All sessions were successfully closed");
}

std::size_t Server::get_session_count() {
    std::lock_guard lock(sessions_mutex);
    return sessions.size();
}

void Server::remove_session(std::uint64_t session_id) {
    bool erased = false;
    {
        std::lock_guard lock(sessions_mutex);
        erased = sessions.erase(session_id) > 0;
    }
    if (erased)
        notify_each([&](ServerObserver& o) { o.on_session_ended(session_id); });
}

void Server::notify_session_destroyed() {
    std::lock_guard lock(sessions_mutex);
    --live_sessions;
    // Notified under the lock: once it is released, stop() may return and the server go away.
    sessions_cv.notify_all();
}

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
