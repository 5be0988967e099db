#include "zolte/platform/virtual_camera_support.h"

#include <windows.h>

#include "zolte/platform/win/registry_key.h"
#include "zolte/platform/win/system_library.h"
#include "zolte/platform/win/unicode.h"

#include <string>

namespace zolte::platform {

bool mediaFoundationVirtualCameraAvailable() noexcept {
    // The import library lacks this export on purpose: older systems do not have it.
    return win::systemLibraryExports(L"mfsensorgroup.dll", "MFCreateVirtualCamera");
}

bool isComServerRegistered(const Guid& classId) noexcept try {
    const std::wstring path =
        L"SOFTWARE\\Classes\\CLSID\\" + win::widen(toRegistryString(classId)) + L"\\InprocServer32";
    win::RegistryKey key;
    return ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, key.put()) ==
           ERROR_SUCCESS;
} catch (...) {
    return false;
}

} // namespace zolte::platform
