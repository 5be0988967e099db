/*
 * Encodes and decodes the URB phase of USB/IP: submit and unlink commands and their replies. Each
 * starts with a 48-byte record whose first 20 bytes are the common header; submit messages may be
 * followed by payload and isochronous descriptors, which the transfer's operator writes. The
 * from_socket readers of these records expect the command word to be consumed already, so they
 * read 44 bytes and fill in the command themselves. Fields are big-endian except those inside the
 * setup packet.
 */
#include "detail/byte_order.h"
#include "detail/log.h"
#include "detail/socket_io.h"
#include "usbferry/protocol.h"

#include <cstring>

namespace usbferry {

using namespace detail;

// ---- small records -------------------------------------------------------------------------------

std::array<std::uint8_t, 20> UsbIpHeaderBasic::to_bytes() const {
    // Five words of four bytes each: command, seqnum, devid, direction and ep.
    std::array<std::uint8_t, 20> bytes{};
    put_be32(bytes.data(), command);
    put_be32(bytes.data() + 4, seqnum);
    put_be32(bytes.data() + 8, devid);
    put_be32(bytes.data() + 12, direction);
    put_be32(bytes.data() + 16, ep);
    return bytes;
}

// Reads the 16 bytes after the command word and leaves command unchanged, so the caller has to set
// it.
void UsbIpHeaderBasic::from_socket(asio::ip::tcp::socket& socket) {
    const auto bytes = read_array<16>(socket);
    seqnum = get_be32(bytes.data());
    devid = get_be32(bytes.data() + 4);
    direction = get_be32(bytes.data() + 8);
    ep = get_be32(bytes.data() + 12);
}

// Replies carry zero in these three fields; command and seqnum stay, as the peer needs seqnum to
// match the reply to its request.
void UsbIpHeaderBasic::set_as_server() {
    devid = 0;
    direction = 0;
    ep = 0;
}

UsbIpHeaderBasic UsbIpHeaderBasic::get_server_header(std::uint32_t command, std::uint32_t seqnum) {
    return UsbIpHeaderBasic{command, seqnum, 0, 0, 0};
}

// Each descriptor takes 16 bytes, the stride the transfer operator uses when it packs several in a
// row.
std::array<std::uint8_t, 16> UsbIpIsoPacketDescriptor::to_bytes() const {
    std::array<std::uint8_t, 16> bytes{};
    put_be32(bytes.data(), offset);
    put_be32(bytes.data() + 4, length);
    put_be32(bytes.data() + 8, actual_length);
    put_be32(bytes.data() + 12, status);
    return bytes;
}

// The caller must provide at least 16 readable bytes. Nothing is checked here, so offset and
// length still have to be compared with the buffer before use.
UsbIpIsoPacketDescriptor UsbIpIsoPacketDescriptor::from_bytes(const std::uint8_t* bytes) {
    return {get_be32(bytes), get_be32(bytes + 4), get_be32(bytes + 8), get_be32(bytes + 12)};
}

UsbIpIsoPacketDescriptor UsbIpIsoPacketDescriptor::from_socket(asio::ip::tcp::socket& socket) {
    const auto bytes = read_array<16>(socket);
    return from_bytes(bytes.data());
}

// USB defines setup packets as little-endian, so these bytes keep that order inside an otherwise
// big-endian record: wValue 0x0100 is sent as 00 01.
std::array<std::uint8_t, 8> SetupPacket::to_bytes() const {
    std::array<std::uint8_t, 8> bytes{bmRequestType, bRequest};
    put_le16(bytes.data() + 2, wValue);
    put_le16(bytes.data() + 4, wIndex);
    put_le16(bytes.data() + 6, wLength);
    return bytes;
}

SetupPacket SetupPacket::from_bytes(const std::uint8_t* bytes) {
    return {bytes[0], bytes[1], get_le16(bytes + 2), get_le16(bytes + 4), get_le16(bytes + 6)};
}

namespace UsbIpCommand {

// ---- CMD_SUBMIT, CMD_UNLINK ---------------------------------------------------------------------------

std::array<std::uint8_t, 48> UsbIpCmdSubmit::header_bytes() const {
    // The 20-byte header and five words reach offset 40, and the 8 setup bytes complete the 48.
    std::array<std::uint8_t, 48> bytes{};
    const auto basic = header.to_bytes();
    std::memcpy(bytes.data(), basic.data(), basic.size());
    put_be32(bytes.data() + 20, transfer_flags);
    put_be32(bytes.data() + 24, transfer_buffer_length);
    put_be32(bytes.data() + 28, start_frame);
    put_be32(bytes.data() + 32, number_of_packets);
    put_be32(bytes.data() + 36, interval);
    const auto setup_bytes = setup.to_bytes();
    std::memcpy(bytes.data() + 40, setup_bytes.data(), setup_bytes.size());
    return bytes;
}

void UsbIpCmdSubmit::to_socket(asio::ip::tcp::socket& socket, std::error_code& ec) const {
    const auto bytes = header_bytes();
    asio::write(socket, asio::buffer(bytes), ec);
    // Without a transfer there is nothing to follow the record, and after a failed write the
    // stream cannot be continued.
    if (ec || !transfer)
        return;
    auto* op = transfer.get_operator();
    const bool is_in = op->transfer_is_in(transfer.get());
    // For IN the host sends no payload, so the length is 0 even though the record names a buffer
    // size. The call is still made because the operator may have isochronous descriptors to send.
    op->send_transfer_data(transfer.get(), socket, is_in ? 0 : transfer_buffer_length, ec);
}

} // namespace UsbIpCommand

namespace {

// CMD_UNLINK and RET_UNLINK share one layout: the word at offset 20 is unlink_seqnum or status.
std::array<std::uint8_t, 48> unlink_bytes(const UsbIpHeaderBasic& header, std::uint32_t word) {
    // The bytes from 24 to 47 stay zero; they pad the message to the same size as a submit record.
    std::array<std::uint8_t, 48> bytes{};
    const auto basic = header.to_bytes();
    std::memcpy(bytes.data(), basic.data(), basic.size());
    put_be32(bytes.data() + 20, word);
    return bytes;
}

// The 44 bytes after the command word of an unlink record: header rest and the word at offset 20.
std::uint32_t read_unlink_rest(asio::ip::tcp::socket& socket, UsbIpHeaderBasic& header) {
    // All 44 bytes must be consumed although only the first 20 are used; otherwise the next
    // command would be read from the middle of this padding.
    const auto bytes = read_array<44>(socket);
    header.seqnum = get_be32(bytes.data());
    header.devid = get_be32(bytes.data() + 4);
    header.direction = get_be32(bytes.data() + 8);
    header.ep = get_be32(bytes.data() + 12);
    // Offset 16 here is offset 20 of the full record, because the 4-byte command word is not in
    // this buffer.
    return get_be32(bytes.data() + 16);
}

} // namespace

namespace UsbIpCommand {

std::array<std::uint8_t, 48> UsbIpCmdUnlink::to_bytes() const {
    return unlink_bytes(header, unlink_seqnum);
}

void UsbIpCmdUnlink::to_socket(asio::ip::tcp::socket& socket, std::error_code& ec) const {
    const auto bytes = to_bytes();
    asio::write(socket, asio::buffer(bytes), ec);
}

UsbIpCmdUnlink UsbIpCmdUnlink::from_socket(asio::ip::tcp::socket& socket) {
    UsbIpCmdUnlink cmd;
    cmd.unlink_seqnum = read_unlink_rest(socket, cmd.header);
    // read_unlink_rest does not set the command, so it is filled in here to let to_bytes reproduce
    // the record.
    cmd.header.command = USBIP_CMD_UNLINK;
    return cmd;
}

} // namespace UsbIpCommand

namespace UsbIpResponse {

// ---- RET_SUBMIT ---------------------------------------------------------------------------------------

UsbIpRetSubmit UsbIpRetSubmit::create_ret_submit(std::uint32_t seqnum, std::int32_t status,
                                                 std::uint32_t actual_length, std::uint32_t start_frame,
                                                 std::uint32_t number_of_packets, TransferHandle transfer) {
    // The other factories for submit replies all end here. The header gets the request's seqnum
    // and zeros for device, direction and endpoint.
    UsbIpRetSubmit reply;
    reply.header = UsbIpHeaderBasic::get_server_header(USBIP_RET_SUBMIT, seqnum);
    reply.status = status;
    reply.actual_length = actual_length;
    reply.start_frame = start_frame;
    reply.number_of_packets = number_of_packets;
    reply.error_count = 0;
    // The reply takes over the handle, so the payload stays reachable until to_socket has run.
    reply.transfer = std::move(transfer);
    return reply;
}

UsbIpRetSubmit UsbIpRetSubmit::create_ret_submit_ok_with_no_iso(std::uint32_t seqnum,
                                                                std::uint32_t actual_length,
                                                                TransferHandle transfer) {
    return create_ret_submit(seqnum, 0, actual_length, 0, 0, std::move(transfer));
}

UsbIpRetSubmit UsbIpRetSubmit::create_ret_submit_ok_without_data(std::uint32_t seqnum,
                                                                 std::uint32_t actual_length) {
    // Suits a reply with no bytes to return, such as an OUT transfer where actual_length only
    // tells how much was accepted. With an empty handle to_socket writes the record alone.
    return create_ret_submit(seqnum, 0, actual_length, 0, 0, TransferHandle{});
}

UsbIpRetSubmit UsbIpRetSubmit::create_ret_submit_epipe_no_iso(std::uint32_t seqnum,
                                                              std::uint32_t actual_length,
                                                              TransferHandle transfer) {
    // EPIPE is the status Linux uses for a stalled endpoint. This variant keeps the transfer, so
    // bytes produced before the stall can still be returned.
    return create_ret_submit(seqnum, USBIP_STATUS_EPIPE, actual_length, 0, 0, std::move(transfer));
}

UsbIpRetSubmit UsbIpRetSubmit::create_ret_submit_epipe_without_data(std::uint32_t seqnum,
                                                                    std::uint32_t actual_length) {
    // A stall with no payload; the empty handle makes to_socket send only the 48-byte record.
    return create_ret_submit(seqnum, USBIP_STATUS_EPIPE, actual_length, 0, 0, TransferHandle{});
}

// status is passed on unchanged, so it must already be in the form the peer expects: 0 for
// success, a negative errno value for failure.
UsbIpRetSubmit UsbIpRetSubmit::create_ret_submit_with_status_and_no_data(std::uint32_t seqnum,
                                                                         std::int32_t status,
                                                                         std::uint32_t actual_length) {
    return create_ret_submit(seqnum, status, actual_length, 0, 0, TransferHandle{});
}

UsbIpRetSubmit UsbIpRetSubmit::create_ret_submit_with_status_and_no_iso(std::uint32_t seqnum,
                                                                        std::int32_t status,
                                                                        std::uint32_t actual_length,
                                                                        TransferHandle transfer) {
    return create_ret_submit(seqnum, status, actual_length, 0, 0, std::move(transfer));
}

std::array<std::uint8_t, 48> UsbIpRetSubmit::header_bytes() const {
    // Has the same layout as a submit record up to offset 40, with status, actual_length and
    // error_count in place of flags, buffer length and interval. The last 8 bytes, where a command
    // holds its setup packet, stay zero.
    std::array<std::uint8_t, 48> bytes{};
    const auto basic = header.to_bytes();
    std::memcpy(bytes.data(), basic.data(), basic.size());
    // The cast keeps the bit pattern, so a status of -32 is sent as 0xFFFFFFE0 and read back as
    // -32.
    put_be32(bytes.data() + 20, static_cast<std::uint32_t>(status));
    put_be32(bytes.data() + 24, actual_length);
    put_be32(bytes.data() + 28, start_frame);
    put_be32(bytes.data() + 32, number_of_packets);
    put_be32(bytes.data() + 36, error_count);
    return bytes;
}

void UsbIpRetSubmit::to_socket(asio::ip::tcp::socket& socket, std::error_code& ec) const {
    const auto bytes = header_bytes();
    // The record alone is enough when there is no transfer, or when there are neither bytes nor
    // packets to report. With packets but zero bytes the descriptors must still be sent, so that
    // case goes on to the operator.
    if (!transfer || (actual_length == 0 && number_of_packets == 0)) {
        asio::write(socket, asio::buffer(bytes), ec);
        return;
    }
    auto* op = transfer.get_operator();
    // Only IN returns payload. An OUT transfer of 512 bytes reports actual_length 512 but sends no
    // data, since those bytes came from the peer.
    const std::size_t length = op->transfer_is_in(transfer.get()) ? actual_length : 0;
    // Record and payload go to the operator in one call, so it can check the payload before any
    // byte of the record is written.
    op->send_ret_submit(transfer.get(), socket, bytes, length, number_of_packets, ec);
}

// Reads the record only and leaves transfer empty. Any payload or descriptors are still in the
// socket, and the caller must know from its own request whether they follow, because server
// replies set direction to 0.
UsbIpRetSubmit UsbIpRetSubmit::from_socket(asio::ip::tcp::socket& socket) {
    const auto bytes = read_array<44>(socket);
    UsbIpRetSubmit reply;
    reply.header.command = USBIP_RET_SUBMIT;
    reply.header.seqnum = get_be32(bytes.data());
    reply.header.devid = get_be32(bytes.data() + 4);
    reply.header.direction = get_be32(bytes.data() + 8);
    reply.header.ep = get_be32(bytes.data() + 12);
    reply.status = static_cast<std::int32_t>(get_be32(bytes.data() + 16));
    reply.actual_length = get_be32(bytes.data() + 20);
    reply.start_frame = get_be32(bytes.data() + 24);
    reply.number_of_packets = get_be32(bytes.data() + 28);
    // The 8 bytes after this word are padding; they have been consumed with the record but are not
    // stored.
    reply.error_count = get_be32(bytes.data() + 32);
    return reply;
}

// ---- RET_UNLINK ---------------------------------------------------------------------------------------

UsbIpRetUnlink UsbIpRetUnlink::create_ret_unlink(std::uint32_t seqnum, std::int32_t status) {
    // seqnum is that of the unlink command itself, not of the transfer it wanted to cancel.
    UsbIpRetUnlink reply;
    reply.header = UsbIpHeaderBasic::get_server_header(USBIP_RET_UNLINK, seqnum);
    reply.status = status;
    return reply;
}

UsbIpRetUnlink UsbIpRetUnlink::create_ret_unlink_success(std::uint32_t seqnum) {
    return create_ret_unlink(seqnum, 0);
}

std::array<std::uint8_t, 48> UsbIpRetUnlink::to_bytes() const {
    // The signed status goes into the word at offset 20, where the command has unlink_seqnum; -104
    // becomes 0xFFFFFF98.
    return unlink_bytes(header, static_cast<std::uint32_t>(status));
}

void UsbIpRetUnlink::to_socket(asio::ip::tcp::socket& socket, std::error_code& ec) const {
    UF_DEBUG("RET_UNLINK to_socket: seqnum={} status={}", header.seqnum, status);
    const auto bytes = to_bytes();
    asio::write(socket, asio::buffer(bytes), ec);
}

UsbIpRetUnlink UsbIpRetUnlink::from_socket(asio::ip::tcp::socket& socket) {
    UsbIpRetUnlink reply;
    // The helper fills reply.header and returns the word at offset 20, which is turned back into a
    // signed status here. The command is set afterwards because the helper leaves it alone.
    reply.status = static_cast<std::int32_t>(read_unlink_rest(socket, reply.header));
    reply.header.command = USBIP_RET_UNLINK;
    return reply;
}

} // namespace UsbIpResponse

} // namespace usbferry
