#include "zolte/mf/path_policy.h"

namespace zolte::mf {

bool isAcceptedFramePath(std::wstring_view path) noexcept {
    constexpr std::wstring_view kFolder = L"\\ZolteSystemCamera\\";
    static_assert(kFolder.size() == 19);
    return path.size() >= kFolder.size() && path.size() <= 32760 && path[1] == L':' &&
           path.find(kFolder) != std::wstring_view::npos && path.find(L"..") == std::wstring_view::npos &&
           path.find(L'\0') == std::wstring_view::npos; // the file API would stop at the first zero
}

} // namespace zolte::mf
