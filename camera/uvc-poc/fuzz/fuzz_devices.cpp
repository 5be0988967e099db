#include "fuzz_devices.h"

#include "demo_camera.h"
#include "demo_device.h"

namespace usbferry_fuzz {

std::vector<std::shared_ptr<usbferry::UsbDevice>> make_devices() {
    static usbferry::StringPool pool; // outlives the camera, which lives as long as the fuzzed server
    return {usbferry_demo::make_demo_device("1-1"), usbferry_demo::make_demo_camera(pool, "2-1")};
}

} // namespace usbferry_fuzz
