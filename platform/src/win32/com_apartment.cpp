/*
 * Keeps the calling thread in the multithreaded COM apartment for the lifetime of an object.
 */
#include "zolte/platform/com_apartment.h"

#include <windows.h>

#include <objbase.h>

namespace zolte::platform {

MultithreadedComApartment::MultithreadedComApartment() noexcept
    : m_result(static_cast<std::int32_t>(::CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}

MultithreadedComApartment::~MultithreadedComApartment() {
    // COM requires one CoUninitialize for a successful CoInitializeEx and none for a failed one.
    if (joined())
        ::CoUninitialize();
}

} // namespace zolte::platform
