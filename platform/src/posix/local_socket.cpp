#include "zolte/platform/local_socket.h"

#include "runtime_folder.h"

#include <sys/socket.h>
#include <unistd.h>

namespace zolte::platform {

std::optional<std::filesystem::path> localSocketFolder() {
    std::filesystem::path folder = detail::privateRuntimeFolder();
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
