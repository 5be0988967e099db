#pragma once

// The small fixed records of the USB/IP protocol that transfers and handlers share.

#include "usbferry/export.h"
#include "usbferry/socket.h"

#include <array>
#include <cstdint>

namespace usbferry {

inline constexpr std::uint16_t USBIP_VERSION = 0x0111;
inline constexpr std::uint32_t USBIP_CMD_SUBMIT = 1;
inline constexpr std::uint32_t USBIP_CMD_UNLINK = 2;
inline constexpr std::uint32_t USBIP_RET_SUBMIT = 3;
inline constexpr std::uint32_t USBIP_RET_UNLINK = 4;
// Statuses travel as the negated Linux errno values, whatever the system either side runs.
inline constexpr std::int32_t USBIP_STATUS_ENOENT = -2;    // no such endpoint
inline constexpr std::int32_t USBIP_STATUS_EINVAL = -22;   // a URB no controller would take
inline constexpr std::int32_t USBIP_STATUS_EPIPE = -32;    // the endpoint stalled
inline constexpr std::int32_t USBIP_STATUS_EMSGSIZE = -90; // more than the endpoint can carry
inline constexpr std::int32_t USBIP_STATUS_ECONNRESET = -104;

// The first 20 bytes of every URB record.
struct USBFERRY_EXPORT UsbIpHeaderBasic {
    std::uint32_t command = 0;
    std::uint32_t seqnum = 0;
    std::uint32_t devid = 0;
    std::uint32_t direction = 0; // 0 OUT, 1 IN
    std::uint32_t ep = 0;        // endpoint number without the direction bit

    [[nodiscard]] std::array<std::uint8_t, 20> to_bytes() const;
    // Client side: reads the 16 bytes that follow the command word.
    void from_socket(asio::ip::tcp::socket& socket);
    // Replies carry devid, direction and ep 0.
    void set_as_server();
    [[nodiscard]] static UsbIpHeaderBasic get_server_header(std::uint32_t command, std::uint32_t seqnum);

    friend bool operator==(const UsbIpHeaderBasic&, const UsbIpHeaderBasic&) = default;
};

struct USBFERRY_EXPORT UsbIpIsoPacketDescriptor {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    std::uint32_t actual_length = 0;
    std::uint32_t status = 0;

    [[nodiscard]] std::array<std::uint8_t, 16> to_bytes() const;
    [[nodiscard]] static UsbIpIsoPacketDescriptor from_bytes(const std::uint8_t* bytes);
    [[nodiscard]] static UsbIpIsoPacketDescriptor from_socket(asio::ip::tcp::socket& socket);

    friend bool operator==(const UsbIpIsoPacketDescriptor&, const UsbIpIsoPacketDescriptor&) = default;
};

// The 8 setup bytes; they travel in USB order (little-endian words), never byte-swapped as the
// surrounding USB/IP header is.
struct USBFERRY_EXPORT SetupPacket {
    std::uint8_t bmRequestType = 0;
    std::uint8_t bRequest = 0;
    std::uint16_t wValue = 0;
    std::uint16_t wIndex = 0;
    std::uint16_t wLength = 0;

    [[nodiscard]] std::array<std::uint8_t, 8> to_bytes() const;
    [[nodiscard]] static SetupPacket from_bytes(const std::uint8_t* bytes);

    friend bool operator==(const SetupPacket&, const SetupPacket&) = default;
};

} // namespace usbferry
