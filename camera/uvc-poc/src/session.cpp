#include "usbferry/session.h"

#include "detail/log.h"
#include "detail/reply_wire.h"
#include "detail/server_network.h"
#include "usbferry/error.h"
#include "usbferry/server.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace usbferry {

using namespace UsbIpCommand;
using namespace UsbIpResponse;

namespace {

// What a queued reply holds: its record and its transfer's memory, or, where the operator cannot
// tell that, what the sender will write after the record (an IN payload and the packet descriptors).
std::size_t held_bytes(const UrbReply& reply) {
    constexpr std::size_t record = 48;
    const auto* submit = std::get_if<UsbIpRetSubmit>(&reply);
    if (submit == nullptr || !submit->transfer)
        return record;
    auto* op = submit->transfer.get_operator();
    std::size_t wire = 0;
    if (op->transfer_is_in(submit->transfer.get()))
        wire += submit->actual_length;
    if (submit->number_of_packets != 0xFFFFFFFF)
        wire += std::size_t{submit->number_of_packets} * 16;
    return record + std::max(wire, op->allocated_bytes(submit->transfer.get()));
}

std::int64_t steady_nanoseconds(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

} // namespace

Session::Session(Server& owner, std::uint64_t id)
    : server(owner)
    , session_id(id)
    , connection(std::in_place, owner.network->connections)
    , wire(std::make_unique<detail::ReplyWire>()) {}

Session::~Session() {
    // The socket belongs to the server's event loop: it must be gone before the server learns that
    // this session is, since the server may be destroyed right after that.
    close_socket();
    connection.reset();
    server.notify_session_destroyed();
}

void Session::run() {
    auto self = shared_from_this();
    arm_deadline(); // the operation request is due from the moment of the accept
    server.call_before_thread_create(ThreadPurpose::session);
    std::thread thread;
    try {
        thread = std::thread([self]() mutable {
            Server& owner = self->server;
            const std::uint64_t id = self->session_id;
            try {
                owner.join_ended_session_threads();
                self->parse_op();
            } catch (const std::exception& e) {
                UF_ERROR("session线程未捕获异常：{}", e.what());
            } catch (...) {
                UF_ERROR("session线程未捕获未知异常");
            }
            owner.remove_session(id);
            self.reset();
            owner.session_thread_ended(id);
        });
    } catch (...) {
        server.call_after_thread_create(ThreadPurpose::session, nullptr);
        throw;
    }
    server.call_after_thread_create(ThreadPurpose::session, &thread);
    server.keep_session_thread(session_id, std::move(thread));
}

void Session::parse_op() {
    std::error_code ec;
    const OpRequest request = get_op_from_socket(socket(), ec);
    disarm_deadline();
    if (!ec) {
        if (const auto* import = std::get_if<OpReqImport>(&request))
            serve_import(*import);
        else
            serve_devlist();
    }
    UF_INFO("尝试关闭socket");
    close_socket();
}

void Session::serve_devlist() {
    std::vector<std::uint8_t> bytes;
    {
        std::shared_lock lock(server.get_devices_mutex());
        bytes = OpRepDevlist::create_from_devices(server.get_available_devices()).to_bytes();
    }
    std::error_code ec;
    asio::write(socket(), asio::buffer(bytes), ec);
}

void Session::serve_import(const OpReqImport& request) {
    const std::string requested(request.busid.data(),
                                strnlen(request.busid.data(), request.busid.size() - 1));
    OpRepImport reply = OpRepImport::create_on_failure();
    bool refused = false;
    bool in_use = false;
    auto found = server.claim_device(requested, in_use);
    if (in_use) {
        UF_WARN("正在使用的设备不支持导出");
        refused = true;
    } else if (found) {
        std::unique_lock lock(device_lock);
        UF_INFO("成功将设备放入正在使用的设备中");
        busid = requested;
        device = found;
        handler = found->handler;
        UF_INFO("成功缓存正在使用的设备");
        std::error_code ec;
        if (handler)
            handler->on_new_connection(session_responder, ec);
        else
            ec = make_error_code(ErrorType::no_device); // nothing could answer its URBs
        if (ec) {
            UF_ERROR("打开设备失败: {}", ec.message());
            server.release_device(requested);
            device.reset();
            handler.reset();
            busid.reset();
            refused = true;
        }
    }
    if (!refused) {
        std::shared_lock lock(device_lock);
        if (device) {
            UF_INFO("找到目标设备，可以导入");
            reply = OpRepImport::create_on_success(device);
            imported = true;
        } else {
            UF_INFO("不存在目标设备，不可导入");
            reply = OpRepImport::create_on_failure_with_status(4);
        }
    }
    if (imported)
        server.notify_each([&](ServerObserver& o) { o.on_device_attached(requested); });

    const auto bytes = reply.to_bytes();
    std::error_code ec;
    asio::write(socket(), asio::buffer(bytes), ec);
    if (ec && imported) {
        UF_ERROR("发送 OpRepImport 失败，断开本次连接: {}", ec.message());
        std::error_code ok;
        handler->on_disconnection(ok);
        server.release_device(requested);
        busid.reset();
        device.reset();
        imported = false;
    } else if (imported) {
        const std::error_code error = transfer_loop();
        if (error && error != ErrorType::connection_closed && error != ErrorType::socket_error)
            UF_ERROR("Error occurred during transferring : {}", error.message());
    }
}

// ---- replies -------------------------------------------------------------------------------------------

void Session::push_reply(UrbReply&& reply, bool wake) {
    const std::size_t bytes = held_bytes(reply);
    // The session thread's own replies wait for its flush, which writes them without waking anyone where
    // the platform can write without waiting; elsewhere the sender writes every reply.
    const bool deferred = detail::can_send_without_waiting && on_session_thread();
    {
        std::lock_guard lock(queue_mutex);
        pending_replies.push_back(std::move(reply));
        unsent_replies += 1;
        unsent_bytes += bytes;
        if (deferred) {
            if (wake)
                deferred_replies += 1; // a reply only queued waits, as ever, for a wake-up
            return;
        }
        if (!wake || has_data)
            return; // the sender is already due to look at the queue
        has_data = true;
    }
    queue_cv.notify_all();
}

void Session::reply_written(const UrbReply& reply) {
    unsent_replies -= 1;
    unsent_bytes -= held_bytes(reply);
    if (receiver_paused) {
        std::lock_guard lock(queue_mutex); // the receiver cannot miss it between its check and its wait
        queue_cv.notify_all();
    }
}

void Session::enqueue_ret_submit(UsbIpRetSubmit&& reply) {
    push_reply(std::move(reply), false);
}
void Session::enqueue_ret_unlink(UsbIpRetUnlink&& reply) {
    push_reply(std::move(reply), false);
}
void Session::submit_ret_submit(UsbIpRetSubmit&& reply) {
    push_reply(std::move(reply), true);
}
void Session::submit_ret_unlink(UsbIpRetUnlink&& reply) {
    push_reply(std::move(reply), true);
}

void Session::wakeup_sender() {
    {
        std::lock_guard lock(queue_mutex);
        has_data = true;
    }
    queue_cv.notify_all();
}

void Session::immediately_stop() {
    {
        std::lock_guard lock(queue_mutex);
        if (stop_requested)
            return;
        stop_requested = true;
    }
    interrupt_socket();
    queue_cv.notify_all();
    UF_INFO("成功调用shutdown");
}

// ---- deadlines -------------------------------------------------------------------------------------------

void Session::arm_deadline() {
    deadline = steady_nanoseconds(std::chrono::steady_clock::now() + server.config.request_deadline);
}

void Session::disarm_deadline() {
    deadline = 0;
}

bool Session::overdue(std::chrono::steady_clock::time_point now) const {
    const std::int64_t due = deadline.load();
    return due != 0 && steady_nanoseconds(now) >= due;
}

// ---- socket ----------------------------------------------------------------------------------------------

void Session::interrupt_socket() {
    std::lock_guard lock(socket_mutex);
    if (!connection || !connection->is_open())
        return;
    std::error_code ignored;
    connection->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
#if defined(_WIN32)
    // Windows does not reliably wake a blocked call on shutdown alone: cancel whatever is pending on
    // the socket from any thread, then close it.
    ::CancelIoEx(reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(connection->native_handle())), nullptr);
    connection->close(ignored);
#endif
    // Elsewhere shutdown wakes every blocked call, and the descriptor stays ours until the session
    // thread closes it, so a blocked reader can never pick up a reused descriptor number.
}

void Session::close_socket() {
    std::lock_guard lock(socket_mutex);
    if (!connection || !connection->is_open())
        return;
    std::error_code ignored;
    connection->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    connection->close(ignored);
}

// ---- responder -------------------------------------------------------------------------------------------

void Session::SessionResponder::submit_ret_submit(UsbIpRetSubmit&& reply) {
    session.submit_ret_submit(std::move(reply));
}
void Session::SessionResponder::submit_ret_unlink(UsbIpRetUnlink&& reply) {
    session.submit_ret_unlink(std::move(reply));
}
void Session::SessionResponder::enqueue_ret_submit(UsbIpRetSubmit&& reply) {
    session.enqueue_ret_submit(std::move(reply));
}
void Session::SessionResponder::enqueue_ret_unlink(UsbIpRetUnlink&& reply) {
    session.enqueue_ret_unlink(std::move(reply));
}
void Session::SessionResponder::wakeup_sender() {
    session.wakeup_sender();
}
void Session::SessionResponder::immediately_stop() {
    session.immediately_stop();
}
LatencyTracker* Session::SessionResponder::latency_tracker() {
    return nullptr;
}

} // namespace usbferry
