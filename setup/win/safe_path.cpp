#include "win/safe_path.h"

#include "logic/path_text.h"
#include "win/win32_support.h"

namespace zolte::setup {

bool IsSafePath(std::wstring_view path) {
    for (const auto& prefix : pathPrefixes(fullPathOf(path))) {
        // A prefix that cannot be examined is treated as missing: only an existing reparse point is unsafe.
        if (isReparsePoint(::GetFileAttributesW(prefix.c_str())))
            return false;
    }
    return true;
}

bool isBelowFolder(std::wstring_view folder, std::wstring_view path) {
    std::wstring base = fullPathOf(folder);
    while (!base.empty() && isPathSeparator(base.back()))
        base.pop_back();
    base += L'\\';
    const std::wstring full = fullPathOf(path);
    return full.size() > base.size() &&
           ::CompareStringOrdinal(full.c_str(), static_cast<int>(base.size()), base.c_str(),
                                  static_cast<int>(base.size()), TRUE) == CSTR_EQUAL;
}

} // namespace zolte::setup
