#include "world.h"

namespace zolte::rtc_standin {

// The capture stack here reads the stand-in's cameras directly: nothing to publish.
bool publishCamerasToSystem() {
    return true;
}

void withdrawCamerasFromSystem() {}

void republishCameras() {}

} // namespace zolte::rtc_standin
