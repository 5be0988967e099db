#pragma once

#include <windows.h>

#include "zolte/platform/win/unique_resource.h"

namespace zolte::platform::win {

// A view that MapViewOfFile mapped (UnmapViewOfFile).
struct MappedViewTraits : NullMeansNone<void*> {
    static void close(void* view) noexcept { ::UnmapViewOfFile(view); }
};
using MappedView = UniqueResource<MappedViewTraits>;

} // namespace zolte::platform::win
