#pragma once

// The test device the demo server exports: one vendor-specific interface with a bulk IN/OUT pair
// that echoes, an interrupt IN endpoint whose URBs wait until unlinked, and an isochronous IN
// endpoint that fills every packet with a known pattern.

#include "usbferry/device.h"

#include <cstdint>
#include <memory>
#include <string>

namespace usbferry_demo {

inline constexpr std::uint16_t kDemoVendorId = 0x1234;
inline constexpr std::uint16_t kDemoProductId = 0x0001;
inline constexpr std::uint8_t kBulkIn = 0x81;
inline constexpr std::uint8_t kBulkOut = 0x02;
inline constexpr std::uint8_t kInterruptIn = 0x83;
inline constexpr std::uint8_t kIsoIn = 0x84;

// Byte j of isochronous packet i, and byte k of a bulk IN transfer with nothing to echo.
[[nodiscard]] inline std::uint8_t iso_pattern(std::size_t packet, std::size_t j) {
    return static_cast<std::uint8_t>(packet * 31 + j);
}
[[nodiscard]] inline std::uint8_t bulk_pattern(std::size_t k) {
    return static_cast<std::uint8_t>(k * 7 + 3);
}

// A device with its handler attached, ready for Server::add_device.
[[nodiscard]] std::shared_ptr<usbferry::UsbDevice> make_demo_device(const std::string& busid = "1-1");

} // namespace usbferry_demo
