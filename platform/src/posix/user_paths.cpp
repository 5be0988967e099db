/*
 * Picks the user's data folder from XDG_DATA_HOME, else from HOME, skipping values that are not
 * absolute; empty when neither serves.
 */
#include "zolte/platform/user_paths.h"

#include <cstdlib>

namespace zolte::platform {

std::filesystem::path localDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return xdg;
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".local" / "share";
    return {};
}

} // namespace zolte::platform
