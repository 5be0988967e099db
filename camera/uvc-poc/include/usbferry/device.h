#pragma once

// The value types that describe an exported USB device: device, interfaces with their alternate
// settings and endpoints, speed and version.

#include "usbferry/export.h"
#include "usbferry/socket.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace usbferry {

class AbstDeviceHandler;
class AbstInterfaceHandler;

// Travels as a 32-bit value; 0 and 4 are carried unchanged but have no default ep0 packet size.
enum class UsbSpeed : std::uint32_t {
    low = 1,
    full = 2,
    high = 3,
    super = 5,
    super_plus = 6,
};

// A three-part version that reads as the BCD word (major << 8) | (minor << 4) | sub.
struct USBFERRY_EXPORT Version {
    std::uint8_t major = 0;
    std::uint8_t minor = 0;
    std::uint8_t sub = 0;

    [[nodiscard]] std::uint16_t to_bcd() const;
    [[nodiscard]] static Version from_bcd(std::uint16_t bcd);
    friend bool operator==(const Version&, const Version&) = default;
};

struct UsbEndpoint {
    std::uint8_t address = 0; // bit 7 set for IN
    std::uint8_t attributes = 0;
    std::uint16_t max_packet_size = 0;
    std::uint8_t interval = 0;

    [[nodiscard]] bool is_in() const { return (address & 0x80) != 0; }
    [[nodiscard]] std::uint8_t transfer_type() const { return attributes & 0x03; }
    friend bool operator==(const UsbEndpoint&, const UsbEndpoint&) = default;
};

class USBFERRY_EXPORT UsbInterface {
public:
    std::uint8_t interface_class = 0;
    std::uint8_t interface_subclass = 0;
    std::uint8_t interface_protocol = 0;
    std::uint8_t interface_number = 0;
    // Interface association descriptor emitted before this interface when has_association is set.
    std::array<std::uint8_t, 8> association{};
    bool has_association = false;
    std::uint8_t alternate_setting = 0;
    std::vector<std::vector<UsbEndpoint>> alt_endpoints;
    std::shared_ptr<AbstInterfaceHandler> handler;

    // The endpoints of the current alternate setting (setting 0 when the current one does not exist).
    [[nodiscard]] std::vector<UsbEndpoint>& current_endpoints();
    [[nodiscard]] const std::vector<UsbEndpoint>& current_endpoints() const;

    // The 4-byte interface record of OP_REP_DEVLIST.
    [[nodiscard]] std::array<std::uint8_t, 4> to_bytes() const;
    // Client side: reads one interface record into this interface.
    void from_socket(asio::ip::tcp::socket& socket);

    // Interfaces are equal when their class triple is.
    bool operator==(const UsbInterface& other) const;
};

class USBFERRY_EXPORT UsbDevice {
public:
    static constexpr std::size_t bytes_without_interfaces_num = 312;

    std::filesystem::path path;
    std::string busid;
    std::uint32_t busnum = 0;
    std::uint32_t devnum = 0;
    UsbSpeed speed{};
    std::uint16_t vendor_id = 0;
    std::uint16_t product_id = 0;
    Version version;
    std::uint8_t device_class = 0;
    std::uint8_t device_subclass = 0;
    std::uint8_t device_protocol = 0;
    std::uint8_t configuration_value = 0;
    std::uint8_t num_configurations = 0;
    std::vector<UsbInterface> interfaces;
    UsbEndpoint ep0_in;
    UsbEndpoint ep0_out;
    std::shared_ptr<AbstDeviceHandler> handler;

    [[nodiscard]] static std::shared_ptr<UsbDevice>
    make(std::string busid, std::uint16_t vendor_id, std::uint16_t product_id,
         std::vector<UsbInterface> interfaces, std::uint32_t busnum, std::uint32_t devnum,
         std::uint8_t device_class, std::filesystem::path path, UsbSpeed speed, Version version,
         std::uint8_t device_subclass = 0, std::uint8_t device_protocol = 0,
         std::uint8_t configuration_value = 1, std::uint8_t num_configurations = 1);

    using EndpointMatch = std::pair<UsbEndpoint, std::optional<UsbInterface>>;
    // ep0 first, then the current alternate setting of every interface in order.
    [[nodiscard]] std::optional<EndpointMatch> find_ep(std::uint8_t address) const;

    void assign_interface_numbers();

    // The 312-byte device record of OP_REP_DEVLIST and OP_REP_IMPORT.
    [[nodiscard]] std::array<std::uint8_t, bytes_without_interfaces_num> to_bytes() const;
    [[nodiscard]] std::array<std::uint8_t, bytes_without_interfaces_num> to_bytes_without_interfaces() const;
    [[nodiscard]] std::vector<std::uint8_t> to_bytes_with_interfaces() const;
    // Client side: reads one device record into this device and sizes `interfaces` by bNumInterfaces.
    void from_socket(asio::ip::tcp::socket& socket);

    bool operator==(const UsbDevice& other) const;
};

} // namespace usbferry
