/*
 * Assembles a UVC camera from a control and a streaming interface, then has UvcDeviceHelper::setup
 * connect it to a colour-bar source. Interface numbers are assigned before that set-up.
 */
#include "demo_camera.h"

#include "usbferry/uvc/color_bar_source.h"
#include "usbferry/uvc/uvc_device_helper.h"
#include "zolte/camera_contract.h"

#include <stdexcept>

namespace usbferry_demo {

using namespace usbferry;

std::shared_ptr<UsbDevice> make_demo_camera(StringPool& pool, const std::string& busid) {
    UsbInterface control;
    control.interface_class = 0x0E;
    control.interface_subclass = 1;
    control.alt_endpoints = {{UsbEndpoint{kCameraStatusEndpoint, 3, 16, 8}}};
    UsbInterface streaming;
    streaming.interface_class = 0x0E;
    streaming.interface_subclass = 2;
    // Alternate setting 0 has no endpoint, so an idle camera reserves no isochronous bandwidth; a
    // host selects setting 1 to stream.
    streaming.alt_endpoints = {{}, {UsbEndpoint{kCameraVideoEndpoint, 0x05, kCameraVideoPacket, 1}}};

    const std::uint16_t product = zolte::orientationInfo(zolte::CameraOrientation::Landscape).usbProductId;
    auto device = UsbDevice::make(busid, zolte::kUsbVendorId, product, {control, streaming}, 1, 2, 0xEF, {},
                                  UsbSpeed::high, Version{1, 0, 0}, 0x02, 0x01, 1, 1);
    device->assign_interface_numbers();
    const auto ec = UvcDeviceHelper::setup(
        device, 0, pool, std::make_unique<ColorBarSource>(kCameraWidth, kCameraHeight, kCameraFps));
    // The error code becomes an exception, so a caller does not receive a device whose set-up
    // failed.
    if (ec)
        throw std::system_error(ec, "camera set-up failed");
    return device;
}

} // namespace usbferry_demo
