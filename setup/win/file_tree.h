#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Walking and removing file trees with Win32 only: the C++ library of this tool chain cannot see Windows
// links, so it would walk into them and delete what they point at.
namespace zolte::setup {

struct TreeEntry {
    std::wstring path;
    DWORD attributes; // the entry's own attributes; a link is not followed
};

// The entries directly in `folder` ("." and ".." left out), with the same error rules as walkTree.
[[nodiscard]] std::vector<TreeEntry> listFolder(const std::wstring& folder);

// Visits every entry below `folder`, parents before their children. Reparse points are reported but never
// entered. Folders that cannot be opened for lack of permission are skipped; any other error throws.
// The visitor returns false to stop the walk; then walkTree returns false.
bool walkTree(const std::wstring& folder, const std::function<bool(const TreeEntry&)>& visit);

enum class EntryKind { File, Directory };

// Removes the entry at `path` itself: a file (like DeleteFileW) or an empty folder (like RemoveDirectoryW),
// and for a link the link, never what it points at. An entry that cannot be opened as itself (where the
// system would hand out the target of a link instead) is left alone and reported as
// ERROR_REPARSE_POINT_ENCOUNTERED. Returns ERROR_SUCCESS or the Win32 error.
[[nodiscard]] DWORD removeEntry(const std::wstring& path, EntryKind kind, bool ignoreReadOnly = false);

// Queues the entry itself for deletion at the next restart (MoveFileExW without a target); false when it
// cannot be queued or is not itself (see removeEntry).
[[nodiscard]] bool scheduleRemovalAtRestart(const std::wstring& path);

// Removes a folder with everything below it, links as links (their targets stay untouched), read-only
// files included. Stops at the first failure; returns ERROR_SUCCESS or that failure's Win32 error.
[[nodiscard]] DWORD removeTree(const std::wstring& folder);

} // namespace zolte::setup
