// Standard descriptors built from the device model and the string pool (multi-byte fields little-endian).

#include "detail/byte_order.h"
#include "detail/log.h"
#include "detail/utf16.h"
#include "usbferry/virtual_device/virtual_device_handler.h"
#include "usbferry/virtual_device/virtual_interface_handler.h"

namespace usbferry {

using detail::append_le16;

namespace {

// A string descriptor's length is one byte: 2 + 2 x 126 units is the most it can say.
constexpr std::size_t max_string_units = 126;

// Only ever shortens: the reply becomes the smaller of the built size and what the host asked for.
// A request for 8 bytes of an 18-byte descriptor gets 8, a request for 255 gets all 18, and a
// length of 0 gives an empty reply.
void cut(std::vector<std::uint8_t>& bytes, std::uint16_t length) {
    if (bytes.size() > length)
        bytes.resize(length);
}

} // namespace

// Hands the request to one builder per descriptor type, and types with no case go to
// get_custom_descriptor. The status pointer is passed along so that a builder can report failure;
// in the builders below, only the string one writes to it.
std::vector<std::uint8_t> VirtualDeviceHandler::request_get_descriptor(std::uint8_t type, std::uint8_t index,
                                                                       std::uint16_t length,
                                                                       std::int32_t* status) {
    switch (type) {
    case 1:
        return get_device_descriptor(index, length, status);
    case 2:
        return get_configuration_descriptor(index, length, status);
    case 3:
        return get_string_descriptor(index, length, status);
    case 6:
        return get_device_qualifier_descriptor(index, length, status);
    case 7:
        return get_other_speed_descriptor(index, length, status);
    case 15:
        return get_bos_descriptor(index, length, status);
    default:
        return get_custom_descriptor(type, index, length, status);
    }
}

std::vector<std::uint8_t> VirtualDeviceHandler::get_device_descriptor(std::uint8_t, std::uint16_t length,
                                                                      std::int32_t*) {
    // Taken shared, so several descriptor replies can be built side by side, while a thread
    // holding the lock exclusively keeps them all out.
    std::shared_lock lock(descriptor_lock);
    // The leading 18 is written by hand and must match what follows: 2 header bytes, 2 for the USB
    // version, 4 for class and packet size, 6 for vendor, product and device version, and 4 at the
    // end.
    std::vector<std::uint8_t> d{18, 1};
    append_le16(d, usb_version.to_bcd());
    d.insert(d.end(), {device.device_class, device.device_subclass, device.device_protocol,
                       static_cast<std::uint8_t>(device.ep0_in.max_packet_size)});
    append_le16(d, device.vendor_id);
    append_le16(d, device.product_id);
    append_le16(d, device.version.to_bcd());
    // These are pool indices, not text; the host fetches each string with a request of its own. An
    // index of 0 tells it that there is no such string.
    d.insert(d.end(), {string_manufacturer_value, string_product_value, string_serial_value,
                       device.num_configurations});
    cut(d, length);
    return d;
}

// Builds the whole tree as one flat block, since the host reads interfaces and endpoints only as
// part of their configuration. Order carries the meaning: an endpoint belongs to the interface
// descriptor before it, and a class-specific block to the descriptor it follows. The index is
// ignored, so every request describes the same configuration.
std::vector<std::uint8_t>
VirtualDeviceHandler::get_configuration_descriptor(std::uint8_t, std::uint16_t length, std::int32_t*) {
    std::shared_lock lock(descriptor_lock);
    // Bytes 2 and 3 are placeholders for the total length, which is known only at the end. The
    // interface count takes each interface once, however many alternate settings it has. 0x80
    // means bus powered, and 0xFA is 250 units of 2 mA, or 500 mA, at high speed and below.
    std::vector<std::uint8_t> d{9,
                                2,
                                0,
                                0,
                                static_cast<std::uint8_t>(device.interfaces.size()),
                                device.configuration_value,
                                string_configuration_value,
                                0x80,
                                0xFA};
    for (auto& interface : device.interfaces) {
        // Null when the interface has no handler or one of another kind. The interface is still
        // described, with no class block and string index 0.
        auto* handler = dynamic_cast<VirtualInterfaceHandler*>(interface.handler.get());
        if (interface.has_association) {
            auto association = interface.association;
            // The third byte names the first interface of the group. It is filled from the real
            // interface number, so the stored association need not be kept in step with the
            // numbering. The association has to come before the first interface it groups.
            association[2] = interface.interface_number;
            d.insert(d.end(), association.begin(), association.end());
        }
        const auto class_block =
            handler != nullptr ? handler->get_class_specific_descriptor() : std::vector<std::uint8_t>{};
        // An interface without endpoint lists still needs one descriptor, so the count is at least
        // 1: an empty list gives setting 0 with no endpoints, and three lists give settings 0, 1
        // and 2.
        const std::size_t settings = std::max<std::size_t>(interface.alt_endpoints.size(), 1);
        for (std::size_t n = 0; n < settings; ++n) {
            // Static so that the reference below has an empty list to bind to when there is no
            // entry n to index.
            static const std::vector<UsbEndpoint> none;
            const auto& endpoints = interface.alt_endpoints.empty() ? none : interface.alt_endpoints[n];
            d.insert(d.end(), {9, 4, interface.interface_number, static_cast<std::uint8_t>(n),
                               static_cast<std::uint8_t>(endpoints.size()), interface.interface_class,
                               interface.interface_subclass, interface.interface_protocol,
                               handler != nullptr ? handler->get_string_interface_value() : std::uint8_t{0}});
            // The block directly follows the interface descriptor of setting 0 and is repeated in
            // later settings only if the handler wants it. A non-empty block implies a non-null
            // handler, so the check on the left must stay first.
            if (!class_block.empty() && (n == 0 || handler->put_class_specific_descriptor_in_all_alts()))
                d.insert(d.end(), class_block.begin(), class_block.end());
            for (const auto& ep : endpoints) {
                d.insert(d.end(), {7, 5, ep.address, ep.attributes});
                append_le16(d, ep.max_packet_size);
                d.push_back(ep.interval);
                // The low two bits give the transfer type: 0 control, 1 isochronous, 2 bulk, 3
                // interrupt. The higher bits would spoil the comparisons: 0x05 is still
                // isochronous.
                const std::uint8_t type = ep.attributes & 0x03;
                // The interrupt endpoint of a video control interface carries an extra 5-byte
                // class-specific descriptor that repeats the packet size. It must come straight
                // after the endpoint it describes.
                if (type == 3 && interface.interface_class == 0x0E && interface.interface_subclass == 1) {
                    d.insert(d.end(), {5, 0x25, 3});
                    append_le16(d, ep.max_packet_size);
                } else if (type == 1 && interface.interface_class == 1 && interface.interface_subclass == 2) {
                    // Isochronous endpoints of an audio streaming interface get a 7-byte
                    // class-specific companion in the same position.
                    d.insert(d.end(), {7, 0x25, 1, 1, 0, 0, 0});
                }
            }
        }
    }
    // Must run before the cut, because the host usually reads just the first 9 bytes to learn the
    // full size and then asks again. A block of 300 bytes (0x012C) stores 0x2C and then 0x01.
    // After a cut to fewer than 4 bytes these positions would not exist.
    d[2] = static_cast<std::uint8_t>(d.size());
    d[3] = static_cast<std::uint8_t>(d.size() >> 8);
    cut(d, length);
    return d;
}

std::vector<std::uint8_t>
VirtualDeviceHandler::get_device_qualifier_descriptor(std::uint8_t, std::uint16_t length, std::int32_t*) {
    std::shared_lock lock(descriptor_lock);
    // Ten bytes in all: 2 header, 2 version, 3 class codes, packet size, configuration count and a
    // reserved zero.
    std::vector<std::uint8_t> d{10, 6};
    append_le16(d, usb_version.to_bcd());
    d.insert(d.end(),
             {device.device_class, device.device_subclass, device.device_protocol,
              static_cast<std::uint8_t>(device.ep0_in.max_packet_size), device.num_configurations, 0});
    cut(d, length);
    return d;
}

std::vector<std::uint8_t> VirtualDeviceHandler::get_bos_descriptor(std::uint8_t, std::uint16_t length,
                                                                   std::int32_t*) {
    std::shared_lock lock(descriptor_lock);
    // A fixed 5-byte header followed by one 7-byte capability, hence the total of 12 and the count
    // of 1. Adding a capability means changing both numbers.
    std::vector<std::uint8_t> d{5, 15, 12, 0, 1, 7, 16, 2, 0, 0, 0, 0};
    cut(d, length);
    return d;
}

std::vector<std::uint8_t>
VirtualDeviceHandler::get_string_descriptor(std::uint8_t index, std::uint16_t length, std::int32_t* status) {
    std::shared_lock lock(descriptor_lock);
    // A special reply wins over everything below, even for index 0 and for indices the pool knows.
    // Only an empty optional lets the normal lookup go on.
    if (auto special = get_special_string_descriptor(index)) {
        cut(*special, length);
        return std::move(*special);
    }
    if (index == 0) {
        // Index 0 is not text but the list of supported languages, here the single entry 0x0409,
        // US English, low byte first.
        std::vector<std::uint8_t> d{4, 3, 0x09, 0x04};
        cut(d, length);
        return d;
    }
    const auto text = string_pool.get_string(index);
    if (!text) {
        // An unknown index is a failed request rather than an empty string, so the status is set
        // along with the empty reply. The status pointer must therefore not be null.
        UF_ERROR("非法字符串描述符索引：{}", index);
        *status = USBIP_STATUS_EPIPE;
        return {};
    }
    std::u16string units = detail::to_utf16(*text);
    if (units.size() > max_string_units) {
        // Cut rather than let the length byte wrap; never between the halves of a surrogate pair.
        std::size_t keep = max_string_units;
        // With 126 units kept, the last is units[125]. If it is a high surrogate, its partner at
        // 126 would be lost, so one unit less is kept.
        if (units[keep - 1] >= 0xD800 && units[keep - 1] <= 0xDBFF)
            --keep;
        units.resize(keep);
    }
    // The length byte counts the header and two bytes per unit: 126 units give 254, 125 give 252,
    // and an empty text gives 2. It is set before the cut below, so a shortened reply still tells
    // the host the full size.
    std::vector<std::uint8_t> d{static_cast<std::uint8_t>(2 + 2 * units.size()), 3};
    for (const char16_t unit : units)
        append_le16(d, static_cast<std::uint16_t>(unit));
    cut(d, length);
    return d;
}

// Types without a builder give an empty reply and leave the status as the caller set it.
std::vector<std::uint8_t> VirtualDeviceHandler::get_custom_descriptor(std::uint8_t, std::uint8_t,
                                                                      std::uint16_t, std::int32_t*) {
    return {};
}

std::optional<std::vector<std::uint8_t>> VirtualDeviceHandler::get_special_string_descriptor(std::uint8_t) {
    return std::nullopt;
}

} // namespace usbferry
