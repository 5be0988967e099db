/*
 * Reads the milliseconds since Windows started, unaffected by clock changes.
 */
#include "zolte/platform/tick.h"

#include <windows.h>

namespace zolte::platform {

std::uint64_t monotonicMilliseconds() noexcept {
    return ::GetTickCount64();
}

} // namespace zolte::platform
