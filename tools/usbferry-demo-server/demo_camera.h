#pragma once

// The demo camera: a 1280x720 colour-bar UVC camera assembled with UvcDeviceHelper::setup, shaped
// like the system camera (class 0xEF/2/1, vendor 0x1234, product 0x5683).

#include "usbferry/device.h"
#include "usbferry/utils/string_pool.h"

#include <cstdint>
#include <memory>
#include <string>

namespace usbferry_demo {

inline constexpr std::uint8_t kCameraStatusEndpoint = 0x83; // interrupt IN of the control interface
inline constexpr std::uint8_t kCameraVideoEndpoint = 0x81;  // isochronous IN, alternate setting 1
inline constexpr std::uint16_t kCameraVideoPacket = 0x1400; // 1024 bytes, 3 transactions per microframe
inline constexpr std::uint16_t kCameraWidth = 1280;
inline constexpr std::uint16_t kCameraHeight = 720;
inline constexpr std::uint8_t kCameraFps = 30;

// The pool must outlive the device.
[[nodiscard]] std::shared_ptr<usbferry::UsbDevice> make_demo_camera(usbferry::StringPool& pool,
                                                                    const std::string& busid = "1-1");

} // namespace usbferry_demo
