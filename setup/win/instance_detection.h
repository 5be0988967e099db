#pragma once

#include <string>

namespace zolte::setup {

// The path with its existing part resolved to the final form (links and junctions followed) and the rest
// appended as written; throws when it cannot be resolved.
[[nodiscard]] std::wstring weaklyCanonicalPath(const std::wstring& path);

// The command in-use: 10 when ZolteClient.exe or Zolte.exe runs from a file below the folder, 0 when none
// does, 6 when the process list cannot be taken.
[[nodiscard]] int IsInstallationInUse(const std::wstring& folder);

} // namespace zolte::setup
