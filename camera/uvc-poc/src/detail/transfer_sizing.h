#pragma once

// What a CMD_SUBMIT may make the server allocate: sized by what its endpoint can return, and refused
// (answered at once with an error status, as a host controller refuses a URB) when no endpoint could
// carry it.

#include "usbferry/device.h"
#include "usbferry/protocol.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace usbferry::detail {

struct Refusal {
    std::int32_t status = 0;
    std::string_view reason; // a fixed text: the session counts refusals by it
};

struct TransferSize {
    std::optional<Refusal> refusal;
    std::size_t buffer = 0;      // bytes to allocate
    std::size_t iso_packets = 0; // descriptors the transfer keeps
};

// Bytes one packet of an isochronous endpoint may carry: wMaxPacketSize with its extra transactions.
[[nodiscard]] std::size_t iso_packet_limit(const UsbEndpoint& endpoint);

// Decided from the record alone, before anything after it is read. `endpoint` is null when the
// device has no such endpoint in its current alternate settings.
[[nodiscard]] TransferSize size_transfer(const UsbIpCommand::UsbIpCmdSubmit& cmd,
                                         const UsbEndpoint* endpoint);

// The packets of an isochronous URB against its endpoint and its buffer of `buffer` bytes.
[[nodiscard]] std::optional<Refusal> check_iso_packets(std::span<const UsbIpIsoPacketDescriptor> packets,
                                                       std::size_t buffer, const UsbEndpoint& endpoint);

} // namespace usbferry::detail
