#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>
#include <zolte/platform/win/registry_key.h>
#include <zolte/platform/win/system_memory.h>

namespace zolte::setup {

// Throws the calling thread's last Win32 error; the setup helper's entry point turns it into exit 70.
[[noreturn]] void throwWin32Error(const char* what, DWORD error = ::GetLastError());

// True for the errors by which Win32 says a path names nothing (also a missing drive or share).
[[nodiscard]] bool isNotFoundError(DWORD error);

// The absolute form of a path as GetFullPathNameW makes it; throws on failure.
[[nodiscard]] std::wstring fullPathOf(std::wstring_view path);

// The final path of an open handle ("\\?\" and "\\?\UNC\" forms turned into C:\ and \\server forms);
// empty on failure.
[[nodiscard]] std::wstring finalPathOf(HANDLE handle);

// Attributes of the entry itself (a link is not followed); INVALID_FILE_ATTRIBUTES when it does not exist,
// throws on any other error.
[[nodiscard]] DWORD entryAttributes(const std::wstring& path);

[[nodiscard]] inline bool isReparsePoint(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}
[[nodiscard]] inline bool isDirectory(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The session of this process; 0 when it cannot be read.
[[nodiscard]] DWORD ownSessionId();

// The full path of a process's image file (the process opened with PROCESS_QUERY_LIMITED_INFORMATION);
// empty on failure.
[[nodiscard]] std::wstring processImagePath(HANDLE process);

// The TOKEN_USER of a token (the buffer holds the SID it points at); empty when it cannot be read.
[[nodiscard]] std::vector<BYTE> readTokenUser(HANDLE token);

// Registry keys and LocalFree memory have the platform's owners.
using platform::win::LocalMemory;
using platform::win::RegistryKey;

} // namespace zolte::setup
