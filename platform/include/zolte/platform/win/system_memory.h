#pragma once

#include <windows.h>

#include "zolte/platform/win/unique_resource.h"

#include <objbase.h>

namespace zolte::platform::win {

// Memory that a system call allocated for its caller; `Pointer` is the pointer type the call hands out.

// LocalFree: ConvertSidToStringSidW, the crypt encoders and decoders, FormatMessage and friends.
template <class Pointer> struct LocalMemoryTraits : NullMeansNone<Pointer> {
    static void close(Pointer memory) noexcept { ::LocalFree(memory); }
};
template <class Pointer> using LocalMemory = UniqueResource<LocalMemoryTraits<Pointer>>;

// CoTaskMemFree: strings and arrays that COM calls hand out.
template <class Pointer> struct TaskMemoryTraits : NullMeansNone<Pointer> {
    static void close(Pointer memory) noexcept { ::CoTaskMemFree(memory); }
};
template <class Pointer> using TaskMemory = UniqueResource<TaskMemoryTraits<Pointer>>;

} // namespace zolte::platform::win
