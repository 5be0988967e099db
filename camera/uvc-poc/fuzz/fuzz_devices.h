#pragma once

#include "usbferry/device.h"

#include <memory>
#include <vector>

namespace usbferry_fuzz {

// The devices the fuzzed server exports.
std::vector<std::shared_ptr<usbferry::UsbDevice>> make_devices();

} // namespace usbferry_fuzz
