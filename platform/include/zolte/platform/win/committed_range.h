#pragma once

#include <windows.h>

#include <cstddef>

namespace zolte::platform::win {

// True when every page of [begin, begin + size) is committed, so that reading it cannot fault. A
// section made with SEC_RESERVE maps as reserved pages until its maker commits them.
inline bool isCommittedRange(const void* begin, std::size_t size) noexcept {
    const auto* at = static_cast<const unsigned char*>(begin);
    const auto* end = at + size;
    while (at < end) {
        MEMORY_BASIC_INFORMATION info{};
        if (::VirtualQuery(at, &info, sizeof info) == 0 || info.State != MEM_COMMIT)
            return false;
        at = static_cast<const unsigned char*>(info.BaseAddress) + info.RegionSize;
    }
    return true;
}

} // namespace zolte::platform::win
