#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace zolte::setup {

// Windows folds file and process names by more than ASCII, but the installer's names and the paths this
// program compares are ASCII-folded on purpose: the same rule everywhere, independent of the locale.
template <class Char> [[nodiscard]] constexpr Char asciiLower(Char c) {
    return (c >= Char('A') && c <= Char('Z')) ? Char(c - Char('A') + Char('a')) : c;
}

template <class Char> [[nodiscard]] std::basic_string<Char> asciiLowered(std::basic_string_view<Char> text) {
    std::basic_string<Char> out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](Char c) { return asciiLower(c); });
    return out;
}

[[nodiscard]] inline std::wstring asciiLowered(std::wstring_view text) {
    return asciiLowered<wchar_t>(text);
}

template <class Char>
[[nodiscard]] constexpr bool asciiEqualsIgnoringCase(std::basic_string_view<Char> a,
                                                     std::basic_string_view<Char> b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](Char x, Char y) { return asciiLower(x) == asciiLower(y); });
}

[[nodiscard]] constexpr bool asciiEqualsIgnoringCase(std::wstring_view a, std::wstring_view b) {
    return asciiEqualsIgnoringCase<wchar_t>(a, b);
}

[[nodiscard]] constexpr bool isAsciiLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

[[nodiscard]] constexpr bool isLowerHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

[[nodiscard]] constexpr bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace zolte::setup
