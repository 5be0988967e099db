/*
 * Works out how many bytes and isochronous packets a USB/IP submit command may use on its
 * endpoint, or which refusal answers it. size_transfer() decides from the command header and the
 * endpoint's transfer type, while check_iso_packets() tests the packet descriptors against the
 * buffer length. Both take the per-packet ceiling from iso_packet_limit(), and neither keeps
 * state.
 */
#include "detail/transfer_sizing.h"

#include "detail/command_record.h"

#include <algorithm>

namespace usbferry::detail {

namespace {

constexpr std::uint8_t control_type = 0;
constexpr std::uint8_t isochronous_type = 1;

constexpr Refusal no_endpoint{USBIP_STATUS_ENOENT, "设备当前没有这个端点"};
constexpr Refusal no_packets{USBIP_STATUS_EINVAL, "等时 URB 没有包描述符"};
constexpr Refusal longer_than_packets{USBIP_STATUS_EMSGSIZE, "transfer_buffer_length 超过各包上限之和"};
constexpr Refusal packet_too_long{USBIP_STATUS_EMSGSIZE, "等时包长度超过端点的包长上限"};
constexpr Refusal packet_outside{USBIP_STATUS_EINVAL, "等时包超出 transfer_buffer_length"};

} // namespace

std::size_t iso_packet_limit(const UsbEndpoint& endpoint) {
    // Bits 11-12 hold the extra transactions per microframe and bits 0-10 the packet size: 0x1400
    // gives 1024 * 3 = 3072.
    const std::size_t transactions = ((endpoint.max_packet_size >> 11) & 3u) + 1;
    return std::size_t{endpoint.max_packet_size & 0x7FFu} * transactions;
}

TransferSize size_transfer(const UsbIpCommand::UsbIpCmdSubmit& cmd, const UsbEndpoint* endpoint) {
    if (endpoint == nullptr)
        return {no_endpoint};
    // A count outside 1..max_iso_packets becomes 0, which refuses an isochronous transfer but is
    // normal for the other types.
    const std::size_t packets =
        (cmd.number_of_packets >= 1 && cmd.number_of_packets <= max_iso_packets) ? cmd.number_of_packets : 0;
    switch (endpoint->transfer_type()) {
    case control_type:
        // A control transfer moves at most wLength bytes, whatever buffer the host names; it has no
        // packets.
        return {std::nullopt, std::min<std::size_t>(cmd.transfer_buffer_length, cmd.setup.wLength), 0};
    case isochronous_type:
        if (packets == 0)
            return {no_packets};
        if (cmd.transfer_buffer_length > packets * iso_packet_limit(*endpoint))
            return {longer_than_packets};
        return {std::nullopt, cmd.transfer_buffer_length, packets};
    default:
        // Bulk and interrupt: the endpoint's operator may keep less (the status endpoint keeps one packet).
        return {std::nullopt, cmd.transfer_buffer_length, packets};
    }
}

std::optional<Refusal> check_iso_packets(std::span<const UsbIpIsoPacketDescriptor> packets,
                                         std::size_t buffer, const UsbEndpoint& endpoint) {
    const std::size_t limit = iso_packet_limit(endpoint);
    for (const auto& p : packets) {
        if (p.length > limit)
            return packet_too_long;
        // The offset is tested first so that the subtraction cannot wrap: with a 3000-byte buffer,
        // offset 2000 leaves 1000, and length 1024 is refused.
        if (p.offset > buffer || p.length > buffer - p.offset)
            return packet_outside;
    }
    return std::nullopt;
}

} // namespace usbferry::detail
