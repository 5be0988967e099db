#include "zolte/platform/local_socket.h"

#include "runtime_folder.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zolte::platform {

std::optional<std::filesystem::path> localSocketFolder(std::size_t nameLength,
                                                       const std::filesystem::path& sessionFolderBase) {
    // The address holds the folder, a separator and the name, and a null byte at the end; Qt's local
    // server and socket keep one byte more (for the leading null of an abstract name) and refuse a
    // longer path, so the path may take at most 106 bytes.
    constexpr std::size_t kPathRoom = sizeof(sockaddr_un::sun_path) - 2;
    if (nameLength + 1 >= kPathRoom)
        return std::nullopt;
    std::filesystem::path folder =
        detail::privateRuntimeFolder(kPathRoom - 1 - nameLength, sessionFolderBase);
    if (folder.empty())
        return std::nullopt;
    return folder;
}

bool localPeerIsCurrentUser(std::intptr_t socket) {
    ucred peer{};
    socklen_t length = sizeof peer;
    return ::getsockopt(static_cast<int>(socket), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
           length == sizeof peer && peer.uid == ::geteuid();
}

} // namespace zolte::platform
