#include "zolte/platform/local_socket.h"

#include <windows.h>

#include "zolte/platform/win/unique_handle.h"

#include <vector>

namespace zolte::platform {
namespace {

// The user SID of a process's token; empty when it cannot be read (another user's process, say).
std::vector<BYTE> processUser(HANDLE process) {
    win::UniqueHandle token;
    if (!::OpenProcessToken(process, TOKEN_QUERY, token.put()))
        return {};
    DWORD needed = 0;
    ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &needed);
    std::vector<BYTE> info(needed);
    if (needed == 0 || !::GetTokenInformation(token.get(), TokenUser, info.data(), needed, &needed))
        return {};
    const PSID sid = reinterpret_cast<TOKEN_USER*>(info.data())->User.Sid;
    std::vector<BYTE> copy(::GetLengthSid(sid));
    ::CopySid(static_cast<DWORD>(copy.size()), copy.data(), sid);
    return copy;
}

} // namespace

std::optional<std::filesystem::path> localSocketFolder(std::size_t) {
    return std::filesystem::path();
}

bool localPeerIsCurrentUser(std::intptr_t socket) {
    const auto pipe = reinterpret_cast<HANDLE>(socket);
    DWORD flags = 0;
    ULONG peerId = 0;
    if (!::GetNamedPipeInfo(pipe, &flags, nullptr, nullptr, nullptr))
        return false;
    const BOOL known = (flags & PIPE_SERVER_END) != 0 ? ::GetNamedPipeClientProcessId(pipe, &peerId)
                                                      : ::GetNamedPipeServerProcessId(pipe, &peerId);
    if (!known)
        return false;
    win::UniqueHandle peer(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, peerId));
    if (!peer.valid())
        return false;
    std::vector<BYTE> theirs = processUser(peer.get());
    std::vector<BYTE> ours = processUser(::GetCurrentProcess());
    return !theirs.empty() && !ours.empty() && ::EqualSid(theirs.data(), ours.data());
}

} // namespace zolte::platform
