/*
 * Copies the user or owner SID of a process's token into a byte vector that stands on its own.
 */
#include "token_sid.h"

#include "zolte/platform/win/unique_handle.h"

namespace zolte::platform::win {

std::vector<BYTE> tokenSid(HANDLE process, TOKEN_INFORMATION_CLASS kind) {
    UniqueHandle token;
    if (!::OpenProcessToken(process, TOKEN_QUERY, token.put()))
        return {};
    // The first query has no buffer and only reports the size needed.
    DWORD needed = 0;
    ::GetTokenInformation(token.get(), kind, nullptr, 0, &needed);
    std::vector<BYTE> info(needed);
    if (needed == 0 || !::GetTokenInformation(token.get(), kind, info.data(), needed, &needed))
        return {};
    // The SID lies inside info, so it must be copied before info is destroyed.
    PSID sid = kind == TokenUser ? reinterpret_cast<TOKEN_USER*>(info.data())->User.Sid
                                 : reinterpret_cast<TOKEN_OWNER*>(info.data())->Owner;
    std::vector<BYTE> copy(::GetLengthSid(sid));
    ::CopySid(static_cast<DWORD>(copy.size()), copy.data(), sid);
    return copy;
}

} // namespace zolte::platform::win
