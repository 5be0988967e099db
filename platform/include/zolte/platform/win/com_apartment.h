#pragma once

#include <windows.h>

#include <objbase.h>

namespace zolte::platform::win {

// The calling thread's membership of a COM apartment for the life of the object: CoInitializeEx on
// construction and, only when that succeeded, CoUninitialize on destruction, on the same thread.
class ComApartment {
public:
    explicit ComApartment(DWORD model = COINIT_MULTITHREADED) noexcept
        : m_result(::CoInitializeEx(nullptr, model)) {}
    ~ComApartment() {
        if (SUCCEEDED(m_result))
            ::CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // CoInitializeEx's answer: S_OK or S_FALSE when the thread is in the apartment.
    [[nodiscard]] HRESULT result() const noexcept { return m_result; }
    [[nodiscard]] bool joined() const noexcept { return SUCCEEDED(m_result); }
    // COM is usable on this thread: joined here, or already in an apartment of another model.
    [[nodiscard]] bool usable() const noexcept { return joined() || m_result == RPC_E_CHANGED_MODE; }

private:
    HRESULT m_result;
};

} // namespace zolte::platform::win
