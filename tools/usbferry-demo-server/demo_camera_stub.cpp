#include "usbferry/device.h"

#include <memory>
#include <stdexcept>

namespace usbferry_demo {

// Until the virtual device library exists there is no camera to export.
std::shared_ptr<usbferry::UsbDevice> make_demo_camera() {
    throw std::runtime_error("no camera in this build");
}

} // namespace usbferry_demo
