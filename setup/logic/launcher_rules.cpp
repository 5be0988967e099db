/*
 * Reduces raw text to values the launcher can use: the command line to an optional promotion link,
 * the start of the version file to a version. Text that breaks a rule is refused, not repaired.
 */
#include "logic/launcher_rules.h"

#include "logic/ascii.h"

#include <algorithm>

namespace zolte::setup {

std::wstring_view commandLineTail(std::wstring_view commandLine) {
    std::size_t at = 0;
    if (!commandLine.empty() && commandLine[0] == L'"') {
        const std::size_t close = commandLine.find(L'"', 1);
        // An unclosed quote makes the whole line the program name and leaves an empty tail.
        at = close == std::wstring_view::npos ? commandLine.size() : close + 1;
    } else {
        while (at < commandLine.size() && commandLine[at] > L' ')
            ++at;
    }
    while (at < commandLine.size() && commandLine[at] <= L' ')
        ++at;
    return commandLine.substr(at);
}

bool isPromotionLink(std::wstring_view text) {
    if (!text.starts_with(kPromotionLinkPrefix))
        return false;
    const std::wstring_view digits = text.substr(kPromotionLinkPrefix.size());
    return digits.size() == 64 && std::all_of(digits.begin(), digits.end(), [](wchar_t c) {
               // The range test comes first because the cast to char could turn a wide character
               // such as U+0161 into 'a'.
               return c < 0x80 && isLowerHexDigit(static_cast<char>(c));
           });
}

std::optional<std::wstring> promotionLinkArgument(std::wstring_view tail) {
    if (tail.empty())
        return std::wstring();
    std::wstring_view argument = tail;
    if (argument.size() >= 2 && argument.front() == L'"' && argument.back() == L'"')
        argument = argument.substr(1, argument.size() - 2);
    if (!isPromotionLink(argument))
        return std::nullopt;
    return std::wstring(argument);
}

bool isVersionText(std::string_view text) {
    int groups = 0;
    std::size_t at = 0;
    while (true) {
        std::size_t digits = 0;
        while (at < text.size() && isDecimalDigit(text[at]))
            ++at, ++digits;
        if (digits < 1 || digits > 6)
            return false;
        if (++groups == 3)
            return at == text.size();
        if (at == text.size() || text[at] != '.')
            return false;
        ++at;
    }
}

std::optional<std::string> activeVersionFromFileStart(std::string_view bytes) {
    std::string_view line = bytes.substr(0, bytes.find('\n'));
    // Without an LF, line spans all the bytes and a final CR stays on it, which isVersionText then
    // refuses.
    if (line.size() < bytes.size() && !line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (!isVersionText(line))
        return std::nullopt;
    return std::string(line);
}

} // namespace zolte::setup
