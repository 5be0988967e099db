#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace zolte::rtc_standin {

// The name the stand-in's picture memory carries where the system lists a process's memory (on Linux
// the mappings of /proc/<pid>/smaps), so a benchmark can tell this test scaffolding's share of a
// client's memory from the product's own.
inline constexpr const char* kFrameMemoryName = "zolte-rtc-sdk-stand-in";

// Whole pages from a mapping of their own named kFrameMemoryName; null when none can be made.
[[nodiscard]] void* allocateFrameMemory(std::size_t bytes);
void freeFrameMemory(void* memory, std::size_t bytes);

// The allocator of every picture-sized buffer of the stand-in.
template <class T> struct FrameAllocator {
    using value_type = T;
    FrameAllocator() = default;
    template <class U> explicit FrameAllocator(const FrameAllocator<U>&) {}
    [[nodiscard]] T* allocate(std::size_t n) {
        void* memory = allocateFrameMemory(n * sizeof(T));
        if (!memory)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t n) { freeFrameMemory(memory, n * sizeof(T)); }
    template <class U> bool operator==(const FrameAllocator<U>&) const { return true; }
};

using FrameBytes = std::vector<std::uint8_t, FrameAllocator<std::uint8_t>>;

} // namespace zolte::rtc_standin
