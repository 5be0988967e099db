#pragma once

// USB strings travel as UTF-16 code units; wchar_t is UTF-16 on Windows and UTF-32 elsewhere.

#include <string>

namespace usbferry::detail {

inline std::u16string to_utf16(const std::wstring& text) {
    std::u16string units;
    units.reserve(text.size());
    for (const wchar_t ch : text) {
        const auto cp = static_cast<std::uint32_t>(ch);
        if (sizeof(wchar_t) == 4 && cp > 0xFFFF && cp <= 0x10FFFF) {
            units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp > 0xFFFF ? 0xFFFD : cp));
        }
    }
    return units;
}

} // namespace usbferry::detail
