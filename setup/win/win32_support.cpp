/*
 * Wraps Win32 calls for paths, processes and tokens so that callers work with strings, vectors and
 * exceptions. There are two ways to fail: fullPathOf and entryAttributes throw through
 * throwWin32Error, while the other queries return an empty or zero result. The functions that
 * return a path trim their buffer to the length written.
 */
#include "win/win32_support.h"

#include <vector>

namespace zolte::setup {

void throwWin32Error(const char* what, DWORD error) {
    throw std::system_error(static_cast<int>(error), std::system_category(), what);
}

bool isNotFoundError(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return true;
    default:
        return false;
    }
}

std::wstring fullPathOf(std::wstring_view path) {
    const std::wstring input(path);
    // Without a buffer the call returns the size including the terminating null, but on success
    // the length without it: 5 and then 4 for C:\a. Hence written < size means that the path
    // fitted.
    DWORD size = ::GetFullPathNameW(input.c_str(), 0, nullptr, nullptr);
    while (size != 0) {
        std::wstring full(size, L'\0');
        const DWORD written = ::GetFullPathNameW(input.c_str(), size, full.data(), nullptr);
        if (written == 0)
            break;
        if (written < size) {
            full.resize(written);
            return full;
        }
        size = written; // the current folder changed in between: try with the new size
    }
    throwWin32Error("GetFullPathNameW");
}

std::wstring finalPathOf(HANDLE handle) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD written = ::GetFinalPathNameByHandleW(
            handle, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (written == 0)
            return {};
        if (written < path.size()) {
            path.resize(written);
            break;
        }
        // When the buffer is too small, the call returns the size it needs, terminating null
        // included, so the next pass has room.
        path.resize(written);
    }
    constexpr std::wstring_view uncPrefix = L"\\\\?\\UNC\\";
    constexpr std::wstring_view localPrefix = L"\\\\?\\";
    // The UNC form is tested first because it also starts with the local prefix:
    // \\?\UNC\server\share must become \\server\share, not UNC\server\share.
    if (path.starts_with(uncPrefix))
        return L"\\\\" + path.substr(uncPrefix.size());
    if (path.starts_with(localPrefix))
        return path.substr(localPrefix.size());
    return path;
}

DWORD entryAttributes(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // Read at once, before another call can replace the thread's last error.
        const DWORD error = ::GetLastError();
        if (!isNotFoundError(error))
            throwWin32Error("GetFileAttributesW", error);
    }
    return attributes;
}

DWORD ownSessionId() {
    DWORD session = 0;
    return ::ProcessIdToSessionId(::GetCurrentProcessId(), &session) ? session : 0;
}

std::wstring processImagePath(HANDLE process) {
    constexpr DWORD capacity = 32768;
    std::wstring image(capacity, L'\0');
    DWORD length = capacity;
    if (!::QueryFullProcessImageNameW(process, 0, image.data(), &length))
        return {};
    image.resize(length);
    return image;
}

std::vector<BYTE> readTokenUser(HANDLE token) {
    // The first call has no buffer and is expected to fail; it only fills in the size.
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size == 0)
        return {};
    std::vector<BYTE> buffer(size);
    if (!::GetTokenInformation(token, TokenUser, buffer.data(), size, &size))
        return {};
    // The SID pointer inside refers to this same buffer, so a copy of the vector would still point
    // into the original.
    return buffer;
}

} // namespace zolte::setup
