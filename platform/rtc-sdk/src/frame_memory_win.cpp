#include "frame_memory.h"

#include <cstdlib>

// Windows lists no names for a process's private memory: the buffers come from the ordinary heap.
namespace zolte::rtc_standin {

void* allocateFrameMemory(std::size_t bytes) {
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void freeFrameMemory(void* memory, std::size_t) {
    std::free(memory);
}

} // namespace zolte::rtc_standin
