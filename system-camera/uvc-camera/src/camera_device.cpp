/*
 * Fills in the descriptor data of the emulated camera. Only the product id depends on the
 * orientation; no handlers are attached here, as that is left to the UVC set-up, which takes the
 * finished device.
 */
#include "zolte/uvc_camera_server.h"

#include <usbferry/device.h>

namespace zolte {

std::shared_ptr<usbferry::UsbDevice> buildCameraDevice(const OrientationInfo& orientation) {
    usbferry::UsbInterface control;
    control.interface_class = 0x0E; // video
    control.interface_subclass = 0x01;
    control.interface_protocol = 0x01;
    // Address 0x87 is endpoint 7 with the IN bit 0x80 set.
    control.alt_endpoints = {{usbferry::UsbEndpoint{0x87, 0x03, 16, 8}}}; // interrupt IN

    usbferry::UsbInterface streaming;
    streaming.interface_class = 0x0E;
    streaming.interface_subclass = 0x02;
    streaming.interface_protocol = 0x01;
    // Alternate setting 0 carries no bandwidth; 1 streams on an asynchronous isochronous IN endpoint.
    streaming.alt_endpoints = {{}, {usbferry::UsbEndpoint{0x81, 0x05, 512, 1}}};

    auto device = std::make_shared<usbferry::UsbDevice>();
    device->path = "/zolte/virtual-camera";
    device->busid = std::string(kSystemCameraBusId);
    device->busnum = 1;
    device->devnum = 1;
    device->speed = usbferry::UsbSpeed::high;
    device->vendor_id = kUsbVendorId;
    device->product_id = orientation.usbProductId;
    device->version = usbferry::Version{1, 0, 0};
    device->device_class = 0xEF; // miscellaneous, with interface association
    device->device_subclass = 0x02;
    device->device_protocol = 0x01;
    device->configuration_value = 1;
    device->num_configurations = 1;
    device->ep0_in = usbferry::UsbEndpoint{0x80, 0x00, 64, 0};
    device->ep0_out = usbferry::UsbEndpoint{0x00, 0x00, 64, 0};
    // The order fixes the numbers given next: control becomes interface 0 and streaming interface
    // 1. Both locals are moved from and must not be used afterwards.
    device->interfaces = {std::move(control), std::move(streaming)};
    device->assign_interface_numbers();
    return device;
}

} // namespace zolte
