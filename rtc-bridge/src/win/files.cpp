/*
 * Three independent file-system helpers: one looks up the user's local application data folder,
 * one appends bytes to a file, and one turns a UTF-8 folder name into an absolute path and creates
 * it.
 */
#include <windows.h>

#include "../os_slice.h"

#include <shlobj.h>
#include <zolte/platform/win/unicode.h>
#include <zolte/platform/win/unique_handle.h>

namespace zolte::os {

std::filesystem::path diagnosticsRoot() {
    constexpr DWORD kCapacity = 32767;
    std::wstring buffer(kCapacity + 1, L'\0');
    const DWORD n = ::GetEnvironmentVariableW(L"LOCALAPPDATA", buffer.data(), kCapacity + 1);
    // Zero means unset or empty. On success `n` excludes the terminator; a larger result would be
    // a required size, not a copied length.
    if (n == 0 || n > kCapacity)
        return {};
    buffer.resize(n);
    return std::filesystem::path(buffer);
}

bool appendToFile(const std::filesystem::path& file, std::string_view bytes) {
    // Append-only access puts each write at the file's end, and the sharing flags let others read,
    // write, rename or delete it meanwhile. A missing file is created, a missing folder is not.
    platform::win::UniqueHandle handle(::CreateFileW(file.c_str(), FILE_APPEND_DATA,
                                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                     nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid())
        return false;
    DWORD written = 0;
    return ::WriteFile(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// `absoluteUtf8` is set only for Ready, `errorCode` only for the other results. Empty input ends
// as NotUtf8, because a zero length makes the conversion fail.
FolderResult prepareFolder(std::string_view utf8Folder, std::string& absoluteUtf8, unsigned long& errorCode) {
    const int n =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8Folder.data(), static_cast<int>(utf8Folder.size()), nullptr, 0);
    if (n <= 0) {
        errorCode = ::GetLastError();
        return FolderResult::NotUtf8;
    }
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8Folder.data(), static_cast<int>(utf8Folder.size()), wide.data(), n);
    const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        errorCode = ::GetLastError();
        return FolderResult::NotPrepared;
    }
    std::wstring full(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    // The first call counts the terminator, the second does not: C:\logs needs 8 and then returns
    // 7. A length of `needed` or more means the path grew in between.
    if (length == 0 || length >= needed) {
        errorCode = length == 0 ? ::GetLastError() : ERROR_INSUFFICIENT_BUFFER;
        return FolderResult::NotPrepared;
    }
    full.resize(length);
    const int rc = ::SHCreateDirectoryExW(nullptr, full.c_str(), nullptr);
    // An "already exists" code can also refer to an ordinary file, so the attributes decide.
    const DWORD attributes = ::GetFileAttributesW(full.c_str());
    if ((rc != ERROR_SUCCESS && rc != ERROR_ALREADY_EXISTS && rc != ERROR_FILE_EXISTS) ||
        attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        errorCode = rc != ERROR_SUCCESS ? static_cast<unsigned long>(rc) : ::GetLastError();
        return FolderResult::NotPrepared;
    }
    absoluteUtf8 = platform::win::narrow(full);
    return FolderResult::Ready;
}

} // namespace zolte::os
