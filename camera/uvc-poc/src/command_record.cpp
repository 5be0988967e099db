// The parts of a URB command record that both readers share.

#include "detail/command_record.h"

#include "detail/byte_order.h"
#include "detail/log.h"
#include "usbferry/asio.h"
#include "usbferry/error.h"

namespace usbferry::detail {

using UsbIpCommand::UsbIpCmdSubmit;
using UsbIpCommand::UsbIpCmdUnlink;

namespace {

// 16 MiB; a length of exactly this value is still accepted.
constexpr std::uint32_t max_transfer_buffer_length = 0x1000000;
// Accepted although it exceeds the packet limit: it marks a URB without isochronous packets, and
// the session's reader counts no descriptors for it.
constexpr std::uint32_t no_iso_packets = 0xFFFFFFFF;

} // namespace

// Only the end of the stream counts as a closed connection. A record rejected by
// parse_submit_record, for example for a bad direction, also lands here and becomes a socket
// error.
std::error_code reader_failure(const std::system_error& e) {
    UF_ERROR("asio错误：{}", e.what());
    return make_error_code(e.code() == asio::error::eof ? ErrorType::connection_closed
                                                        : ErrorType::socket_error);
}

std::error_code allocation_failure() {
    UF_ERROR("asio错误：{}", "transfer allocation failed");
    return make_error_code(ErrorType::socket_error);
}

// Offsets are relative to the byte after the command word, so the setup packet at 36 sits at byte
// 40 of the full record and ends it at 48.
UsbIpCmdSubmit parse_submit_record(const std::uint8_t* bytes) {
    UsbIpCmdSubmit cmd;
    cmd.header.command = USBIP_CMD_SUBMIT;
    cmd.header.seqnum = get_be32(bytes);
    cmd.header.devid = get_be32(bytes + 4);
    cmd.header.direction = get_be32(bytes + 8);
    cmd.header.ep = get_be32(bytes + 12);
    cmd.transfer_flags = get_be32(bytes + 16);
    cmd.transfer_buffer_length = get_be32(bytes + 20);
    cmd.start_frame = get_be32(bytes + 24);
    cmd.number_of_packets = get_be32(bytes + 28);
    cmd.interval = get_be32(bytes + 32);
    cmd.setup = SetupPacket::from_bytes(bytes + 36);

    // Leaves bit 7 free for the direction: the reader turns endpoint 1 IN into address 0x81.
    if (cmd.header.ep > 127)
        throw std::system_error(std::make_error_code(std::errc::protocol_error), "invalid endpoint number");
    // Any other value would be read as OUT here but routed as IN by the session.
    if (cmd.header.direction > 1)
        throw std::system_error(std::make_error_code(std::errc::protocol_error), "invalid direction");
    if (cmd.transfer_buffer_length > max_transfer_buffer_length)
        throw std::system_error(std::make_error_code(std::errc::no_buffer_space),
                                "transfer_buffer_length too large");
    // 1024 passes and 1025 throws, which bounds the descriptors that follow to 16384 bytes.
    if (cmd.number_of_packets > max_iso_packets && cmd.number_of_packets != no_iso_packets)
        throw std::system_error(std::make_error_code(std::errc::no_buffer_space),
                                "number_of_packets too large");
    return cmd;
}

// Uses only the first 20 of the 44 bytes; the rest is padding, and no field is range-checked.
UsbIpCmdUnlink parse_unlink_record(const std::uint8_t* bytes) {
    UsbIpCmdUnlink cmd;
    cmd.header.seqnum = get_be32(bytes);
    cmd.header.devid = get_be32(bytes + 4);
    cmd.header.direction = get_be32(bytes + 8);
    cmd.header.ep = get_be32(bytes + 12);
    cmd.unlink_seqnum = get_be32(bytes + 16);
    return cmd;
}

std::uint32_t read_record_head(asio::ip::tcp::socket& socket, std::array<std::uint8_t, 48>& head,
                               const std::function<void()>& record_started) {
    // May return anything from 1 to 48 bytes. It throws if the stream ends first, and then
    // record_started is not called.
    std::size_t have = socket.read_some(asio::buffer(head));
    record_started();
    if (have < 4)
        have += asio::read(socket, asio::buffer(head.data() + have, 4 - have));
    const std::uint32_t command = get_be32(head.data());
    // With 2 bytes arrived, the step above fetches 2 more and this one the remaining 44. An
    // unknown command skips this read, since waiting for bytes the peer may never send would
    // block; head may then be only partly filled.
    if ((command == USBIP_CMD_SUBMIT || command == USBIP_CMD_UNLINK) && have < head.size())
        asio::read(socket, asio::buffer(head.data() + have, head.size() - have));
    return command;
}

} // namespace usbferry::detail
