#include "zolte/platform/user_paths.h"

#include <windows.h>

#include <shlobj.h>

namespace zolte::platform {

std::filesystem::path localDataFolder() {
    PWSTR raw = nullptr;
    std::filesystem::path result;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &raw)) && raw)
        result = raw;
    ::CoTaskMemFree(raw);
    return result;
}

} // namespace zolte::platform
