#pragma once

#include <windows.h>

#include <utility>

namespace zolte::platform::win {

// Owns a kernel HANDLE; knows both null and INVALID_HANDLE_VALUE as "no handle". Move-only.
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE h) noexcept
        : m_handle(h) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept
        : m_handle(std::exchange(other.m_handle, nullptr)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other)
            reset(std::exchange(other.m_handle, nullptr));
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    [[nodiscard]] HANDLE get() const noexcept { return m_handle; }
    [[nodiscard]] bool valid() const noexcept {
        return m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE;
    }
    // For out-parameters: releases the current handle and exposes the slot.
    [[nodiscard]] HANDLE* put() noexcept {
        reset();
        return &m_handle;
    }
    HANDLE release() noexcept { return std::exchange(m_handle, nullptr); }
    void reset(HANDLE h = nullptr) noexcept {
        if (valid())
            ::CloseHandle(m_handle);
        m_handle = h;
    }

private:
    HANDLE m_handle = nullptr;
};

} // namespace zolte::platform::win
