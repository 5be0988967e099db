#pragma once

#include <objbase.h>
#include <propidl.h>
#include <zolte/platform/win/system_memory.h>

namespace zolte::com {

// A CoTaskMemAlloc block that COM calls hand out, as `T*`: the platform's owner.
template <class T> using TaskMem = platform::win::TaskMemory<T*>;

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
