/*
 * Zeroes memory with a call that the compiler may not optimise away.
 */
#include <windows.h>

#include "zolte/platform/secure_memory.h"

namespace zolte::platform {

void secureWipe(void* data, std::size_t size) noexcept {
    if (data && size)
        ::SecureZeroMemory(data, size);
}

} // namespace zolte::platform
