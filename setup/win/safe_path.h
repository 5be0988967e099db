#pragma once

#include <string>
#include <string_view>

namespace zolte::setup {

// True when no existing prefix of the absolute form of the path is a reparse point (symbolic link,
// junction, mount point or any other). Prefixes that do not exist are not tested. Throws when the path
// cannot be made absolute.
[[nodiscard]] bool IsSafePath(std::wstring_view path);

// True when `path`, made absolute, lies strictly below `folder` made absolute (compared as text).
[[nodiscard]] bool isBelowFolder(std::wstring_view folder, std::wstring_view path);

} // namespace zolte::setup
