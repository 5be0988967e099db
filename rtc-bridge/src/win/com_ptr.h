#pragma once

#include <windows.h>

#include <objbase.h>
#include <unknwn.h>
#include <utility>

namespace zolte::win {

// Owns one COM reference. Move-only; put() hands out the slot for an out-parameter.
template <class T> class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { reset(); }
    ComPtr(ComPtr&& other) noexcept
        : m_p(std::exchange(other.m_p, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            reset();
            m_p = std::exchange(other.m_p, nullptr);
        }
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;

    [[nodiscard]] T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    [[nodiscard]] T** put() {
        reset();
        return &m_p;
    }
    [[nodiscard]] void** putVoid() { return reinterpret_cast<void**>(put()); }
    void reset() {
        if (m_p)
            std::exchange(m_p, nullptr)->Release();
    }

private:
    T* m_p = nullptr;
};

// Enters COM in the multithreaded apartment for its lifetime; `usable` also when the thread already
// runs in another apartment.
class ComApartment {
public:
    ComApartment()
        : m_hr(::CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ~ComApartment() {
        if (SUCCEEDED(m_hr))
            ::CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    [[nodiscard]] bool usable() const { return SUCCEEDED(m_hr) || m_hr == RPC_E_CHANGED_MODE; }

private:
    HRESULT m_hr;
};

} // namespace zolte::win
