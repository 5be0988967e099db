#pragma once

#include <string>
#include <string_view>

namespace zolte::platform::win {

// UTF-8 <-> UTF-16 for Win32 calls; invalid input is replaced, never rejected.
[[nodiscard]] std::wstring widen(std::string_view utf8);
[[nodiscard]] std::string narrow(std::wstring_view utf16);

} // namespace zolte::platform::win
