#include "zolte/com/trace.h"

#include <windows.h>

#include "zolte/com/failure.h"

#include <cstdarg>
#include <cstdio>

namespace {
constexpr std::size_t kTraceChars = 260;

void traceV(const wchar_t* format, va_list args) noexcept {
    wchar_t buffer[kTraceChars] = {};
    // A text that does not fit is cut at the last position; the final zero always stays.
    _vsnwprintf(buffer, kTraceChars - 1, format, args);
    ::OutputDebugStringW(buffer);
}
} // namespace

void TraceDebugString(const wchar_t* format, ...) noexcept {
    va_list args;
    va_start(args, format);
    traceV(format, args);
    va_end(args);
}

namespace zolte::com {

void tracePrefix(const char* prettyFunction, int line) noexcept {
    char name[kTraceChars];
    TraceDebugString(L"[%hs@%d] ", qualifiedFunctionName(prettyFunction, name, sizeof name), line);
}

} // namespace zolte::com
