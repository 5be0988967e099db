#pragma once

#include <windows.h>

#include "zolte/platform/win/unique_resource.h"

namespace zolte::platform::win {

// An open registry key (RegCloseKey). Predefined root keys are never put into one.
struct RegistryKeyTraits : NullMeansNone<HKEY> {
    static void close(HKEY key) noexcept { ::RegCloseKey(key); }
};
using RegistryKey = UniqueResource<RegistryKeyTraits>;

} // namespace zolte::platform::win
