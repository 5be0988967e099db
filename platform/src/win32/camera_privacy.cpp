/*
 * Asks the Windows Runtime whether video capture is denied, by the user or by the system.
 * cameraAccessDenied brackets the query with RoInitialize and RoUninitialize, while deniedByStatus
 * goes from the class name to its activation factory, then to an access object and its status. A
 * failure on the way answers false, so true means that Windows itself reported a denial.
 */
#include "zolte/platform/camera_privacy.h"

#include <windows.h>

#include "device_access_information.h"

#include <roapi.h>

namespace zolte::platform {
namespace {

using namespace win::detail;

// Releases a COM interface pointer at scope end.
template <class T> struct Released {
    T* p = nullptr;
    ~Released() {
        if (p)
            p->Release();
    }
};

bool deniedByStatus() {
    HSTRING_HEADER header{};
    HSTRING className = nullptr;
    // sizeof counts the terminating null, which the string length must leave out.
    constexpr UINT32 length = sizeof(kDeviceAccessInformationClass) / sizeof(wchar_t) - 1;
    if (FAILED(::WindowsCreateStringReference(kDeviceAccessInformationClass, length, &header, &className)))
        return false;
    Released<IDeviceAccessInformationStatics> statics;
    if (FAILED(::RoGetActivationFactory(className, kIidDeviceAccessInformationStatics,
                                        reinterpret_cast<void**>(&statics.p))) ||
        !statics.p)
        return false;
    Released<IDeviceAccessInformation> access;
    if (FAILED(statics.p->CreateFromDeviceClass(DeviceClassVideoCapture, &access.p)) || !access.p)
        return false;
    INT32 status = DeviceAccessUnspecified;
    if (FAILED(access.p->get_CurrentStatus(&status)))
        return false;
    return status == DeviceAccessDeniedByUser || status == DeviceAccessDeniedBySystem;
}

} // namespace

bool cameraAccessDenied() noexcept try {
    if (FAILED(::RoInitialize(RO_INIT_MULTITHREADED)))
        return false;
    // The interface pointers are locals of deniedByStatus, so they are released before the runtime
    // is closed.
    const bool denied = deniedByStatus();
    ::RoUninitialize();
    return denied;
} catch (...) {
    return false;
}

} // namespace zolte::platform
