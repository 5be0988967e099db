#pragma once

// One accepted USB/IP connection: one operation request, then, after an import, the URB phase with a
// receiving session thread, which also writes the replies to its commands as far as the socket takes
// them at once, and a sender thread that writes the rest and the replies other threads submit.

#include "usbferry/export.h"
#include "usbferry/handler.h"
#include "usbferry/protocol.h"
#include "usbferry/socket.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

namespace usbferry {

class Server;
namespace detail {
struct ReplyWire;
struct SizedSubmit;
struct RefusedSubmit;
} // namespace detail

class USBFERRY_EXPORT Session : public std::enable_shared_from_this<Session> {
public:
    // Replies queued and not yet written, and the memory they keep (their transfers' buffers, not only
    // what goes on the wire), beyond which the session stops reading commands until the client has
    // taken enough of them: what a client that never reads can make the server hold.
    static constexpr std::size_t MAX_UNSENT_REPLIES = 256;
    static constexpr std::size_t MAX_UNSENT_BYTES = std::size_t{4} << 20;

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
    [[nodiscard]] bool has_imported() const { return imported; }
    [[nodiscard]] bool stopping() const { return stop_requested; }
    // True once the operation request, or a command record whose first bytes are in, has taken longer
    // than the server's request deadline.
    [[nodiscard]] bool overdue(std::chrono::steady_clock::time_point now) const;

private:
    void parse_op();
    void serve_devlist();
    void serve_import(const UsbIpCommand::OpReqImport& request);
    std::error_code transfer_loop();
    std::error_code receiver();
    // Blocks while too many replies wait to be written; false when the session must end instead.
    bool wait_for_room(std::error_code& result);
    // Blocks until the next command's first bytes arrive (no deadline while idle), reads it whole
    // within the request deadline and hands it on; false when the session must end.
    bool receive_command(std::error_code& result);
    std::error_code sender();
    // Replies go out in batches, one writer at a time: whoever takes the queue writes it whole, in order.
    void take_batch(std::deque<UsbIpResponse::UrbReply>& batch);
    void write_batch(std::deque<UsbIpResponse::UrbReply>& batch);
    void finish_batch();
    void fail_writing();
    // The session thread writes the replies its commands produced itself once no further command is
    // waiting, as far as the socket takes them without waiting: no hand-off to another thread per URB,
    // and never blocked on a client that does not read (the sender writes whatever is left).
    void flush_replies();
    void write_without_waiting(std::deque<UsbIpResponse::UrbReply>& batch);
    void hand_to_sender(std::deque<UsbIpResponse::UrbReply>& batch, bool with_unfinished);
    void write_unfinished();
    [[nodiscard]] bool more_commands_waiting();
    [[nodiscard]] bool on_session_thread() const {
        return std::this_thread::get_id() == session_thread.load(std::memory_order_relaxed);
    }
    void reply_written(const UsbIpResponse::UrbReply& reply);
    void handle_submit(detail::SizedSubmit&& submit, std::error_code& result);
    // A URB no endpoint of the device could carry is answered with its error status at once; the log
    // names each kind of refusal once per connection, and their count when the connection ends.
    void refuse_submit(const detail::RefusedSubmit& refused);
    void log_refusals();
    void end_of_receiving(const std::error_code& result);
    void give_device_back();
    void interrupt_socket();
    void close_socket();
    void push_reply(UsbIpResponse::UrbReply&& reply, bool wake);
    void arm_deadline();
    void disarm_deadline();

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
    std::deque<UsbIpResponse::UrbReply> session_batch; // session thread only
    std::deque<UsbIpResponse::UrbReply> sender_batch;  // sender thread only
    std::mutex queue_mutex;
    std::condition_variable queue_cv;
    bool has_data = false;
    bool writing = false;                        // a batch is being written (guarded by queue_mutex)
    std::size_t deferred_replies = 0;            // woken by the session thread since its last flush
    std::atomic<std::thread::id> session_thread; // set before the sender starts
    // The reply the session thread could write only in part, and the rest of its bytes: the sender
    // finishes it before anything else once `unfinished_handed` (guarded by queue_mutex) is set.
    std::unique_ptr<detail::ReplyWire> wire;
    std::optional<UsbIpResponse::UrbReply> unfinished;
    bool unfinished_handed = false;
    std::atomic<bool> stop_requested{false};
    std::atomic<bool> imported{false};
    std::atomic<bool> sender_exited{false};
    bool receiving_finished = false;                  // session thread only
    std::map<std::string_view, std::size_t> refusals; // by reason; session thread only

    // Back-pressure: what the queues hold (counted when queued, taken off once written).
    std::atomic<std::size_t> unsent_replies{0};
    std::atomic<std::size_t> unsent_bytes{0};
    std::atomic<bool> receiver_paused{false};
    // Steady-clock nanoseconds by which the request being read must be complete; 0 while idle.
    std::atomic<std::int64_t> deadline{0};

    SessionResponder session_responder{*this};
};

} // namespace usbferry
