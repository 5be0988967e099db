#pragma once

#include <filesystem>

namespace zolte::platform {

// The current user's local application-data folder: %LOCALAPPDATA% on Windows, $XDG_DATA_HOME (or
// ~/.local/share) elsewhere. Empty when it cannot be determined.
[[nodiscard]] std::filesystem::path localDataFolder();

} // namespace zolte::platform
