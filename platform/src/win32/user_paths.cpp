/*
 * Returns the user's local application data folder, or an empty path when Windows cannot supply
 * it.
 */
#include "zolte/platform/user_paths.h"

#include <windows.h>

#include "zolte/platform/win/system_memory.h"

#include <shlobj.h>

namespace zolte::platform {

std::filesystem::path localDataFolder() {
    win::TaskMemory<PWSTR> path;
    if (FAILED(::SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, path.put())) ||
        !path.valid())
        return {};
    // The path copies the text before the holder goes.
    return path.get();
}

} // namespace zolte::platform
