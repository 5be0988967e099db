/*
 * Turns a compiler's function signature into a bare qualified name and builds one debugger line
 * for a failed HRESULT. The report writes location, name and code first, then appends the caller's
 * formatted message to what is left of the same fixed stack buffer. Text that does not fit is cut,
 * so nothing here allocates.
 */
#include "zolte/com/failure.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string_view>

namespace zolte::com {

const char* qualifiedFunctionName(const char* pretty, char* buffer, std::size_t size) noexcept {
    if (!pretty || size == 0)
        return "";
    // "ret ns::Class::method(args) const": the name ends at the parameter list's '(' and starts after the
    // space before it; "(anonymous namespace)" is part of a name, so parentheses there are skipped.
    constexpr std::string_view kAnonymous = "(anonymous namespace)";
    const std::string_view text(pretty);
    std::size_t end = 0;
    while (end < text.size() && text[end] != '(')
        ++end;
    // A match moves `end` past the marker to the next parenthesis, and the loop repeats for nested
    // anonymous namespaces.
    while (end < text.size() && text.substr(end, kAnonymous.size()) == kAnonymous) {
        end += kAnonymous.size();
        while (end < text.size() && text[end] != '(')
            ++end;
    }
    std::size_t begin = end;
    int depth = 0;
    // Walking backwards, a closing parenthesis raises the depth, so the space inside "(anonymous
    // namespace)" does not end the name.
    while (begin > 0) {
        const char c = text[begin - 1];
        if (c == ')')
            ++depth;
        else if (c == '(')
            --depth;
        else if (c == ' ' && depth == 0)
            break;
        --begin;
    }
    const std::size_t length = std::min<std::size_t>(end - begin, size - 1);
    std::memcpy(buffer, pretty + begin, length);
    buffer[length] = '\0';
    return buffer;
}

void reportFailure(const char* file, int line, const char* function, HRESULT hr, const wchar_t* format,
                   ...) noexcept {
    constexpr std::size_t kChars = 512;
    wchar_t text[kChars] = {};
    char name[256];
    const char* base = std::strrchr(file, '/');
    int used = _snwprintf(text, kChars - 1, L"%hs(%d) %hs: HRESULT 0x%08lX", base ? base + 1 : file, line,
                          qualifiedFunctionName(function, name, sizeof name), static_cast<unsigned long>(hr));
    // A negative result means the text was cut; the zeroed last element still terminates it.
    if (used < 0)
        used = static_cast<int>(std::wcslen(text));
    if (format && static_cast<std::size_t>(used) + 2 < kChars - 1) {
        text[used++] = L' ';
        va_list args;
        va_start(args, format);
        _vsnwprintf(text + used, kChars - 1 - static_cast<std::size_t>(used), format, args);
        va_end(args);
    }
    // The newline overwrites the terminator, so it is added only when another zero follows.
    const std::size_t length = std::wcslen(text);
    if (length + 1 < kChars)
        text[length] = L'\n';
    ::OutputDebugStringW(text);
}

} // namespace zolte::com
