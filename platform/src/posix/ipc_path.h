#pragma once

#include "zolte/platform/local_socket.h"
#include "zolte/platform/named_object.h"

#include <filesystem>
#include <string_view>

namespace zolte::platform::detail {

struct IpcPlace {
    std::filesystem::path path; // empty when refused
    NamedObjectRefusal refusal = NamedObjectRefusal::none;
};

// Where a named object lives on POSIX. "Local\X" (or a bare name) is the user's own and lives in
// "<ipc folder>/zolte-u<uid>/<kind>-X", a folder made on first use and checked at every use to be the
// user's, not a link, and writable by no one else; when another user took that folder's name first, the
// folder "zolte-ipc" in the user's private runtime folder serves instead. "Global\X" is shared by all users
// and lives in
// "<ipc folder>/zolte-global-<kind>-X". $ZOLTE_IPC_DIR overrides the IPC folder (tests isolate
// themselves with it); the default is /dev/shm.
// `sessionFolderBase` is where the system keeps the users' session folders (see localSocketFolder).
[[nodiscard]] IpcPlace ipcObjectPlace(std::string_view name, std::string_view kind,
                                      const std::filesystem::path& sessionFolderBase = kSessionFolderBase);

} // namespace zolte::platform::detail
