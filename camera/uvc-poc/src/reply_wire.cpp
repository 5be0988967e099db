/*
 * Turns one USB/IP reply into a list of buffers and pushes them to a socket without blocking.
 * lay_out() fills pieces, send_without_waiting() reports how many bytes the kernel took, and
 * consume() drops that many so the next send resumes at the right byte. The pieces only point at
 * memory, so record has to stay in place until they are sent.
 */
#include "detail/reply_wire.h"

#include "usbferry/transfer.h"

#include <algorithm>

#if !defined(_WIN32)
#include <cerrno>
#include <climits>
#include <sys/socket.h>
#include <sys/uio.h>
#endif

namespace usbferry::detail {

using namespace UsbIpResponse;

bool ReplyWire::lay_out(const UrbReply& reply, std::error_code& ec) {
    pieces.clear();
    if (const auto* unlink = std::get_if<UsbIpRetUnlink>(&reply)) {
        record = unlink->to_bytes();
        pieces.emplace_back(record.data(), record.size());
        return true;
    }
    const auto& submit = std::get<UsbIpRetSubmit>(reply);
    record = submit.header_bytes();
    if (!submit.transfer || (submit.actual_length == 0 && submit.number_of_packets == 0)) {
        pieces.emplace_back(record.data(), record.size());
        return true;
    }
    auto* op = submit.transfer.get_operator();
    // Only an IN transfer carries data back to the client, so an OUT reply passes a length of 0
    // whatever actual_length says.
    const std::size_t length = op->transfer_is_in(submit.transfer.get()) ? submit.actual_length : 0;
    return op->lay_out_ret_submit(submit.transfer.get(), record, length, submit.number_of_packets, pieces,
                                  descriptors, ec);
}

std::size_t ReplyWire::size() const {
    std::size_t bytes = 0;
    for (const auto& piece : pieces)
        bytes += piece.size();
    return bytes;
}

// With pieces of 48 and 100 bytes, consuming 60 drops the first and moves the second forward by
// the remaining 12, leaving 88.
void ReplyWire::consume(std::size_t bytes) {
    auto first = pieces.begin();
    while (first != pieces.end() && bytes >= first->size()) {
        bytes -= first->size();
        ++first;
    }
    pieces.erase(pieces.begin(), first);
    if (!pieces.empty())
        pieces.front() += bytes;
}

#if defined(_WIN32)

std::size_t send_without_waiting(asio::ip::tcp::socket&, const std::vector<asio::const_buffer>&, bool,
                                 std::error_code&) {
    return 0;
}

#else

std::size_t send_without_waiting(asio::ip::tcp::socket& socket, const std::vector<asio::const_buffer>& pieces,
                                 bool more, std::error_code& ec) {
    thread_local std::vector<iovec> vectors;
    vectors.clear();
    for (const auto& piece : pieces) {
        if (vectors.size() == IOV_MAX)
            break; // the rest goes in the next call
        vectors.push_back({const_cast<void*>(piece.data()), piece.size()});
    }
    msghdr message{};
    message.msg_iov = vectors.data();
    message.msg_iovlen = vectors.size();
    for (;;) {
        const ssize_t written =
            ::sendmsg(socket.native_handle(), &message, MSG_DONTWAIT | MSG_NOSIGNAL | (more ? MSG_MORE : 0));
        if (written >= 0)
            return static_cast<std::size_t>(written);
        if (errno == EINTR)
            continue;
        // A full socket buffer returns 0 with ec untouched and a real failure returns 0 with ec
        // set, so the caller has to look at ec to tell them apart.
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            ec = std::error_code(errno, asio::error::get_system_category());
        return 0;
    }
}

#endif

} // namespace usbferry::detail
