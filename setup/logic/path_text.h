#pragma once

#include <string>
#include <string_view>
#include <vector>

// Windows path text handled as text only (no file system access), so the rules build and are tested on
// every platform. Both "\" and "/" separate elements, as they do for Win32.
namespace zolte::setup {

[[nodiscard]] constexpr bool isPathSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// The root name of a path: "C:" for a drive, "\\server" for a share, "\\?" or "\\." for device paths;
// empty when the path has none.
[[nodiscard]] std::wstring_view rootNameOf(std::wstring_view path);

// The names after the root, empty elements skipped.
[[nodiscard]] std::vector<std::wstring_view> pathElements(std::wstring_view path);

// The prefixes of a path in walking order: the root name, the root directory, then one element more each
// time (C:\a\b gives C:, C:\, C:\a, C:\a\b), always joined with "\".
[[nodiscard]] std::vector<std::wstring> pathPrefixes(std::wstring_view path);

// A folder joined with a relative path: one "\" between them unless the folder is empty, already ends with a
// separator or is a bare drive ("C:"), where a separator would change the meaning.
[[nodiscard]] std::wstring joinPath(std::wstring_view folder, std::wstring_view relative);

// The part before the last separator (the root directory is kept: C:\x gives C:\), and the part after it.
[[nodiscard]] std::wstring_view parentPathOf(std::wstring_view path);
[[nodiscard]] std::wstring_view leafNameOf(std::wstring_view path);

} // namespace zolte::setup
