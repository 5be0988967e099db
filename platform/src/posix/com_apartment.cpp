#include "zolte/platform/com_apartment.h"

namespace zolte::platform {

// No COM here: every thread is as good as a member of the apartment.
std::int32_t enterComMultithreadedApartment() noexcept {
    return 0;
}

void leaveComApartment() noexcept {}

} // namespace zolte::platform
