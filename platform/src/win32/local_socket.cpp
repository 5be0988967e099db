/*
 * Checks that the process at the other end of a named pipe runs as the same user as this one, by
 * comparing the user SIDs of both process tokens. A step that fails answers false.
 */
#include "zolte/platform/local_socket.h"

#include <windows.h>

#include "token_sid.h"
#include "zolte/platform/win/unique_handle.h"

#include <vector>

namespace zolte::platform {

// Both arguments are ignored, and the result is an empty path rather than nullopt.
std::optional<std::filesystem::path> localSocketFolder(std::size_t, const std::filesystem::path&) {
    return std::filesystem::path();
}

bool localPeerIsCurrentUser(std::intptr_t socket) {
    const auto pipe = reinterpret_cast<HANDLE>(socket);
    DWORD flags = 0;
    ULONG peerId = 0;
    if (!::GetNamedPipeInfo(pipe, &flags, nullptr, nullptr, nullptr))
        return false;
    // The peer is the opposite end: a server handle asks for the client's id, a client handle for
    // the server's.
    const BOOL known = (flags & PIPE_SERVER_END) != 0 ? ::GetNamedPipeClientProcessId(pipe, &peerId)
                                                      : ::GetNamedPipeServerProcessId(pipe, &peerId);
    if (!known)
        return false;
    win::UniqueHandle peer(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, peerId));
    if (!peer.valid())
        return false;
    std::vector<BYTE> theirs = win::tokenSid(peer.get(), TokenUser);
    std::vector<BYTE> ours = win::tokenSid(::GetCurrentProcess(), TokenUser);
    // EqualSid needs valid SIDs, so unreadable tokens are ruled out first.
    return !theirs.empty() && !ours.empty() && ::EqualSid(theirs.data(), ours.data());
}

} // namespace zolte::platform
