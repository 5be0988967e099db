/*
 * Builds USB device descriptions and converts them to and from the fixed record that USB/IP peers
 * exchange. UsbDevice::make fills a device from local values, while from_socket fills one from a
 * peer's bytes; both use the same offsets as to_bytes_without_interfaces, so the two sides must
 * change together. Interface records of four bytes follow the device record only in a device list,
 * which is why they have their own reader and writer. Endpoint lookup goes through the alternate
 * setting currently selected on each interface.
 */
#include "usbferry/device.h"

#include "detail/byte_order.h"
#include "usbferry/asio.h"

#include <algorithm>
#include <cstring>

namespace usbferry {

using namespace detail;

// Packs one byte of major and one hex digit each of minor and sub, so 2.1.0 becomes 0x0210. minor
// and sub must stay below 16, or their bits run into the neighbouring digit.
std::uint16_t Version::to_bcd() const {
    return static_cast<std::uint16_t>((major << 8) | (minor << 4) | sub);
}

// Reverses to_bcd: 0x0210 gives major 2, minor 1, sub 0.
Version Version::from_bcd(std::uint16_t bcd) {
    return {static_cast<std::uint8_t>(bcd >> 8), static_cast<std::uint8_t>((bcd >> 4) & 0x0F),
            static_cast<std::uint8_t>(bcd & 0x0F)};
}

// The reference points into alt_endpoints, so it follows neither a later change of
// alternate_setting nor a reallocation of that list. Without any settings it names one empty list
// shared by all such interfaces, which must stay empty.
std::vector<UsbEndpoint>& UsbInterface::current_endpoints() {
    static std::vector<UsbEndpoint> none;
    if (alt_endpoints.empty())
        return none;
    // A setting past the end falls back to setting 0: with two lists, alternate_setting 2 selects
    // the first one.
    return alternate_setting < alt_endpoints.size() ? alt_endpoints[alternate_setting] : alt_endpoints[0];
}

const std::vector<UsbEndpoint>& UsbInterface::current_endpoints() const {
    static const std::vector<UsbEndpoint> none;
    if (alt_endpoints.empty())
        return none;
    return alternate_setting < alt_endpoints.size() ? alt_endpoints[alternate_setting] : alt_endpoints[0];
}

// The fourth byte is padding that keeps each interface record at four bytes.
std::array<std::uint8_t, 4> UsbInterface::to_bytes() const {
    return {interface_class, interface_subclass, interface_protocol, 0};
}

// Fills only the three class bytes; the interface number and endpoints keep their values because
// the record does not carry them. The read throws if the connection ends early.
void UsbInterface::from_socket(asio::ip::tcp::socket& socket) {
    std::array<std::uint8_t, 4> record{};
    asio::read(socket, asio::buffer(record));
    interface_class = record[0];
    interface_subclass = record[1];
    interface_protocol = record[2];
}

// Compares only what travels in the record, so interfaces that differ in number or endpoints still
// count as equal.
bool UsbInterface::operator==(const UsbInterface& other) const {
    return interface_class == other.interface_class && interface_subclass == other.interface_subclass &&
           interface_protocol == other.interface_protocol;
}

namespace {

std::uint16_t default_ep0_size(UsbSpeed speed) {
    switch (speed) {
    case UsbSpeed::low:
        return 8;
    case UsbSpeed::full:
    case UsbSpeed::high:
        return 64;
    case UsbSpeed::super:
    case UsbSpeed::super_plus:
        return 512;
    }
    // Reached only for a value outside the listed speeds, which therefore gets a packet size of 0.
    return 0;
}

} // namespace

// Interface numbers are taken as given; assign_interface_numbers has to be called separately to
// number them by position.
std::shared_ptr<UsbDevice> UsbDevice::make(std::string busid, std::uint16_t vendor_id,
                                           std::uint16_t product_id, std::vector<UsbInterface> interfaces,
                                           std::uint32_t busnum, std::uint32_t devnum,
                                           std::uint8_t device_class, std::filesystem::path path,
                                           UsbSpeed speed, Version version, std::uint8_t device_subclass,
                                           std::uint8_t device_protocol, std::uint8_t configuration_value,
                                           std::uint8_t num_configurations) {
    auto device = std::make_shared<UsbDevice>();
    // The default path is built from busid, so this must come before busid is moved away on the
    // next line. A busid of 1-1 gives /usbferry/1-1.
    device->path = path.empty() ? std::filesystem::path("/usbferry/" + busid) : std::move(path);
    device->busid = std::move(busid);
    device->busnum = busnum;
    device->devnum = devnum;
    device->speed = speed;
    device->vendor_id = vendor_id;
    device->product_id = product_id;
    device->version = version;
    device->device_class = device_class;
    device->device_subclass = device_subclass;
    device->device_protocol = device_protocol;
    device->configuration_value = configuration_value;
    device->num_configurations = num_configurations;
    device->interfaces = std::move(interfaces);
    const std::uint16_t ep0_size = default_ep0_size(speed);
    // Bit 7 of an endpoint address marks the IN direction, so endpoint 0 appears as 0x80 and 0x00.
    // Both halves share the packet size derived from the speed.
    device->ep0_in = UsbEndpoint{0x80, 0, ep0_size, 0};
    device->ep0_out = UsbEndpoint{0x00, 0, ep0_size, 0};
    return device;
}

// Endpoint 0 is checked first and belongs to no interface, so its match has an empty interface.
// Other addresses are found only in the selected alternate setting, and the first interface that
// has the address wins.
std::optional<UsbDevice::EndpointMatch> UsbDevice::find_ep(std::uint8_t address) const {
    if (address == ep0_in.address)
        return EndpointMatch{ep0_in, std::nullopt};
    if (address == ep0_out.address)
        return EndpointMatch{ep0_out, std::nullopt};
    for (const auto& interface : interfaces) {
        for (const auto& endpoint : interface.current_endpoints()) {
            if (endpoint.address == address)
                return EndpointMatch{endpoint, interface};
        }
    }
    return std::nullopt;
}

// Numbers follow list order from 0 and are stored in one byte, so the list must not exceed 256
// entries.
void UsbDevice::assign_interface_numbers() {
    for (std::size_t i = 0; i < interfaces.size(); ++i)
        interfaces[i].interface_number = static_cast<std::uint8_t>(i);
}

std::array<std::uint8_t, UsbDevice::bytes_without_interfaces_num> UsbDevice::to_bytes() const {
    return to_bytes_without_interfaces();
}

std::array<std::uint8_t, UsbDevice::bytes_without_interfaces_num>
UsbDevice::to_bytes_without_interfaces() const {
    // Zero filling matters here: the text copies below write no terminator of their own.
    std::array<std::uint8_t, bytes_without_interfaces_num> record{};
    // path.string() converts to the file-name code page and throws a system_error when it cannot.
    const std::string narrow_path = path.string();
    // The path field is 256 bytes and the busid field 32. Copying at most 255 and 31 leaves a zero
    // byte at the end of each, so longer text is cut.
    std::memcpy(record.data(), narrow_path.data(), std::min<std::size_t>(narrow_path.size(), 255));
    std::memcpy(record.data() + 256, busid.data(), std::min<std::size_t>(busid.size(), 31));
    put_be32(record.data() + 288, busnum);
    put_be32(record.data() + 292, devnum);
    put_be32(record.data() + 296, static_cast<std::uint32_t>(speed));
    put_be16(record.data() + 300, vendor_id);
    put_be16(record.data() + 302, product_id);
    put_be16(record.data() + 304, version.to_bcd());
    record[306] = device_class;
    record[307] = device_subclass;
    record[308] = device_protocol;
    record[309] = configuration_value;
    record[310] = num_configurations;
    // The count has one byte, so a device can announce at most 255 interfaces.
    record[311] = static_cast<std::uint8_t>(interfaces.size());
    return record;
}

std::vector<std::uint8_t> UsbDevice::to_bytes_with_interfaces() const {
    const auto record = to_bytes_without_interfaces();
    std::vector<std::uint8_t> bytes(record.begin(), record.end());
    // Four bytes per interface: two interfaces add 8 bytes to the device record.
    bytes.reserve(bytes.size() + 4 * interfaces.size());
    for (const auto& interface : interfaces) {
        const auto ifrec = interface.to_bytes();
        bytes.insert(bytes.end(), ifrec.begin(), ifrec.end());
    }
    return bytes;
}

namespace {

// When the field holds no zero byte, find returns its end and the whole field becomes the text, so
// the scan never leaves the field.
std::string text_before_nul(const std::uint8_t* p, std::size_t max) {
    const auto* end = std::find(p, p + max, std::uint8_t{0});
    return {reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p)};
}

} // namespace

// Throws when the connection ends before the record is complete. The ep0 endpoints are not in the
// record and stay as they were.
void UsbDevice::from_socket(asio::ip::tcp::socket& socket) {
    std::array<std::uint8_t, bytes_without_interfaces_num> record{};
    asio::read(socket, asio::buffer(record));
    path = text_before_nul(record.data(), 256);
    busid = text_before_nul(record.data() + 256, 32);
    busnum = get_be32(record.data() + 288);
    devnum = get_be32(record.data() + 292);
    speed = static_cast<UsbSpeed>(get_be32(record.data() + 296));
    vendor_id = get_be16(record.data() + 300);
    product_id = get_be16(record.data() + 302);
    // Same split as from_bcd, taken directly from the two bytes: 0x02 0x10 gives 2.1.0.
    version = Version{record[304], static_cast<std::uint8_t>(record[305] >> 4),
                      static_cast<std::uint8_t>(record[305] & 0x0F)};
    device_class = record[306];
    device_subclass = record[307];
    device_protocol = record[308];
    configuration_value = record[309];
    num_configurations = record[310];
    // Only the count is known here. In a device list the caller must read each interface record
    // next; an import reply has none.
    interfaces.resize(record[311]);
}

bool UsbDevice::operator==(const UsbDevice& other) const {
    return path == other.path && busid == other.busid && busnum == other.busnum && devnum == other.devnum &&
           speed == other.speed && vendor_id == other.vendor_id && product_id == other.product_id &&
           version == other.version && device_class == other.device_class &&
           device_subclass == other.device_subclass && device_protocol == other.device_protocol &&
           configuration_value == other.configuration_value &&
           num_configurations == other.num_configurations && interfaces == other.interfaces;
}

} // namespace usbferry
