#pragma once

// Turns two prepared interfaces of a device into a UVC 1.5 camera function fed by a video source.

#include "usbferry/device.h"
#include "usbferry/export.h"
#include "usbferry/utils/string_pool.h"
#include "usbferry/uvc/video_source.h"

#include <cstdint>
#include <memory>
#include <system_error>

namespace usbferry {

class USBFERRY_VD_EXPORT UvcDeviceHelper {
public:
    // Interface `first_interface` becomes the video control interface, the next one the video
    // streaming interface. invalid_argument (nothing changed, the source destroyed) when either is
    // missing or the device already has a handler that is not a virtual device handler. The pool
    // must outlive the device, and the device must not be served before this returns.
    static std::error_code setup(const std::shared_ptr<UsbDevice>& device, std::uint8_t first_interface,
                                 StringPool& pool, std::unique_ptr<VideoSource> source);
};

} // namespace usbferry
