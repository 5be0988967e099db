#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace zolte::platform {

// Where the system keeps each user's session folder, "<base>/<uid>".
inline constexpr const char* kSessionFolderBase = "/run/user";

// Where the current user's local sockets of names `nameLength` bytes long live. POSIX: the user's
// private runtime folder, which no other user can enter, so none can take a socket's name first or
// reach it, and whose path with the name still fits a socket address (106 bytes): $XDG_RUNTIME_DIR or
// else <sessionFolderBase>/<uid> when it is the user's alone; else a folder "/tmp/zolte-XXXXXX" made
// 0700 under a name chosen at random, which every start of the user finds again through a link in
// "<cache>/zolte-runtime" ($XDG_CACHE_HOME or ~/.cache); nullopt when none qualifies. Windows: an empty
// path, as local sockets are named pipes outside the file system.
[[nodiscard]] std::optional<std::filesystem::path>
localSocketFolder(std::size_t nameLength,
                  const std::filesystem::path& sessionFolderBase = kSessionFolderBase);

// Whether the process at the other end of a connected local socket runs as the current user: the peer
// credentials of a Unix socket descriptor, the token of a named pipe's client (on its server end) or
// server (on its client end). False when it cannot be told.
[[nodiscard]] bool localPeerIsCurrentUser(std::intptr_t socket);

} // namespace zolte::platform
