#include "zolte/platform/camera_privacy.h"

namespace zolte::platform {

// Device permissions here are file permissions, which the camera open itself reports.
bool cameraAccessDenied() noexcept {
    return false;
}

} // namespace zolte::platform
