#pragma once

// One accepted USB/IP connection: one operation request, then, after an import, the URB phase with a
// receiving session thread and a sender thread that writes the replies handlers submit.

#include "usbferry/asio.h"
#include "usbferry/export.h"
#include "usbferry/handler.h"
#include "usbferry/protocol.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <system_error>

namespace usbferry {

class Server;

class USBFERRY_EXPORT Session : public std::enable_shared_from_this<Session> {
public:
    class USBFERRY_EXPORT SessionResponder final : public TransferResponder {
    public:
        explicit SessionResponder(Session& owner)
            : session(owner) {}
        void submit_ret_submit(UsbIpResponse::UsbIpRetSubmit&& reply) override;
        void submit_ret_unlink(UsbIpResponse::UsbIpRetUnlink&& reply) override;
        void enqueue_ret_submit(UsbIpResponse::UsbIpRetSubmit&& reply) override;
        void enqueue_ret_unlink(UsbIpResponse::UsbIpRetUnlink&& reply) override;
        void wakeup_sender() override;
        void immediately_stop() override;
        [[nodiscard]] LatencyTracker* latency_tracker() override;

    private:
        Session& session;
    };

    Session(Server& owner, std::uint64_t id);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    // Starts the session thread; throws when it cannot be created.
    void run();
    // Ends the session, from any thread.
    void immediately_stop();

    void enqueue_ret_submit(UsbIpResponse::UsbIpRetSubmit&& reply);
    void enqueue_ret_unlink(UsbIpResponse::UsbIpRetUnlink&& reply);
    void submit_ret_submit(UsbIpResponse::UsbIpRetSubmit&& reply);
    void submit_ret_unlink(UsbIpResponse::UsbIpRetUnlink&& reply);
    void wakeup_sender();
    [[nodiscard]] TransferResponder& responder() { return session_responder; }

    // The accept loop accepts the connection into this socket.
    [[nodiscard]] asio::ip::tcp::socket& socket() { return *connection; }
    [[nodiscard]] std::uint64_t id() const { return session_id; }

private:
    void parse_op();
    void serve_devlist();
    void serve_import(const UsbIpCommand::OpReqImport& request);
    std::error_code transfer_loop();
    std::error_code receiver();
    std::error_code sender();
    std::optional<UsbIpResponse::UrbReply> sender_get_data(std::error_code& ec);
    void handle_command(UsbIpCommand::UrbCommand&& command, std::error_code& result);
    void end_of_receiving(const std::error_code& result);
    void give_device_back();
    void interrupt_socket();
    void close_socket();
    void push_reply(UsbIpResponse::UrbReply&& reply, bool wake);

    Server& server;
    std::uint64_t session_id;
    // Held in an optional so the destructor can close it before telling the server it is gone.
    std::optional<asio::ip::tcp::socket> connection;
    std::mutex socket_mutex;

    std::optional<std::string> busid;
    std::shared_ptr<UsbDevice> device;
    std::shared_ptr<AbstDeviceHandler> handler;
    std::shared_mutex device_lock;

    std::deque<UsbIpResponse::UrbReply> pending_replies;
    std::deque<UsbIpResponse::UrbReply> sending_replies;
    std::mutex queue_mutex;
    std::condition_variable queue_cv;
    bool has_data = false;
    std::atomic<bool> stop_requested{false};
    std::atomic<bool> imported{false};
    std::atomic<bool> sender_exited{false};
    bool receiving_finished = false; // session thread only

    SessionResponder session_responder{*this};
};

} // namespace usbferry
