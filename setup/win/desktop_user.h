#pragma once

#include "zolte/platform/win/unique_handle.h"

#include <string>

namespace zolte::setup {

// A primary token of the signed-in desktop user, found through the shell process explorer.exe of the
// Windows folder; an empty handle when there is none.
[[nodiscard]] platform::win::UniqueHandle AcquireDesktopUserToken();

// True when both tokens belong to the same user; false when they differ or either cannot be read.
[[nodiscard]] bool TokensHaveSameUser(HANDLE first, HANDLE second);

// The command launch: starts the program as the desktop user. 0 started, 12 no desktop user, 13 failed.
[[nodiscard]] int LaunchAsDesktopUser(const std::wstring& program);

// The command data: removes the desktop user's per-user folders and registry key. 0 removed or absent,
// 12 no desktop user, 14 no user SID, 15 a folder could not be resolved or removed.
[[nodiscard]] int RemoveUserData();

// Removes a folder tree unless a link or other reparse point lies anywhere in it. True when the folder is
// gone afterwards or never existed.
[[nodiscard]] bool RemoveDirectoryTreeChecked(const std::wstring& folder);

} // namespace zolte::setup
