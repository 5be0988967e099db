#include "zolte/platform/com_apartment.h"

#include <windows.h>

#include <objbase.h>

namespace zolte::platform {

std::int32_t enterComMultithreadedApartment() noexcept {
    return static_cast<std::int32_t>(::CoInitializeEx(nullptr, COINIT_MULTITHREADED));
}

void leaveComApartment() noexcept {
    ::CoUninitialize();
}

} // namespace zolte::platform
