#pragma once

// ZolteUvcPoc: serves one emulated USB Video Class camera over USB/IP on the loopback interface; its
// pictures come from the shared frame region through ZolteSource.

#include <memory>
#include <zolte/camera_contract.h>

namespace usbferry {
class UsbDevice;
}

namespace zolte {

enum UvcCameraExit : int {
    kUvcNormalEnd = 0,
    kUvcNotStarted = 1, // the command reader could not start, or no memory for the frame buffers
    kUvcUsage = 2,
    kUvcSetupFailed = 3,
    kUvcServerFailed = 4,
    kUvcParentNotOpened = 5,
};

// The camera device of an orientation, before the UVC set-up: bus id "1-1", vendor 0x1234, the
// orientation's product id, a video control and a video streaming interface.
[[nodiscard]] std::shared_ptr<usbferry::UsbDevice> buildCameraDevice(const OrientationInfo& orientation);

// argv is read as narrow characters: <keyword> ai [lifetime [port [parent id]]].
int UvcCameraServerMain(int argc, char** argv);

} // namespace zolte
