#pragma once

// The USB/IP server: one listening endpoint, an accept loop on its own network thread, one Session
// per connection, the registry of exportable and imported devices, observers and thread hooks.

#include "usbferry/device.h"
#include "usbferry/export.h"
#include "usbferry/server_types.h"
#include "usbferry/socket.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

namespace usbferry {

class Session;

class USBFERRY_EXPORT Server {
public:
    static constexpr std::size_t MAX_OBSERVERS = 8;
    // Connections served at once; one more closes the oldest connection that has not imported a
    // device, or is itself closed as soon as it is accepted when every one has.
    static constexpr std::size_t MAX_CONNECTIONS = 64;

    using BeforeThreadCreate = std::function<void(ThreadPurpose)>;
    using AfterThreadCreate = std::function<void(ThreadPurpose, std::thread*)>;
    using ConnectionFilter = std::function<bool(const asio::ip::tcp::endpoint&)>;

    Server();
    explicit Server(ServerNetworkConfig config);
    Server(std::vector<UsbDevice> devices, ServerNetworkConfig config);
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    // Call stop() first when start() succeeded: the destructor does not stop the network thread.
    ~Server();

    std::error_code start(const asio::ip::tcp::endpoint& listen_endpoint);
    // Ends the accept loop and every session; returns when all sessions are gone.
    void stop();
    [[nodiscard]] asio::ip::tcp::endpoint endpoint() const;

    // Set before start(); read without locking by the server's threads.
    void set_connection_filter(ConnectionFilter filter);
    void set_before_thread_create_callback(BeforeThreadCreate callback);
    void set_after_thread_create_callback(AfterThreadCreate callback);

    [[nodiscard]] std::size_t get_session_count();
    // Session threads that have ended and are not yet joined: the next session joins them as it starts.
    [[nodiscard]] std::size_t get_ended_session_thread_count();
    void remove_session(std::uint64_t session_id);

    AddDeviceStatus add_device(const std::shared_ptr<UsbDevice>& device);
    std::shared_ptr<UsbDevice> detach_available_device(const std::string& busid);
    [[nodiscard]] bool has_bound_device(const std::string& busid);
    [[nodiscard]] bool has_bound_device_locked(const std::string& busid) const;
    [[nodiscard]] std::vector<std::shared_ptr<UsbDevice>>& get_available_devices();
    [[nodiscard]] std::map<std::string, std::shared_ptr<UsbDevice>>& get_using_devices();
    [[nodiscard]] std::shared_mutex& get_devices_mutex();

    [[nodiscard]] bool is_device_using(const std::string& busid);
    std::shared_ptr<UsbDevice> try_moving_device_to_using(const std::string& busid);
    // The same, deciding in one step under the registry's lock whether the busid is free: `in_use` is
    // set when another connection holds it, so two importers never both see it missing.
    std::shared_ptr<UsbDevice> claim_device(const std::string& busid, bool& in_use);
    void release_device(const std::string& busid);

    void print_bound_devices();
    void print_devices();

    void add_observer(ServerObserver* observer);
    void remove_observer(ServerObserver* observer);
    void notify_device_gone(const std::string& busid);

private:
    friend class Session;
    // The event loops, the acceptor and the timers of the network thread (asio stays out of this header).
    struct Network;
    // The accept loop and the watchdog, coroutines of the network thread.
    friend struct NetworkLoops;

    void network_thread_body();
    void notify_session_destroyed();
    // Session threads are joined, never detached: where the thread library frees the record of a
    // detached thread itself (mingw's winpthreads), a thread detached after its function returned has
    // that record freed twice, once while the next thread already holds it, and that next thread never
    // runs. Each session thread joins, as it starts, those that have ended; stop() joins the rest.
    void keep_session_thread(std::uint64_t session_id, std::thread thread);
    void session_thread_ended(std::uint64_t session_id);
    void join_ended_session_threads();
    void join_session_threads();
    // Ends every session whose operation request or command record is overdue.
    void close_overdue_sessions();
    // Before serving one more connection at the cap: false when it must be closed instead.
    bool make_room_for_connection();
    void notify_each(const std::function<void(ServerObserver&)>& event);
    void call_before_thread_create(ThreadPurpose purpose);
    void call_after_thread_create(ThreadPurpose purpose, std::thread* thread);

    ServerNetworkConfig config;
    std::atomic<bool> running{false};

    std::unique_ptr<Network> network;
    asio::ip::tcp::endpoint local_endpoint;
    std::mutex acceptor_mutex;
    std::thread network_thread;

    std::unordered_map<std::uint64_t, std::weak_ptr<Session>> sessions;
    std::mutex sessions_mutex;
    std::condition_variable sessions_cv;
    std::atomic<std::uint64_t> next_session_id{1};
    std::size_t live_sessions = 0; // guarded by sessions_mutex

    struct SessionThread {
        std::thread thread;
        bool ended = false;
    };
    std::map<std::uint64_t, SessionThread> session_threads; // guarded by session_threads_mutex
    std::mutex session_threads_mutex;

    std::array<ServerObserver*, MAX_OBSERVERS> observers{};
    std::size_t observer_count = 0;
    std::mutex observers_mutex;

    std::vector<std::shared_ptr<UsbDevice>> available_devices;
    std::map<std::string, std::shared_ptr<UsbDevice>> using_devices;
    mutable std::shared_mutex devices_mutex;

    BeforeThreadCreate before_thread_create;
    AfterThreadCreate after_thread_create;
    ConnectionFilter connection_filter;
};

} // namespace usbferry
