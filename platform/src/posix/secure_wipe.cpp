/*
 * Zeroes memory through explicit_bzero, which the compiler may not drop as a dead store.
 */
#include "zolte/platform/secure_memory.h"

#include <string.h>

namespace zolte::platform {

void secureWipe(void* data, std::size_t size) noexcept {
    if (data && size)
        ::explicit_bzero(data, size);
}

} // namespace zolte::platform
