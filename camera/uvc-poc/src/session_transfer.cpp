// The URB phase of a session: the receiver on the session thread, the sender on its own thread.

#include "detail/command_reader.h"
#include "detail/log.h"
#include "detail/reply_wire.h"
#include "detail/socket_probe.h"
#include "usbferry/asio.h"
#include "usbferry/error.h"
#include "usbferry/server.h"
#include "usbferry/session.h"

#include <chrono>
#include <thread>
#include <utility>

namespace usbferry {

using namespace UsbIpCommand;
using namespace UsbIpResponse;
using namespace std::chrono_literals;

namespace {

// Endings that are not logged as faults: receive_command and transfer_loop stay silent on them but
// still return them to their callers.
bool is_ordinary_end(const std::error_code& ec) {
    return ec == ErrorType::connection_closed || ec == ErrorType::socket_error;
}

// How often a paused receiver looks whether its client has gone.
constexpr auto paused_check = 100ms;

// Replies to commands that arrived together go out together, up to this many: the peer is woken once.
constexpr std::size_t flush_after_replies = 32;

} // namespace

// Runs the receiver on the calling thread and the sender on a new one. The sender is joined before
// the normal return, so its lambda may hold a reference to the local send_error. sender() itself
// returns success, so a send error here means an exception on that thread; a failed socket write
// shows only through the stop it triggers.
std::error_code Session::transfer_loop() {
    std::error_code send_error;
    std::error_code receive_error;
    session_thread.store(std::this_thread::get_id(), std::memory_order_relaxed);
    server.call_before_thread_create(ThreadPurpose::sender);
    std::thread sender_thread;
    try {
        sender_thread = std::thread([this, &send_error] {
            try {
                send_error = sender();
            } catch (const std::exception& e) {
                UF_ERROR("sender 线程异常：{}", e.what());
                send_error = make_error_code(ErrorType::internal_error);
            } catch (...) {
                UF_ERROR("sender 线程未知异常");
                send_error = make_error_code(ErrorType::internal_error);
            }
            {
                // Set under the mutex so that the timed wait below cannot miss the notification
                // between testing its predicate and going to sleep.
                std::lock_guard lock(queue_mutex);
                sender_exited = true;
            }
            queue_cv.notify_all();
        });
    } catch (...) {
        // Without a sender the receiver never starts, so end_of_receiving is not reached: the
        // handler is told and the device given back here. The rethrown exception is caught by the
        // session thread's body in run().
        UF_ERROR("sender 线程创建失败，断开本次连接");
        std::error_code ok;
        handler->on_disconnection(ok);
        give_device_back();
        server.call_after_thread_create(ThreadPurpose::sender, nullptr);
        throw;
    }
    server.call_after_thread_create(ThreadPurpose::sender, &sender_thread);

    try {
        receive_error = receiver();
    } catch (const std::exception& e) {
        UF_ERROR("receiver 异常：{}", e.what());
        receive_error = make_error_code(ErrorType::internal_error);
    } catch (...) {
        UF_ERROR("receiver 未知异常");
        receive_error = make_error_code(ErrorType::internal_error);
    }
    // Only needed when the receiver threw before reaching its own end_of_receiving; the flag keeps
    // the handler from being told twice.
    if (!receiving_finished)
        end_of_receiving(receive_error);
    UF_INFO("receiver退出");

    {
        // Stop has been requested by now, so a sender that is not blocked leaves by itself; the
        // short wait lets a write in progress finish before the socket is cut.
        std::unique_lock lock(queue_mutex);
        queue_cv.wait_for(lock, 100ms, [this] { return sender_exited.load(); });
    }
    if (!sender_exited)
        interrupt_socket(); // releases a sender blocked on a full socket
    sender_thread.join();
    UF_INFO("sender thread退出");

    {
        // Leftover replies never pass through reply_written, so they are discarded here with the
        // transfers they own and the unsent totals are zeroed below.
        std::lock_guard lock(queue_mutex);
        pending_replies.clear();
        deferred_replies = 0;
    }
    session_batch.clear();
    sender_batch.clear();
    unfinished.reset();
    unfinished_handed = false;
    session_thread.store({}, std::memory_order_relaxed);
    unsent_replies = 0;
    unsent_bytes = 0;
    imported = false;

    if (send_error) {
        UF_ERROR("An error occur during sending: {}", send_error.message());
        return send_error;
    }
    if (receive_error && !is_ordinary_end(receive_error))
        UF_ERROR("An error occur during receiving: {}", receive_error.message());
    return receive_error;
}

// Room is checked before each read, so a client that does not collect its replies also stops being
// read from.
std::error_code Session::receiver() {
    std::error_code result;
    while (!stop_requested) {
        if (!wait_for_room(result) || !receive_command(result))
            break;
        // If three commands arrive together and are answered on this thread, the first two find
        // more input waiting and the third flushes all three replies as one batch.
        if (deferred_replies >= flush_after_replies || !more_commands_waiting())
            flush_replies();
    }
    end_of_receiving(result);
    return result;
}

// Returns false on a stop or a vanished client, and sets result only for the latter. Reaching
// either limit, count or bytes, pauses reading. The check precedes the command, so that command's
// own reply may still go over the limit.
bool Session::wait_for_room(std::error_code& result) {
    const auto full = [this] {
        return unsent_replies.load() >= MAX_UNSENT_REPLIES || unsent_bytes.load() >= MAX_UNSENT_BYTES;
    };
    if (!full())
        return true;
    // Replies this thread built but has not yet written would otherwise never drain while it waits.
    flush_replies();
    if (!full())
        return true;
    std::unique_lock lock(queue_mutex);
    // Raised before the loop tests the totals again: a reply written earlier already shows in
    // full(), and a later one makes reply_written notify.
    receiver_paused = true;
    while (!stop_requested && full()) {
        queue_cv.wait_for(lock, paused_check);
        // A client that has gone would otherwise never be noticed: nothing is read while paused.
        if (full() && detail::peer_has_closed(socket())) {
            result = make_error_code(ErrorType::connection_closed);
            break;
        }
    }
    receiver_paused = false;
    return !result && !stop_requested;
}

// Returns false when receiving must end; result stays clear if the cause is a stop requested
// elsewhere. The deadline is armed from the reader's callback and disarmed once the read returns,
// so handling a command is not timed.
bool Session::receive_command(std::error_code& result) {
    std::error_code ec;
    detail::SessionCommand command =
        detail::read_session_command(socket(), *handler, *device, ec, [this] { arm_deadline(); });
    disarm_deadline();
    if (ec) {
        if (!is_ordinary_end(ec))
            UF_ERROR("从socket中获取命令时出错：{}", ec.message());
        result = ec;
        return false;
    }
    if (stop_requested)
        return false; // the command and its transfer are dropped
    if (auto* unlink = std::get_if<UsbIpCmdUnlink>(&command))
        handler->handle_unlink_seqnum(unlink->unlink_seqnum, unlink->header.seqnum);
    else if (auto* refused = std::get_if<detail::RefusedSubmit>(&command))
        refuse_submit(*refused);
    else
        handle_submit(std::get<detail::SizedSubmit>(std::move(command)), result);
    return !result;
}

// A handler error ends the whole connection, not just this URB. The flag is set here without a
// wake-up because the receiver then leaves its loop, and end_of_receiving sets it again under the
// mutex and notifies the sender.
void Session::handle_submit(detail::SizedSubmit&& submit, std::error_code& result) {
    std::error_code ec;
    handler->receive_urb(std::move(submit.cmd), submit.endpoint.first, std::move(submit.endpoint.second), ec);
    if (ec) {
        UF_ERROR("Error during handling urb : {}", ec.message());
        result = ec;
        stop_requested = true;
    }
}

// Answers the command with an error status and keeps the connection going. A reason's count starts
// at zero, so three refusals for one reason give one warning here and a count of 3 in
// log_refusals.
void Session::refuse_submit(const detail::RefusedSubmit& refused) {
    const auto& cmd = refused.cmd;
    if (refusals[refused.refusal.reason]++ == 0) {
        UF_WARN(
            "拒绝 CMD_SUBMIT（seqnum {}，端点 {}{}，transfer_buffer_length {}，number_of_packets {}）：{}，"
            "状态 {}；本连接此后同类拒绝不再逐条记录",
            cmd.header.seqnum, cmd.header.ep, cmd.header.direction != 0 ? " IN" : " OUT",
            cmd.transfer_buffer_length, cmd.number_of_packets, refused.refusal.reason,
            refused.refusal.status);
    }
    submit_ret_submit(UsbIpRetSubmit::create_ret_submit_with_status_and_no_data(cmd.header.seqnum,
                                                                                refused.refusal.status, 0));
}

void Session::log_refusals() {
    if (refusals.empty())
        return;
    std::string counts;
    for (const auto& [reason, count] : refusals)
        counts += fmt::format("{}{} × {}", counts.empty() ? "" : "；", reason, count);
    UF_WARN("本连接共拒绝 CMD_SUBMIT：{}", counts);
    refusals.clear();
}

// Tells the handler first, then stops the sender, then gives the device back. The finished flag is
// set before anything can throw, and an exception from the handler is swallowed so that the later
// steps still happen.
void Session::end_of_receiving(const std::error_code& result) {
    receiving_finished = true;
    log_refusals();
    std::error_code ec = result;
    try {
        handler->on_disconnection(ec);
    } catch (...) {
        UF_ERROR("on_disconnection 异常");
    }
    {
        std::lock_guard lock(queue_mutex);
        stop_requested = true;
    }
    queue_cv.notify_all();
    give_device_back();
}

// Harmless to repeat: once busid is empty there is nothing left to release.
void Session::give_device_back() {
    if (busid)
        server.release_device(*busid);
    busid.reset();
    device.reset();
}

// With only 20 bytes of a header received this is false, so replies go out instead of waiting for
// the rest. A complete header counts even if its payload is still on the way, and a socket error
// counts as nothing waiting.
bool Session::more_commands_waiting() {
    constexpr std::size_t record_header = 48; // reading it will not wait for the peer
    std::error_code ec;
    return socket().available(ec) >= record_header && !ec;
}

// Decides which thread writes the deferred replies. The writing flag admits one writer at a time,
// since two would mix their bytes on the socket.
void Session::flush_replies() {
    if (deferred_replies == 0)
        return; // nothing woken since the last flush
    {
        std::lock_guard lock(queue_mutex);
        deferred_replies = 0;
        // The queue can be empty here because a sender woken by another thread takes the deferred
        // replies along with the rest.
        if (pending_replies.empty() || stop_requested)
            return;
        if (!detail::can_send_without_waiting || writing || has_data) {
            // The sender has the queue or is due to take it: it writes these too, in their order.
            has_data = true;
        } else {
            take_batch(session_batch);
        }
    }
    // An empty batch means the sender was chosen above.
    if (session_batch.empty()) {
        queue_cv.notify_all();
        return;
    }
    write_without_waiting(session_batch);
}

// Expects writing to be set by take_batch. A fully sent batch ends in finish_batch; a reply that
// cannot be laid out, or that the socket takes only in part, passes the rest to the sender.
void Session::write_without_waiting(std::deque<UrbReply>& batch) {
    while (!batch.empty() && !stop_requested) {
        std::error_code ec;
        const bool laid_out = wire->lay_out(batch.front(), ec);
        if (!laid_out && !ec)
            break; // its operator only writes it whole: the sender does
        const std::size_t total = laid_out ? wire->size() : 0;
        const std::size_t written =
            laid_out ? detail::send_without_waiting(socket(), wire->pieces, batch.size() > 1, ec) : 0;
        // If 200 of 560 bytes went out, the remaining 360 stay in wire. The reply moves to
        // unfinished because those pieces may point into its transfer, and it stays in the unsent
        // totals until write_unfinished.
        if (!ec && written < total) {
            wire->consume(written);
            unfinished = std::move(batch.front());
            batch.pop_front();
            return hand_to_sender(batch, true);
        }
        // Accounted for before it is popped, since held_bytes still reads the transfer. A reply
        // that failed comes through here too.
        reply_written(batch.front());
        batch.pop_front();
        if (ec)
            fail_writing();
    }
    if (!batch.empty() && !stop_requested)
        return hand_to_sender(batch, false);
    batch.clear();
    finish_batch();
}

// Batch C, D with E queued meanwhile becomes C, D, E. With an unfinished reply, writing stays set
// so that nothing is sent into the middle of it, and unfinished_handed lets the sender past that
// flag.
void Session::hand_to_sender(std::deque<UrbReply>& batch, bool with_unfinished) {
    {
        std::lock_guard lock(queue_mutex);
        // Ahead of whatever other threads queued meanwhile: they came later.
        pending_replies.insert(pending_replies.begin(), std::make_move_iterator(batch.begin()),
                               std::make_move_iterator(batch.end()));
        if (with_unfinished)
            unfinished_handed = true; // the sender takes over the write in progress
        else
            writing = false;
        has_data = true;
    }
    batch.clear();
    queue_cv.notify_all();
}

// Sends what consume() left over, this time blocking until it is out.
void Session::write_unfinished() {
    std::error_code ec;
    asio::write(socket(), wire->pieces, ec);
    reply_written(*unfinished);
    unfinished.reset();
    if (ec)
        fail_writing();
}

// The caller holds queue_mutex and passes an empty batch, as the swap would put old contents back
// into the queue.
void Session::take_batch(std::deque<UrbReply>& batch) {
    std::swap(pending_replies, batch);
    writing = true;
}

void Session::write_batch(std::deque<UrbReply>& batch) {
    while (!batch.empty() && !stop_requested) { // replies left at a stop are dropped with their transfers
        std::error_code ec;
        std::visit([&](const auto& r) { r.to_socket(socket(), ec); }, batch.front());
        reply_written(batch.front());
        batch.pop_front();
        if (ec)
            fail_writing();
    }
    batch.clear();
}

// Takes queue_mutex itself, so callers must not hold it.
void Session::fail_writing() {
    {
        std::lock_guard lock(queue_mutex);
        stop_requested = true;
    }
    interrupt_socket(); // the receiver wakes up and ends the connection
    queue_cv.notify_all();
}

// The sender's wait ignores has_data while writing is set, so a wake-up that came during the write
// has to be repeated here.
void Session::finish_batch() {
    bool wake = false;
    {
        std::lock_guard lock(queue_mutex);
        writing = false;
        wake = has_data; // replies queued meanwhile by other threads
    }
    if (wake)
        queue_cv.notify_all();
}

std::error_code Session::sender() {
    for (;;) {
        bool finish_unfinished = false;
        {
            std::unique_lock lock(queue_mutex);
            queue_cv.wait(lock,
                          [this] { return stop_requested || unfinished_handed || (has_data && !writing); });
            if (stop_requested)
                break;
            // Claimed under the mutex, so the partial reply is taken over once.
            finish_unfinished = std::exchange(unfinished_handed, false);
            // Cleared even when nothing was queued: a bare wake-up would otherwise keep the wait
            // predicate true and spin this thread.
            has_data = false;
            if (pending_replies.empty() && !finish_unfinished)
                continue;
            take_batch(sender_batch);
        }
        // The rest of the partial reply must precede the batch, or the client would read a new
        // record in the middle of the old one.
        if (finish_unfinished && !stop_requested)
            write_unfinished();
        write_batch(sender_batch);
        finish_batch();
    }
    return {};
}

} // namespace usbferry
