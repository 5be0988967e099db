#include "win/file_tree.h"

#include "logic/path_text.h"
#include "win/win32_support.h"
#include "zolte/platform/win/unique_handle.h"

#include <vector>

namespace zolte::setup {

namespace {

#ifndef ERROR_REPARSE_POINT_ENCOUNTERED
constexpr DWORD ERROR_REPARSE_POINT_ENCOUNTERED = 4395;
#endif

// Windows 10 1809 names; the headers offer them only to builds that require that version.
constexpr auto kFileDispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
constexpr DWORD kDispositionIgnoreReadOnly = 0x10;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Opens the entry itself: a link, not its target; and folders as well as files.
constexpr DWORD kOpenEntryItself = FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS;

// Whether `handle`, opened on `path` with kOpenEntryItself, is the entry that `path` names. Windows always
// opens the entry itself; a system that follows links regardless shows up here by a final path that is not
// the parent's final path plus the entry's name.
bool handleIsEntryItself(HANDLE handle, const std::wstring& path) {
    const std::wstring full = fullPathOf(path);
    const std::wstring own = finalPathOf(handle);
    platform::win::UniqueHandle parent(::CreateFileW(std::wstring(parentPathOf(full)).c_str(),
                                                     FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (own.empty() || !parent.valid())
        return false;
    std::wstring expected = finalPathOf(parent.get());
    if (expected.empty())
        return false;
    if (!isPathSeparator(expected.back()))
        expected += L'\\';
    expected += leafNameOf(full);
    return ::CompareStringOrdinal(own.c_str(), static_cast<int>(own.size()), expected.c_str(),
                                  static_cast<int>(expected.size()), TRUE) == CSTR_EQUAL;
}

bool entryIsItself(const std::wstring& path) {
    platform::win::UniqueHandle handle(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                                     OPEN_EXISTING, kOpenEntryItself, nullptr));
    return handle.valid() && handleIsEntryItself(handle.get(), path);
}

bool markForDeletion(HANDLE handle) {
    FILE_DISPOSITION_INFO disposition{TRUE};
    return ::SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition) !=
           FALSE;
}

bool setAttributes(HANDLE handle, DWORD attributes) {
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
    return ::SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic) != FALSE;
}

// Deletes read-only entries too: the one-call form where the system has it, else by clearing the attribute
// first (and putting it back when the deletion still fails).
bool markForDeletionIgnoringReadOnly(HANDLE handle, DWORD attributes) {
    FILE_DISPOSITION_INFO_EX disposition{FILE_DISPOSITION_FLAG_DELETE |
                                         FILE_DISPOSITION_FLAG_POSIX_SEMANTICS | kDispositionIgnoreReadOnly};
    if (::SetFileInformationByHandle(handle, kFileDispositionInfoEx, &disposition, sizeof disposition))
        return true;
    if (markForDeletion(handle))
        return true;
    if (::GetLastError() != ERROR_ACCESS_DENIED || (attributes & FILE_ATTRIBUTE_READONLY) == 0)
        return false;
    if (!setAttributes(handle, attributes & ~DWORD{FILE_ATTRIBUTE_READONLY}))
        return false;
    if (markForDeletion(handle))
        return true;
    const DWORD error = ::GetLastError();
    setAttributes(handle, attributes);
    ::SetLastError(error);
    return false;
}

} // namespace

std::vector<TreeEntry> listFolder(const std::wstring& folder) {
    std::vector<TreeEntry> entries;
    WIN32_FIND_DATAW found{};
    const std::wstring pattern = joinPath(folder, L"*");
    HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                       nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // Gone meanwhile, or no permission to look inside: nothing to visit there.
        if (error == ERROR_ACCESS_DENIED || isNotFoundError(error))
            return entries;
        throwWin32Error("FindFirstFileExW", error);
    }
    struct SearchCloser {
        HANDLE search;
        ~SearchCloser() { ::FindClose(search); }
    } closer{search};
    do {
        const std::wstring_view name = found.cFileName;
        if (name != L"." && name != L"..")
            entries.push_back({joinPath(folder, name), found.dwFileAttributes});
    } while (::FindNextFileW(search, &found));
    if (const DWORD error = ::GetLastError(); error != ERROR_NO_MORE_FILES)
        throwWin32Error("FindNextFileW", error);
    return entries;
}

bool walkTree(const std::wstring& folder, const std::function<bool(const TreeEntry&)>& visit) {
    for (const auto& entry : listFolder(folder)) {
        if (!visit(entry))
            return false;
        if (isDirectory(entry.attributes) && !isReparsePoint(entry.attributes) &&
            !walkTree(entry.path, visit))
            return false;
    }
    return true;
}

DWORD removeEntry(const std::wstring& path, EntryKind kind, bool ignoreReadOnly) {
    // Clearing a read-only attribute needs the right to write attributes.
    const DWORD access = DELETE | FILE_READ_ATTRIBUTES | (ignoreReadOnly ? FILE_WRITE_ATTRIBUTES : 0);
    platform::win::UniqueHandle handle(
        ::CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, kOpenEntryItself, nullptr));
    if (!handle.valid()) {
        const DWORD error = ::GetLastError();
        return (error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED) && !entryIsItself(path)
                   ? ERROR_REPARSE_POINT_ENCOUNTERED
                   : error;
    }
    if (!handleIsEntryItself(handle.get(), path))
        return ERROR_REPARSE_POINT_ENCOUNTERED;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle.get(), &info))
        return ::GetLastError();
    const bool directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool link = (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    // The same refusals as DeleteFileW and RemoveDirectoryW; a link goes whatever it points at.
    if (!link && kind == EntryKind::File && directory)
        return ERROR_ACCESS_DENIED;
    if (!link && kind == EntryKind::Directory && !directory)
        return ERROR_DIRECTORY;
    const bool marked = ignoreReadOnly ? markForDeletionIgnoringReadOnly(handle.get(), info.dwFileAttributes)
                                       : markForDeletion(handle.get());
    return marked ? ERROR_SUCCESS : ::GetLastError();
}

bool scheduleRemovalAtRestart(const std::wstring& path) {
    return entryIsItself(path) && ::MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != FALSE;
}

DWORD removeTree(const std::wstring& folder) {
    // A link given as the folder goes as a link; its target's content is never listed.
    if (isReparsePoint(entryAttributes(folder)))
        return removeEntry(folder, EntryKind::Directory, true);
    for (const auto& entry : listFolder(folder)) {
        const bool plainFolder = isDirectory(entry.attributes) && !isReparsePoint(entry.attributes);
        if (plainFolder) {
            if (const DWORD error = removeTree(entry.path); error != ERROR_SUCCESS)
                return error;
            continue;
        }
        const EntryKind kind = isDirectory(entry.attributes) ? EntryKind::Directory : EntryKind::File;
        if (const DWORD error = removeEntry(entry.path, kind, true); error != ERROR_SUCCESS)
            return error;
    }
    return removeEntry(folder, EntryKind::Directory, true);
}

} // namespace zolte::setup
