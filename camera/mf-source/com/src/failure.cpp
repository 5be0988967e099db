/*
 * Builds one line of text from a failed HRESULT, its source position and an optional formatted
 * message, and sends it to the debugger output. The text is cut to fit fixed local buffers, so a
 * long message loses its end.
 */
#include "zolte/com/failure.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace zolte::com {

// Returns the caller's buffer, or a constant empty string for null input or size 0. "void
// a::B::run(int)" gives "a::B::run".
const char* qualifiedFunctionName(const char* pretty, char* buffer, std::size_t size) noexcept {
    if (!pretty || size == 0)
        return "";
    // "ret ns::Class::method(args) const": the name ends at the first '(' and starts after the last
    // space before it (templates in the return type aside, which these modules do not use).
    const char* end = std::strchr(pretty, '(');
    if (!end)
        end = pretty + std::strlen(pretty);
    const char* begin = end;
    while (begin > pretty && begin[-1] != ' ')
        --begin;
    // One place is kept for the terminator; size 0 has already returned, so size - 1 cannot wrap.
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(end - begin), size - 1);
    std::memcpy(buffer, begin, length);
    buffer[length] = '\0';
    return buffer;
}

void reportFailure(const char* file, int line, const char* function, HRESULT hr, const wchar_t* format,
                   ...) noexcept {
    constexpr std::size_t kChars = 512;
    // Zero-filled, and the calls below may write at most 511 characters, so the last one stays a
    // terminator even when _snwprintf cuts the text without adding one.
    wchar_t text[kChars] = {};
    char name[256];
    const char* base = std::strrchr(file, '/');
    int used = _snwprintf(text, kChars - 1, L"%hs(%d) %hs: HRESULT 0x%08lX", base ? base + 1 : file, line,
                          qualifiedFunctionName(function, name, sizeof name), static_cast<unsigned long>(hr));
    // A negative result means the text was cut, so the length is measured instead.
    if (used < 0)
        used = static_cast<int>(std::wcslen(text));
    if (format && static_cast<std::size_t>(used) + 2 < kChars - 1) {
        text[used++] = L' ';
        va_list args;
        va_start(args, format);
        _vsnwprintf(text + used, kChars - 1 - static_cast<std::size_t>(used), format, args);
        va_end(args);
    }
    const std::size_t length = std::wcslen(text);
    // The newline replaces the terminator, and the zero after it from the initial fill ends the
    // string.
    if (length + 1 < kChars)
        text[length] = L'\n';
    ::OutputDebugStringW(text);
}

} // namespace zolte::com
