#include "zolte/platform/local_socket.h"

#include "runtime_folder.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zolte::platform {

std::optional<std::filesystem::path> localSocketFolder(std::size_t nameLength) {
    // The address holds the path, a separator and the name, and ends with a null byte.
    constexpr std::size_t kAddressRoom = sizeof(sockaddr_un::sun_path) - 2;
    if (nameLength >= kAddressRoom)
        return std::nullopt;
    std::filesystem::path folder = detail::privateRuntimeFolder(kAddressRoom - nameLength);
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
