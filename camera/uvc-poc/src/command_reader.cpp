// The session's command reader: every CMD_SUBMIT is sized by its endpoint before its transfer is
// allocated, and one that no endpoint could carry costs nothing but reading it off the stream.

#include "detail/command_reader.h"

#include "detail/byte_order.h"
#include "detail/command_record.h"
#include "detail/log.h"
#include "usbferry/asio.h"
#include "usbferry/error.h"

#include <array>
#include <vector>

namespace usbferry::detail {

using UsbIpCommand::UsbIpCmdSubmit;

namespace {

constexpr std::size_t descriptor_bytes = 16;

// Reads and drops `count` bytes through a small buffer of this thread's.
void skip_bytes(asio::ip::tcp::socket& socket, std::size_t count) {
    thread_local std::array<std::uint8_t, 65536> scratch;
    while (count > 0) {
        const std::size_t n = std::min(count, scratch.size());
        asio::read(socket, asio::buffer(scratch.data(), n));
        count -= n;
    }
}

// The transfer of the size decided, owned by the command from here on.
void* allocate(TransferOperator& op, const TransferSize& size, UsbIpCmdSubmit& cmd) {
    void* transfer = op.alloc_transfer_handle(size.buffer, size.iso_packets, cmd.header, cmd.setup);
    if (transfer == nullptr)
        throw std::system_error(std::make_error_code(std::errc::no_buffer_space),
                                "alloc_transfer_handle failed");
    cmd.transfer.set_handle(transfer, &op);
    return transfer;
}

RefusedSubmit refuse(UsbIpCmdSubmit&& cmd, const Refusal& refusal) {
    return RefusedSubmit{std::move(cmd), refusal};
}

// Isochronous IN: only descriptors follow the record, so they are checked before any buffer exists.
SessionCommand read_iso_in(asio::ip::tcp::socket& socket, UsbIpCmdSubmit&& cmd, TransferOperator& op,
                           UsbDevice::EndpointMatch&& endpoint, const TransferSize& size) {
    thread_local std::vector<std::uint8_t> wire;
    thread_local std::vector<UsbIpIsoPacketDescriptor> packets;
    wire.resize(size.iso_packets * descriptor_bytes);
    asio::read(socket, asio::buffer(wire));
    packets.clear();
    for (std::size_t i = 0; i < size.iso_packets; ++i)
        packets.push_back(UsbIpIsoPacketDescriptor::from_bytes(wire.data() + i * descriptor_bytes));
    if (const auto refusal = check_iso_packets(packets, size.buffer, endpoint.first))
        return refuse(std::move(cmd), *refusal);

    void* transfer = allocate(op, size, cmd);
    for (std::size_t i = 0; i < packets.size(); ++i)
        op.set_iso_descriptor(transfer, i, packets[i]);
    return SizedSubmit{std::move(cmd), std::move(endpoint)};
}

SessionCommand read_submit(asio::ip::tcp::socket& socket, AbstDeviceHandler& handler, const UsbDevice& device,
                           const std::uint8_t* record) {
    UsbIpCmdSubmit cmd = parse_submit_record(record);
    const bool is_in = cmd.header.direction == 1;
    const auto address = static_cast<std::uint8_t>(is_in ? (cmd.header.ep | 0x80) : cmd.header.ep);
    auto endpoint = device.find_ep(address);
    const TransferSize size = size_transfer(cmd, endpoint ? &endpoint->first : nullptr);

    // What the host sends after the record: the OUT payload, then the packet descriptors.
    const std::size_t payload = is_in ? 0 : cmd.transfer_buffer_length;
    const std::size_t sent_packets =
        (cmd.number_of_packets >= 1 && cmd.number_of_packets <= max_iso_packets) ? cmd.number_of_packets : 0;
    if (size.refusal) {
        skip_bytes(socket, payload + sent_packets * descriptor_bytes);
        return refuse(std::move(cmd), *size.refusal);
    }
    TransferOperator& op = *handler.get_transfer_operator().get_operator_for_ep(address);
    const bool isochronous = endpoint->first.transfer_type() == 1;
    if (isochronous && is_in)
        return read_iso_in(socket, std::move(cmd), op, std::move(*endpoint), size);

    void* transfer = allocate(op, size, cmd);
    // Payload bytes past the buffer (a control transfer naming more than wLength) and descriptors the
    // transfer does not keep (a control transfer has no packets) are read off the stream; only a
    // control transfer keeps less of either, so what is kept always comes first.
    const std::size_t kept_payload = std::min(payload, size.buffer);
    std::error_code ec;
    op.recv_transfer_data(transfer, socket, kept_payload, ec);
    if (ec)
        throw std::system_error(ec);
    skip_bytes(socket, payload - kept_payload + (sent_packets - size.iso_packets) * descriptor_bytes);
    if (isochronous) {
        thread_local std::vector<UsbIpIsoPacketDescriptor> packets;
        packets.clear();
        for (std::size_t i = 0; i < size.iso_packets; ++i)
            packets.push_back(op.get_iso_descriptor(transfer, i));
        if (const auto refusal = check_iso_packets(packets, size.buffer, endpoint->first)) {
            cmd.transfer.reset();
            return refuse(std::move(cmd), *refusal);
        }
    }
    return SizedSubmit{std::move(cmd), std::move(*endpoint)};
}

} // namespace

SessionCommand read_session_command(asio::ip::tcp::socket& socket, AbstDeviceHandler& handler,
                                    const UsbDevice& device, std::error_code& ec,
                                    const std::function<void()>& record_started) {
    ec.clear();
    try {
        std::array<std::uint8_t, 48> head{};
        const std::uint32_t command = read_record_head(socket, head, record_started);
        UF_DEBUG("收到command: 0x{:04x}", command);
        if (command == USBIP_CMD_SUBMIT)
            return read_submit(socket, handler, device, head.data() + 4);
        if (command == USBIP_CMD_UNLINK)
            return parse_unlink_record(head.data() + 4);
        ec = make_error_code(ErrorType::unknown_command);
    } catch (const std::system_error& e) {
        ec = reader_failure(e);
    } catch (const std::bad_alloc&) {
        ec = allocation_failure();
    }
    return RefusedSubmit{};
}

} // namespace usbferry::detail
