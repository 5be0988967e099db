#pragma once

#include <unknwn.h>
#include <utility>

namespace zolte::dshow {

// Owns one reference to a COM object. Move-only: a copy is an explicit AddRef through `copy()`.
template <class T> class ComPtr {
public:
    ComPtr() = default;
    // Takes over a reference the caller already owns.
    static ComPtr attach(T* p) {
        ComPtr c;
        c.m_p = p;
        return c;
    }
    // Adds a reference of its own.
    static ComPtr copy(T* p) {
        if (p)
            p->AddRef();
        return attach(p);
    }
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

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // For out-parameters: releases the current object and exposes the slot.
    T** put() {
        reset();
        return &m_p;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }
    T* detach() { return std::exchange(m_p, nullptr); }
    void reset() {
        if (T* p = std::exchange(m_p, nullptr))
            p->Release();
    }
    template <class U> HRESULT as(ComPtr<U>& out) const {
        return m_p ? m_p->QueryInterface(__uuidof(U), out.putVoid()) : E_POINTER;
    }

private:
    T* m_p = nullptr;
};

} // namespace zolte::dshow
