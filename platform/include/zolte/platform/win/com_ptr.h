#pragma once

#include <cstddef>
#include <unknwn.h>
#include <utility>

namespace zolte::platform::win {

// Owns one reference to a COM interface. A copy owns a reference of its own (AddRef), a move transfers
// the reference; `put()` hands out the slot for an out-parameter after releasing what it held.
template <class T> class ComPtr {
public:
    ComPtr() noexcept = default;
    ComPtr(std::nullptr_t) noexcept {}
    // Shares `p`: takes a reference of its own.
    explicit ComPtr(T* p) noexcept
        : m_ptr(p) {
        if (m_ptr)
            m_ptr->AddRef();
    }
    ComPtr(const ComPtr& other) noexcept
        : ComPtr(other.m_ptr) {}
    ComPtr(ComPtr&& other) noexcept
        : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    template <class U>
    ComPtr(ComPtr<U>&& other) noexcept // NOLINT: implicit upcast, as for raw pointers
        : m_ptr(other.detach()) {}
    ~ComPtr() { reset(); }

    ComPtr& operator=(const ComPtr& other) noexcept {
        ComPtr(other).swap(*this);
        return *this;
    }
    ComPtr& operator=(ComPtr&& other) noexcept {
        ComPtr(std::move(other)).swap(*this);
        return *this;
    }
    ComPtr& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }

    // Takes over a reference the caller already owns.
    [[nodiscard]] static ComPtr attach(T* p) noexcept {
        ComPtr result;
        result.m_ptr = p;
        return result;
    }

    [[nodiscard]] T* get() const noexcept { return m_ptr; }
    T* operator->() const noexcept { return m_ptr; }
    T& operator*() const noexcept { return *m_ptr; }
    explicit operator bool() const noexcept { return m_ptr != nullptr; }

    [[nodiscard]] T** put() noexcept {
        reset();
        return &m_ptr;
    }
    [[nodiscard]] void** putVoid() noexcept { return reinterpret_cast<void**>(put()); }

    // Gives up ownership without releasing.
    [[nodiscard]] T* detach() noexcept { return std::exchange(m_ptr, nullptr); }

    void reset() noexcept {
        if (T* p = std::exchange(m_ptr, nullptr))
            p->Release();
    }

    void swap(ComPtr& other) noexcept { std::swap(m_ptr, other.m_ptr); }

    // A new reference into an out-parameter (which may be null only when this is null too).
    HRESULT copyTo(T** out) const noexcept {
        if (!out)
            return E_POINTER;
        *out = m_ptr;
        if (m_ptr)
            m_ptr->AddRef();
        return S_OK;
    }

    template <class U> HRESULT as(ComPtr<U>& out) const noexcept {
        if (!m_ptr) {
            out.reset();
            return E_POINTER;
        }
        return m_ptr->QueryInterface(__uuidof(U), out.putVoid());
    }
    // Interface query for out-parameters typed by an interface id.
    HRESULT queryTo(REFIID riid, void** out) const noexcept {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        return m_ptr ? m_ptr->QueryInterface(riid, out) : E_POINTER;
    }

    friend bool operator==(const ComPtr& a, const ComPtr& b) noexcept { return a.m_ptr == b.m_ptr; }
    friend bool operator==(const ComPtr& a, std::nullptr_t) noexcept { return a.m_ptr == nullptr; }

private:
    T* m_ptr = nullptr;
};

} // namespace zolte::platform::win
