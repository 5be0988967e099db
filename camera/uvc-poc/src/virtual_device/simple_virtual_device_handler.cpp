/*
 * Supplies plain default behaviour for the device-level requests a virtual device receives. Class
 * and vendor requests are stalled, while most standard ones are only logged: they leave status
 * untouched, so the control code reports success to the host. Selecting a configuration and
 * building the other-speed descriptor do real work.
 */
#include "detail/log.h"
#include "usbferry/virtual_device/virtual_device_handler.h"

namespace usbferry {

using UsbIpResponse::UsbIpRetSubmit;

SimpleVirtualDeviceHandler::SimpleVirtualDeviceHandler(UsbDevice& handled_device, StringPool& pool)
    : VirtualDeviceHandler(handled_device, pool, Version{2, 0, 0}) {}

void SimpleVirtualDeviceHandler::handle_non_standard_request_type_control_urb(
    std::uint32_t seqnum, const UsbEndpoint&, std::uint32_t, std::uint32_t, const SetupPacket&,
    TransferHandle, std::error_code&) {
    // Nothing else answers this URB, so the stall has to be submitted here.
    UF_ERROR("Unimplement non standard control transfer request to simple device");
    submit(UsbIpRetSubmit::create_ret_submit_epipe_without_data(seqnum, 0));
}

void SimpleVirtualDeviceHandler::request_clear_feature(std::uint16_t, std::int32_t*) {
    UF_WARN("Unimplement request_clear_feature to simple device");
}

std::uint16_t SimpleVirtualDeviceHandler::request_get_status(std::int32_t*) {
    UF_WARN("Unimplement request_get_status to simple device");
    // Goes to the host as two zero bytes.
    return 0;
}

void SimpleVirtualDeviceHandler::request_set_address(std::uint16_t, std::int32_t*) {
    UF_WARN("Unimplement request_set_address to simple device");
}

void SimpleVirtualDeviceHandler::request_set_configuration(std::uint16_t configuration_value,
                                                           std::int32_t* status) {
    // Zero, which unconfigures the device, and the device's own value are accepted. With a
    // configuration value of 1, a request for 2 stalls.
    if (configuration_value != 0 && configuration_value != device.configuration_value)
        *status = USBIP_STATUS_EPIPE;
}

void SimpleVirtualDeviceHandler::request_set_descriptor(std::uint8_t, std::uint8_t, std::uint16_t,
                                                        std::uint16_t, const std::vector<std::uint8_t>&,
                                                        std::int32_t*) {
    UF_WARN("Unimplement request_set_descriptor to simple device");
}

void SimpleVirtualDeviceHandler::request_set_feature(std::uint16_t, std::int32_t*) {
    UF_WARN("Unimplement request_set_feature to simple device");
}

std::vector<std::uint8_t> SimpleVirtualDeviceHandler::get_other_speed_descriptor(std::uint8_t index,
                                                                                 std::uint16_t length,
                                                                                 std::int32_t* status) {
    auto d = get_configuration_descriptor(index, length, status);
    // The other-speed descriptor has the configuration descriptor's layout and differs in its type
    // byte, which is 7. An answer too short to hold that byte is left as it is.
    if (d.size() >= 2)
        d[1] = 7;
    return d;
}

void SimpleVirtualDeviceHandler::set_descriptor(std::uint16_t) {
    UF_WARN("Unimplement set_descriptor to simple device");
}

} // namespace usbferry
