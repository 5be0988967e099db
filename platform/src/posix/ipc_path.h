#pragma once

#include <filesystem>
#include <string_view>

namespace zolte::platform::detail {

// Where a named object lives on POSIX: "<ipc folder>/zolte-<scope>-<name>". "Local\X" is private to the
// user (the uid is in the name), "Global\X" is shared by all users. $ZOLTE_IPC_DIR overrides the folder
// (tests isolate themselves with it); the default is /dev/shm.
[[nodiscard]] std::filesystem::path ipcObjectPath(std::string_view name, std::string_view kind);

} // namespace zolte::platform::detail
