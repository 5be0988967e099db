/*
 * Tells whether a DLL in the system folder exports a symbol, loading it just for the question.
 */
#include "zolte/platform/win/system_library.h"

#include <windows.h>

#include <string>

namespace zolte::platform::win {

bool systemLibraryExports(std::wstring_view dllName, const char* symbol) noexcept {
    // The API needs a terminating null, which a view does not promise.
    const std::wstring name(dllName);
    HMODULE module = ::LoadLibraryExW(name.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module)
        return false;
    const bool found = ::GetProcAddress(module, symbol) != nullptr;
    ::FreeLibrary(module);
    return found;
}

} // namespace zolte::platform::win
