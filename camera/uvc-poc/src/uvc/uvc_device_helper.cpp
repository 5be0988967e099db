/*
 * Turns two neighbouring interfaces of a USB device into a camera: the one at first_interface
 * becomes video control, the next one video streaming. setup() checks the interfaces and the
 * device handler first, then creates and links both handlers, names them, and finally lets the
 * device handler set up its interfaces. The interfaces keep the handlers alive; the handlers know
 * each other only by raw pointer.
 */
#include "usbferry/uvc/uvc_device_helper.h"

#include "detail/log.h"
#include "usbferry/error.h"
#include "usbferry/uvc/uvc_video_control_handler.h"
#include "usbferry/uvc/uvc_video_streaming_handler.h"
#include "usbferry/virtual_device/virtual_device_handler.h"

namespace usbferry {

namespace {

// The later interface wins when a number occurs twice.
UsbInterface* interface_numbered(UsbDevice& device, std::uint8_t number) {
    UsbInterface* found = nullptr;
    for (auto& interface : device.interfaces) {
        if (interface.interface_number == number)
            found = &interface;
    }
    return found;
}

} // namespace

std::error_code UvcDeviceHelper::setup(const std::shared_ptr<UsbDevice>& device, std::uint8_t first_interface,
                                       StringPool& pool, std::unique_ptr<VideoSource> source) {
    UsbInterface* control = interface_numbered(*device, first_interface);
    // Number 255 has no successor: 256 would wrap to interface 0 when passed as a byte.
    UsbInterface* streaming =
        first_interface < 255 ? interface_numbered(*device, first_interface + 1) : nullptr;
    if (control == nullptr || streaming == nullptr)
        return make_error_code(ErrorType::invalid_argument);
    // A handler of another kind could not serve the camera's interfaces; refuse before touching anything.
    if (device->handler && dynamic_cast<VirtualDeviceHandler*>(device->handler.get()) == nullptr) {
        UF_ERROR("设备已有非虚拟设备的handler，无法装配UVC功能");
        return make_error_code(ErrorType::invalid_argument);
    }

    auto vc = std::make_shared<UvcVideoControlHandler>(*control, pool);
    control->handler = vc;
    auto vs = std::make_shared<UvcVideoStreamingHandler>(*streaming, pool, std::move(source));
    streaming->handler = vs;
    // Linked before any descriptor is built, because the control descriptor is built once and
    // contains the streaming interface's number.
    vc->set_vs_handler(vs.get());
    vs->set_vc_handler(vc.get());

    vc->change_string_interface(L"Zolte System Camera R2");
    vs->sync_string_interface_from(*vc);
    if (!control->has_association) {
        control->has_association = true;
        control->association = {0x08, 0x0B, 0x00, 0x02, 0x0E, 0x03, 0x00, vc->get_string_interface_value()};
    }

    if (!device->handler)
        device->handler = std::make_shared<SimpleVirtualDeviceHandler>(*device, pool);
    // The cast holds because another kind of handler was refused above and a missing one was just
    // created.
    static_cast<VirtualDeviceHandler*>(device->handler.get())->setup_interface_handlers();
    return {};
}

} // namespace usbferry
