/*
 * Answers both queries with a constant false, whatever the Guid.
 */
#include "zolte/platform/virtual_camera_support.h"

namespace zolte::platform {

bool mediaFoundationVirtualCameraAvailable() noexcept {
    return false;
}

bool isComServerRegistered(const Guid&) noexcept {
    return false;
}

} // namespace zolte::platform
