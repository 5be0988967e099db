#pragma once

#include <cstddef>

namespace zolte::rtc_standin {

// The name the stand-in's picture memory carries where the system lists a process's memory (on Linux
// the mappings of /proc/<pid>/smaps), so a benchmark can tell this test scaffolding's share of a
// client's memory from the product's own.
inline constexpr const char* kFrameMemoryName = "zolte-rtc-sdk-stand-in";

// Whole pages from a mapping of their own named kFrameMemoryName; null when none can be made.
[[nodiscard]] void* allocateFrameMemory(std::size_t bytes);
void freeFrameMemory(void* memory, std::size_t bytes);

} // namespace zolte::rtc_standin
