#include "frame_memory.h"

#include <sys/mman.h>
#include <unistd.h>

// Each buffer is a memory file of its own, so its pages show under the file's name in the process's
// memory map whatever the kernel's support for naming anonymous memory.
namespace zolte::rtc_standin {

void* allocateFrameMemory(std::size_t bytes) {
    if (bytes == 0)
        bytes = 1;
    const int file = ::memfd_create(kFrameMemoryName, MFD_CLOEXEC);
    if (file < 0)
        return nullptr;
    void* memory = MAP_FAILED;
    if (::ftruncate(file, static_cast<off_t>(bytes)) == 0)
        memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    ::close(file); // the mapping keeps the file
    return memory == MAP_FAILED ? nullptr : memory;
}

void freeFrameMemory(void* memory, std::size_t bytes) {
    if (memory)
        ::munmap(memory, bytes == 0 ? 1 : bytes);
}

} // namespace zolte::rtc_standin
