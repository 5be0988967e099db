#include "fuzz_devices.h"

#include "demo_device.h"

namespace usbferry_fuzz {

std::vector<std::shared_ptr<usbferry::UsbDevice>> make_devices() {
    return {usbferry_demo::make_demo_device("1-1")};
}

} // namespace usbferry_fuzz
