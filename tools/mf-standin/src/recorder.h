#pragma once

#include <windows.h>

#include <string>

namespace zolte::standin {

// Appends one UTF-8 line to the file named by ZOLTE_MF_STANDIN_LOG (nothing when it is unset), so a test
// in another process can read what was asked.
void record(const std::wstring& line) noexcept;

// The HRESULT that ZOLTE_MF_STANDIN_FAIL ("Method=0x80004005") scripts for `method`, or S_OK.
[[nodiscard]] HRESULT scriptedFailure(const wchar_t* method) noexcept;

[[nodiscard]] std::wstring environment(const wchar_t* name);
[[nodiscard]] std::wstring hexBytes(const BYTE* data, std::size_t size);
[[nodiscard]] std::wstring guidString(const GUID& guid);
[[nodiscard]] std::wstring hresultString(HRESULT hr);

} // namespace zolte::standin
