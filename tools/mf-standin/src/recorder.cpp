#include "recorder.h"

#include <cwchar>
#include <mutex>
#include <objbase.h>
#include <zolte/platform/win/unicode.h>
#include <zolte/platform/win/unique_handle.h>

namespace zolte::standin {

std::wstring environment(const wchar_t* name) {
    // The first size counts the terminating null and the second result does not: for "abc" they
    // are 4 and 3, so the resize trims the null.
    const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    value.resize(::GetEnvironmentVariableW(name, value.data(), size));
    return value;
}

void record(const std::wstring& line) noexcept try {
    static std::mutex lock;
    const std::wstring path = environment(L"ZOLTE_MF_STANDIN_LOG");
    if (path.empty())
        return;
    const std::string text = platform::win::narrow(line) + "\n";
    // Held over both opening and writing, so threads of this process append one line at a time.
    std::lock_guard guard(lock);
    platform::win::UniqueHandle file(::CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (file.valid())
        ::WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
} catch (...) {
}

HRESULT scriptedFailure(const wchar_t* method) noexcept try {
    const std::wstring script = environment(L"ZOLTE_MF_STANDIN_FAIL");
    const std::wstring prefix = std::wstring(method) + L"=";
    // The script must begin with the method's name and "=": "Stop=0x80004005" makes Stop fail and
    // leaves Start at S_OK.
    if (script.rfind(prefix, 0) != 0)
        return S_OK;
    return static_cast<HRESULT>(std::wcstoul(script.c_str() + prefix.size(), nullptr, 16));
} catch (...) {
    return S_OK;
}

std::wstring hexBytes(const BYTE* data, std::size_t size) {
    std::wstring text;
    for (std::size_t i = 0; i < size; ++i) {
        text += L"0123456789abcdef"[data[i] >> 4];
        text += L"0123456789abcdef"[data[i] & 0xF];
    }
    return text;
}

std::wstring guidString(const GUID& guid) {
    wchar_t text[64] = {};
    ::StringFromGUID2(guid, text, 64);
    return text;
}

std::wstring hresultString(HRESULT hr) {
    wchar_t text[16];
    std::swprintf(text, 16, L"0x%08lx", static_cast<unsigned long>(hr));
    return text;
}

} // namespace zolte::standin
