#pragma once

#include <string_view>

namespace zolte::platform::win {

// True when the DLL of that name loads from the system folder alone (never from the program's folder or
// the current one, so a planted copy cannot answer) and exports the symbol. The library is freed again.
[[nodiscard]] bool systemLibraryExports(std::wstring_view dllName, const char* symbol) noexcept;

} // namespace zolte::platform::win
