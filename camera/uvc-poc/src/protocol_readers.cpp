#include "detail/byte_order.h"
#include "detail/log.h"
#include "detail/socket_io.h"
#include "usbferry/error.h"
#include "usbferry/handler.h"
#include "usbferry/protocol.h"

#include <cstring>
#include <functional>

namespace usbferry::UsbIpCommand {

using namespace detail;

namespace {

constexpr std::uint32_t max_transfer_buffer_length = 0x1000000;
constexpr std::uint32_t max_iso_packets = 1024;
constexpr std::uint32_t no_iso_packets = 0xFFFFFFFF;

// The end of the stream is the peer closing the connection; everything else is a socket error.
std::error_code reader_failure(const std::system_error& e) {
    UF_ERROR("asio错误：{}", e.what());
    return make_error_code(e.code() == asio::error::eof ? ErrorType::connection_closed
                                                        : ErrorType::socket_error);
}

} // namespace

OpRequest get_op_from_socket(asio::ip::tcp::socket& socket, std::error_code& ec) {
    ec.clear();
    try {
        const std::uint16_t version = get_be16(read_array<2>(socket).data());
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
    return OpReqDevlist{};
}

namespace {

// The 44 bytes after the command word of a CMD_SUBMIT, checked, then its transfer read by the operator.
UsbIpCmdSubmit submit_after_command_word(const std::uint8_t* bytes, asio::ip::tcp::socket& socket,
                                         TransferOperator& base_operator) {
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

    if (cmd.header.ep > 127)
        throw std::system_error(std::make_error_code(std::errc::protocol_error), "invalid endpoint number");
    // Any other value would be read as OUT here but routed as IN by the session.
    if (cmd.header.direction > 1)
        throw std::system_error(std::make_error_code(std::errc::protocol_error), "invalid direction");
    if (cmd.transfer_buffer_length > max_transfer_buffer_length)
        throw std::system_error(std::make_error_code(std::errc::no_buffer_space),
                                "transfer_buffer_length too large");
    if (cmd.number_of_packets > max_iso_packets && cmd.number_of_packets != no_iso_packets)
        throw std::system_error(std::make_error_code(std::errc::no_buffer_space),
                                "number_of_packets too large");

    const bool is_in = cmd.header.direction == 1;
    const auto address = static_cast<std::uint8_t>(is_in ? (cmd.header.ep | 0x80) : cmd.header.ep);
    TransferOperator* op = base_operator.get_operator_for_ep(address);
    const std::size_t iso_count =
        (cmd.number_of_packets >= 1 && cmd.number_of_packets <= max_iso_packets) ? cmd.number_of_packets : 0;
    void* transfer = op->alloc_transfer_handle(cmd.transfer_buffer_length, iso_count, cmd.header, cmd.setup);
    if (transfer == nullptr)
        throw std::system_error(std::make_error_code(std::errc::no_buffer_space),
                                "alloc_transfer_handle failed");
    cmd.transfer.set_handle(transfer, op);

    std::error_code ec;
    op->recv_transfer_data(transfer, socket, is_in ? 0 : cmd.transfer_buffer_length, ec);
    if (ec)
        throw std::system_error(ec);
    return cmd;
}

UsbIpCmdUnlink unlink_after_command_word(const std::uint8_t* bytes) {
    UsbIpCmdUnlink cmd;
    cmd.header.seqnum = get_be32(bytes);
    cmd.header.devid = get_be32(bytes + 4);
    cmd.header.direction = get_be32(bytes + 8);
    cmd.header.ep = get_be32(bytes + 12);
    cmd.unlink_seqnum = get_be32(bytes + 16);
    return cmd;
}

// A record's 48 bytes: whatever has arrived of them in one read (waiting, untimed, for the first),
// then the rest of the command word, and the rest of the record for a command that has one.
std::uint32_t read_record_head(asio::ip::tcp::socket& socket, std::array<std::uint8_t, 48>& head,
                               const std::function<void()>& record_started) {
    std::size_t have = socket.read_some(asio::buffer(head));
    record_started();
    if (have < 4)
        have += asio::read(socket, asio::buffer(head.data() + have, 4 - have));
    const std::uint32_t command = get_be32(head.data());
    if ((command == USBIP_CMD_SUBMIT || command == USBIP_CMD_UNLINK) && have < head.size())
        asio::read(socket, asio::buffer(head.data() + have, head.size() - have));
    return command;
}

template <typename ReadCommand> UrbCommand read_cmd_guarded(std::error_code& ec, ReadCommand&& read) {
    ec.clear();
    try {
        return read();
    } catch (const std::system_error& e) {
        ec = reader_failure(e);
    } catch (const std::bad_alloc&) {
        // A transfer the peer asked for could not be allocated: that connection ends, the server stays.
        UF_ERROR("asio错误：{}", "transfer allocation failed");
        ec = make_error_code(ErrorType::socket_error);
    }
    return UsbIpCmdSubmit{};
}

} // namespace

UsbIpCmdSubmit UsbIpCmdSubmit::from_socket(asio::ip::tcp::socket& socket, TransferOperator& base_operator) {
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
            return unlink_after_command_word(read_array<44>(socket).data());
        ec = make_error_code(ErrorType::unknown_command);
        return UsbIpCmdSubmit{};
    });
}

UrbCommand get_cmd_from_socket(asio::ip::tcp::socket& socket, AbstDeviceHandler& handler, std::error_code& ec,
                               const std::function<void()>& record_started) {
    return read_cmd_guarded(ec, [&]() -> UrbCommand {
        std::array<std::uint8_t, 48> head{};
        const std::uint32_t command = read_record_head(socket, head, record_started);
        UF_DEBUG("收到command: 0x{:04x}", command);
        if (command == USBIP_CMD_SUBMIT)
            return submit_after_command_word(head.data() + 4, socket, handler.get_transfer_operator());
        if (command == USBIP_CMD_UNLINK)
            return unlink_after_command_word(head.data() + 4);
        ec = make_error_code(ErrorType::unknown_command);
        return UsbIpCmdSubmit{};
    });
}

} // namespace usbferry::UsbIpCommand
