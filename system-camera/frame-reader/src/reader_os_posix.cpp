#include "reader_os.h"

#include <new>
#include <sched.h>
#include <sys/mman.h>
#include <zolte/camera_contract.h>
#include <zolte/platform/shared_section.h>
#include <zolte/platform/tick.h>

namespace zolte::detail {
namespace {

class PosixMappedRegion final : public MappedRegion {
public:
    explicit PosixMappedRegion(std::unique_ptr<platform::SharedSection> section)
        : m_section(std::move(section)) {}
    const std::byte* data() const noexcept override { return m_section->data(); }

private:
    std::unique_ptr<platform::SharedSection> m_section;
};

} // namespace

std::unique_ptr<MappedRegion> MappedRegion::open() {
    auto section = platform::SharedSection::openReadOnly(kSharedFrameRegionName, kSharedFrameRegionSize);
    if (!section)
        return nullptr;
    return std::make_unique<PosixMappedRegion>(std::move(section));
}

std::uint64_t tickNow() noexcept {
    return platform::monotonicMilliseconds();
}

void yieldTimeSlice() noexcept {
    ::sched_yield();
}

std::byte* allocateZeroedPages(std::size_t size) {
    void* pages = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        throw std::bad_alloc();
    return static_cast<std::byte*>(pages);
}

void freeZeroedPages(std::byte* pages, std::size_t size) noexcept {
    if (pages)
        ::munmap(pages, size);
}

} // namespace zolte::detail
