#pragma once

#include <objbase.h>
#include <propidl.h>
#include <utility>

namespace zolte::com {

// Owns a CoTaskMemAlloc block (strings and blobs that COM calls hand out). Move-only.
template <class T> class TaskMem {
public:
    TaskMem() noexcept = default;
    ~TaskMem() { ::CoTaskMemFree(m_ptr); }
    TaskMem(TaskMem&& other) noexcept
        : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    TaskMem& operator=(TaskMem&& other) noexcept {
        if (this != &other) {
            ::CoTaskMemFree(m_ptr);
            m_ptr = std::exchange(other.m_ptr, nullptr);
        }
        return *this;
    }
    TaskMem(const TaskMem&) = delete;
    TaskMem& operator=(const TaskMem&) = delete;

    [[nodiscard]] T* get() const noexcept { return m_ptr; }
    [[nodiscard]] T** put() noexcept {
        ::CoTaskMemFree(std::exchange(m_ptr, nullptr));
        return &m_ptr;
    }

private:
    T* m_ptr = nullptr;
};

// Owns a PROPVARIANT; cleared on destruction.
class PropVariant {
public:
    PropVariant() noexcept { ::PropVariantInit(&m_value); }
    ~PropVariant() { ::PropVariantClear(&m_value); }
    PropVariant(const PropVariant&) = delete;
    PropVariant& operator=(const PropVariant&) = delete;

    [[nodiscard]] PROPVARIANT* get() noexcept { return &m_value; }
    [[nodiscard]] const PROPVARIANT* get() const noexcept { return &m_value; }

private:
    PROPVARIANT m_value;
};

} // namespace zolte::com
