#pragma once

#include <windows.h>

#include "zolte/platform/win/unique_resource.h"

namespace zolte::platform::win {

// A kernel HANDLE; both null and INVALID_HANDLE_VALUE mean "no handle".
struct HandleTraits {
    using Value = HANDLE;
    static Value empty() noexcept { return nullptr; }
    static bool live(Value h) noexcept { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void close(Value h) noexcept { ::CloseHandle(h); }
};
using UniqueHandle = UniqueResource<HandleTraits>;

} // namespace zolte::platform::win
