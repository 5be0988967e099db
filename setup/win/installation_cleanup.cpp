/*
 * Removes an installation by its payload list: listed files first, then the list itself, then the
 * folders left empty. What cannot be deleted now is queued for the next restart, and the exit code
 * tells which of these happened. CleanInstallation relies on RemoveEmptyDirectories after the
 * files are dealt with, since a folder goes only once it is empty.
 */
#include "win/installation_cleanup.h"

#include "logic/exit_codes.h"
#include "logic/path_text.h"
#include "win/file_tree.h"
#include "win/payload_verification.h"
#include "win/safe_path.h"
#include "win/win32_support.h"

#include <algorithm>
#include <vector>

namespace zolte::setup {

namespace {

bool exists(const std::wstring& path) {
    return entryAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

// Without a valid list the folder may go only when it holds nothing but plain folders.
bool holdsOnlyPlainFolders(const std::wstring& folder) {
    return walkTree(folder, [](const TreeEntry& entry) {
        return isDirectory(entry.attributes) && !isReparsePoint(entry.attributes);
    });
}

} // namespace

void RemoveEmptyDirectories(const std::wstring& folder, bool atRestart) {
    if (!exists(folder) || !IsSafePath(folder))
        return;
    std::vector<std::wstring> folders;
    walkTree(folder, [&](const TreeEntry& entry) {
        if (isDirectory(entry.attributes) && !isReparsePoint(entry.attributes))
            folders.push_back(entry.path);
        return true;
    });
    // A path below a folder is longer than the folder's own, so sorting by length puts children
    // first: C:\a\b (6 characters) goes before C:\a (4).
    std::stable_sort(folders.begin(), folders.end(),
                     [](const std::wstring& a, const std::wstring& b) { return a.size() > b.size(); });
    folders.push_back(folder);
    for (const auto& path : folders) {
        // Only empty folders go; one that still holds something refuses.
        if (removeEntry(path, EntryKind::Directory) != ERROR_SUCCESS && atRestart)
            (void)scheduleRemovalAtRestart(path);
    }
}

int CleanInstallation(const std::wstring& folder, const std::wstring& listPath) {
    if (!IsSafePath(folder))
        return kExitListInvalid;
    if (!exists(folder))
        return kExitOk;

    std::vector<PayloadEntry> entries;
    if (!ReadPayloadList(folder, listPath, entries)) {
        if (!holdsOnlyPlainFolders(folder))
            return kExitListInvalid;
        RemoveEmptyDirectories(folder, false);
        return kExitOk;
    }

    bool pending = false;
    bool failed = false;
    for (const auto& entry : entries) {
        if (!exists(entry.path))
            continue;
        if (removeEntry(entry.path, EntryKind::File) == ERROR_SUCCESS)
            continue;
        if (scheduleRemovalAtRestart(entry.path))
            pending = true;
        else
            failed = true;
    }

    // The installation's own list goes, also when another list named the files.
    const std::wstring listFile = joinPath(folder, kPayloadListName);
    // A failure outranks pending deletions. The list file is not removed here, so a later run can
    // still read which files belong to the installation.
    if (failed) {
        RemoveEmptyDirectories(folder, false);
        return kExitCleanFailed;
    }
    if (!pending) {
        (void)removeEntry(listFile, EntryKind::File);
        RemoveEmptyDirectories(folder, false);
        return kExitOk;
    }
    // The list must be queued before the folders: Windows carries out restart deletions in the
    // order they were queued, and a folder that still holds the list would stay.
    if (exists(listFile) && !scheduleRemovalAtRestart(listFile)) {
        RemoveEmptyDirectories(folder, false);
        return kExitCleanFailed;
    }
    RemoveEmptyDirectories(folder, true);
    return kExitRestartRequired;
}

} // namespace zolte::setup
