#pragma once

#include <windows.h>

#include <vector>

namespace zolte::platform::win {

// One SID of a process's token: its user (TokenUser) or the owner it gives new objects (TokenOwner).
// Empty when the token cannot be read (another user's process, say).
std::vector<BYTE> tokenSid(HANDLE process, TOKEN_INFORMATION_CLASS kind);

} // namespace zolte::platform::win
