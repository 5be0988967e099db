/*
 * Decodes one sequence at a time: the lead byte fixes the length, the first payload bits and the
 * smallest legal value, continuation bytes add six bits each, and the code point is range-checked
 * before it is written. An error throws, so partly decoded text is not returned.
 */
#include "logic/utf8.h"

#include <cstdint>

namespace zolte::setup {

namespace {

void appendCodePoint(std::wstring& out, std::uint32_t cp) {
    if constexpr (sizeof(wchar_t) == 2) {
        if (cp >= 0x10000) {
            // U+1F600 becomes 0xF600 here, which gives the pair 0xD83D, 0xDE00.
            cp -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (cp >> 10));
            out += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
            return;
        }
    }
    out += static_cast<wchar_t>(cp);
}

} // namespace

std::wstring decodeUtf8Strict(std::string_view utf8) {
    std::wstring out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t cp = 0;
        std::uint32_t minimum = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, cp = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, cp = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, cp = lead & 0x07, minimum = 0x10000;
        } else {
            // Stray continuation bytes (80 to BF), C0, C1 and F5 to FF end up here.
            throw InvalidUtf8();
        }
        if (utf8.size() - i < length)
            throw InvalidUtf8();
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(utf8[i + k]);
            if ((next & 0xC0) != 0x80)
                throw InvalidUtf8();
            cp = (cp << 6) | (next & 0x3F);
        }
        // Some overlong forms have a permitted lead byte and are caught by minimum: E0 80 AF
        // decodes to 0x2F, below 0x800.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            throw InvalidUtf8();
        appendCodePoint(out, cp);
        i += length;
    }
    return out;
}

} // namespace zolte::setup
