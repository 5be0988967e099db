#pragma once

#include <string>

namespace zolte::setup {

// The command clean: deletes the listed files, the list payload.sha256 of the folder and the folders left
// empty. Returns 0, 4 (unsafe folder; or no valid list and more than empty folders), 11 (a file could
// neither be deleted nor scheduled) or 3010 (some deletions wait for a restart).
[[nodiscard]] int CleanInstallation(const std::wstring& folder, const std::wstring& listPath);

// Removes every empty folder of the tree, deepest first, the folder itself last; with `atRestart` each
// folder that cannot be removed now is scheduled for deletion at restart. Links are never entered.
void RemoveEmptyDirectories(const std::wstring& folder, bool atRestart);

} // namespace zolte::setup
