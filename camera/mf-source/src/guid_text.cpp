/*
 * Formats a GUID as braced lower-case hexadecimal text, group by group, through one digit-writing
 * helper.
 */
#include "guid_text.h"

namespace winrt::WindowsSample::implementation {

std::wstring guidText(const GUID& g) {
    std::wstring text = L"{";
    const auto hex = [&](unsigned long long value, int digits) {
        // Starts at the highest digit, so leading zeros stay: 0x2A in four digits gives 002a.
        for (int i = digits - 1; i >= 0; --i)
            text += L"0123456789abcdef"[(value >> (i * 4)) & 0xF];
    };
    hex(g.Data1, 8);
    text += L'-';
    hex(g.Data2, 4);
    text += L'-';
    hex(g.Data3, 4);
    text += L'-';
    hex(g.Data4[0], 2);
    hex(g.Data4[1], 2);
    text += L'-';
    for (int i = 2; i < 8; ++i)
        hex(g.Data4[i], 2);
    text += L'}';
    return text;
}

} // namespace winrt::WindowsSample::implementation
