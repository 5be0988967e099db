#pragma once

// The modules' debug trace. A line is three calls of TraceDebugString: the prefix "[function@line] ", the
// message, then the line end.

#include <cstddef>

// Formats a wide printf-style text into a zeroed 260-character buffer (at most 259 characters, a longer
// text is cut) and sends it to the debugger. Strings: %ls for wide, %hs for narrow.
void TraceDebugString(const wchar_t* format, ...) noexcept;

namespace zolte::com {
void tracePrefix(const char* prettyFunction, int line) noexcept;
} // namespace zolte::com

#define ZOLTE_TRACE(...)                                                                                     \
    do {                                                                                                     \
        ::zolte::com::tracePrefix(__PRETTY_FUNCTION__, __LINE__);                                            \
        ::TraceDebugString(__VA_ARGS__);                                                                     \
        ::TraceDebugString(L"\n");                                                                           \
    } while (0)
