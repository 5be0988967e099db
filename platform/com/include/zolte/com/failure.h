#pragma once

// Failure reporting for the COM modules: every failing return is written to the debugger output with
// file, line, function and HRESULT (and a message where one is given), then returned. Entry points turn
// exceptions into HRESULTs with ZOLTE_CATCH_RETURN, so none crosses a COM boundary.

#include <windows.h>

#include <new>

namespace zolte::com {

// Writes "file(line) function: HRESULT 0x... message" to the debugger; `format` may be null.
void reportFailure(const char* file, int line, const char* function, HRESULT hr, const wchar_t* format,
                   ...) noexcept;

// The qualified name ("ns::Class::method") inside a compiler's pretty function signature.
[[nodiscard]] const char* qualifiedFunctionName(const char* pretty, char* buffer, std::size_t size) noexcept;

} // namespace zolte::com

#define ZOLTE_REPORT_FAILURE(hr, ...)                                                                        \
    ::zolte::com::reportFailure(__FILE__, __LINE__, __PRETTY_FUNCTION__, hr, __VA_ARGS__)

// Returns `expr`'s HRESULT when it failed, after reporting it.
#define ZOLTE_RETURN_IF_FAILED(expr)                                                                         \
    do {                                                                                                     \
        const HRESULT zolte_hr_ = (expr);                                                                    \
        if (FAILED(zolte_hr_)) {                                                                             \
            ZOLTE_REPORT_FAILURE(zolte_hr_, nullptr);                                                        \
            return zolte_hr_;                                                                                \
        }                                                                                                    \
    } while (0)

// Reports and returns a failing `hr`; returns a success code unreported.
#define ZOLTE_RETURN_HR(hr)                                                                                  \
    do {                                                                                                     \
        const HRESULT zolte_hr_ = (hr);                                                                      \
        if (FAILED(zolte_hr_))                                                                               \
            ZOLTE_REPORT_FAILURE(zolte_hr_, nullptr);                                                        \
        return zolte_hr_;                                                                                    \
    } while (0)

#define ZOLTE_RETURN_HR_MSG(hr, ...)                                                                         \
    do {                                                                                                     \
        const HRESULT zolte_hr_ = (hr);                                                                      \
        ZOLTE_REPORT_FAILURE(zolte_hr_, __VA_ARGS__);                                                        \
        return zolte_hr_;                                                                                    \
    } while (0)

// Reports and returns `hr` when `condition` holds.
#define ZOLTE_RETURN_HR_IF(hr, condition)                                                                    \
    do {                                                                                                     \
        if (condition)                                                                                       \
            ZOLTE_RETURN_HR(hr);                                                                             \
    } while (0)

#define ZOLTE_RETURN_HR_IF_NULL(hr, pointer) ZOLTE_RETURN_HR_IF(hr, (pointer) == nullptr)

// The catch clauses of a COM entry written as a function-try-block.
#define ZOLTE_CATCH_RETURN()                                                                                 \
    catch (const std::bad_alloc&) {                                                                          \
        ZOLTE_REPORT_FAILURE(E_OUTOFMEMORY, nullptr);                                                        \
        return E_OUTOFMEMORY;                                                                                \
    }                                                                                                        \
    catch (...) {                                                                                            \
        ZOLTE_REPORT_FAILURE(E_FAIL, nullptr);                                                               \
        return E_FAIL;                                                                                       \
    }
