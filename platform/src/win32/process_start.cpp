/*
 * Narrows where the process looks for DLLs, and shows a message box that has no owner window.
 */
#include "zolte/platform/process_start.h"

#include <windows.h>

#include "zolte/platform/win/unicode.h"

namespace zolte::platform {

bool restrictLibrarySearch() noexcept {
    // The default directories leave out the current directory and PATH.
    return ::SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS) != FALSE;
}

void showOwnerlessNotice(std::string_view caption, std::string_view text) {
    ::MessageBoxW(nullptr, win::widen(text).c_str(), win::widen(caption).c_str(), MB_OK | MB_ICONINFORMATION);
}

} // namespace zolte::platform
