/*
 * Reads the next request from a connection, either an operation or a URB command, and picks the
 * parser by its code. The entry points turn exceptions from the nested reads into ec and then
 * return a placeholder object, so callers must check ec before using the result. For a submit, the
 * handler's transfer operator allocates the transfer and receives its payload.
 */
#include "detail/byte_order.h"
#include "detail/command_record.h"
#include "detail/log.h"
#include "detail/socket_io.h"
#include "usbferry/error.h"
#include "usbferry/handler.h"
#include "usbferry/protocol.h"

#include <cstring>
#include <functional>

namespace usbferry::UsbIpCommand {

using namespace detail;

OpRequest get_op_from_socket(asio::ip::tcp::socket& socket, std::error_code& ec) {
    ec.clear();
    try {
        const std::uint16_t version = get_be16(read_array<2>(socket).data());
        // Version 0 is accepted as well as USBIP_VERSION; any other value stops the read before
        // the code word.
        if (version != USBIP_VERSION && version != 0x0000) {
            ec = make_error_code(ErrorType::unknown_version);
            return OpReqDevlist{};
        }
        const std::uint16_t code = get_be16(read_array<2>(socket).data());
        UF_DEBUG("收到op: 0x{:04x}", code);
        if (code == OP_REQ_IMPORT)
            return OpReqImport::from_socket(socket);
        if (code == OP_REQ_DEVLIST)
            return OpReqDevlist::from_socket(socket);
        ec = make_error_code(ErrorType::unknown_command);
    } catch (const std::system_error& e) {
        ec = reader_failure(e);
    }
    // This placeholder looks like a real device list request; only ec tells them apart.
    return OpReqDevlist{};
}

namespace {

// The 44 bytes after the command word of a CMD_SUBMIT, checked, then its transfer read by the operator.
UsbIpCmdSubmit submit_after_command_word(const std::uint8_t* bytes, asio::ip::tcp::socket& socket,
                                         TransferOperator& base_operator) {
    UsbIpCmdSubmit cmd = parse_submit_record(bytes);
    const bool is_in = cmd.header.direction == 1;
    // Bit 7 marks IN: endpoint 1 gives 0x81 for IN and 0x01 for OUT.
    const auto address = static_cast<std::uint8_t>(is_in ? (cmd.header.ep | 0x80) : cmd.header.ep);
    TransferOperator* op = base_operator.get_operator_for_ep(address);
    // A packet count outside 1 to max_iso_packets allocates no descriptors, so the transfer is
    // treated as not isochronous.
    const std::size_t iso_count =
        (cmd.number_of_packets >= 1 && cmd.number_of_packets <= max_iso_packets) ? cmd.number_of_packets : 0;
    void* transfer = op->alloc_transfer_handle(cmd.transfer_buffer_length, iso_count, cmd.header, cmd.setup);
    if (transfer == nullptr)
        throw std::system_error(std::make_error_code(std::errc::no_buffer_space),
                                "alloc_transfer_handle failed");
    // Stored before the payload is read, so cmd already holds the transfer and its operator if the
    // next step throws.
    cmd.transfer.set_handle(transfer, op);

    std::error_code ec;
    // An IN submit carries no payload, hence length 0, but the call is still needed because
    // isochronous descriptors follow in both directions.
    op->recv_transfer_data(transfer, socket, is_in ? 0 : cmd.transfer_buffer_length, ec);
    // Rethrown so that both ways an operator can fail end up in read_cmd_guarded.
    if (ec)
        throw std::system_error(ec);
    return cmd;
}

// ec is cleared before read runs, so an error that read sets itself while returning normally
// survives. bad_alloc is caught too, since the peer's lengths decide how much is allocated.
template <typename ReadCommand> UrbCommand read_cmd_guarded(std::error_code& ec, ReadCommand&& read) {
    ec.clear();
    try {
        return read();
    } catch (const std::system_error& e) {
        ec = reader_failure(e);
    } catch (const std::bad_alloc&) {
        ec = allocation_failure();
    }
    return UsbIpCmdSubmit{};
}

} // namespace

UsbIpCmdSubmit UsbIpCmdSubmit::from_socket(asio::ip::tcp::socket& socket, TransferOperator& base_operator) {
    // A record has 48 bytes, and the caller has already consumed the 4-byte command word.
    const auto bytes = read_array<44>(socket);
    return submit_after_command_word(bytes.data(), socket, base_operator);
}

UrbCommand get_cmd_from_socket(asio::ip::tcp::socket& socket, AbstDeviceHandler& handler,
                               std::error_code& ec) {
    return read_cmd_guarded(ec, [&]() -> UrbCommand {
        const std::uint32_t command = get_be32(read_array<4>(socket).data());
        UF_DEBUG("收到command: 0x{:04x}", command);
        if (command == USBIP_CMD_SUBMIT)
            return UsbIpCmdSubmit::from_socket(socket, handler.get_transfer_operator());
        if (command == USBIP_CMD_UNLINK)
            return parse_unlink_record(read_array<44>(socket).data());
        ec = make_error_code(ErrorType::unknown_command);
        return UsbIpCmdSubmit{};
    });
}

} // namespace usbferry::UsbIpCommand
