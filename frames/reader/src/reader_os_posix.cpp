/*
 * Gives the reader its region, clock and yield on POSIX systems. open() maps the named section
 * read-only and wraps it; data() then looks at the section on each call and hands out zeros once
 * it has been cut short. Both report a refusal through the same log.
 */
#include "reader_os.h"

#include <sched.h>
#include <sys/mman.h>
#include <zolte/camera_contract.h>
#include <zolte/platform/shared_section.h>
#include <zolte/platform/tick.h>

namespace zolte::detail {
namespace {

// Zero pages of the region's size, for a region that was cut short under its readers.
const std::byte* regionOfZeros() noexcept {
    // Mapped on first use and kept for the life of the process, so pointers to it stay good. A
    // failed mapping is remembered too and gives null each time.
    static void* zeros =
        ::mmap(nullptr, kSharedFrameRegionSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return zeros == MAP_FAILED ? nullptr : static_cast<const std::byte*>(zeros);
}

class PosixMappedRegion final : public MappedRegion {
public:
    explicit PosixMappedRegion(std::unique_ptr<platform::SharedSection> section)
        : m_section(std::move(section)) {}
    const std::byte* data() const noexcept override {
        if (m_section->intact())
            return m_section->data();
        logRegionRefusal(platform::describe(platform::NamedObjectRefusal::truncated));
        const std::byte* zeros = regionOfZeros();
        return zeros != nullptr ? zeros : m_section->data(); // the view's lost pages read as zeros too
    }

private:
    std::unique_ptr<platform::SharedSection> m_section;
};

} // namespace

std::unique_ptr<MappedRegion> MappedRegion::open() {
    platform::NamedObjectRefusal refusal = platform::NamedObjectRefusal::none;
    auto section =
        platform::SharedSection::openReadOnly(kSharedFrameRegionName, kSharedFrameRegionSize, &refusal);
    // Logged before the null check, so a refused section leaves its reason behind.
    if (refusal != platform::NamedObjectRefusal::none)
        logRegionRefusal(platform::describe(refusal));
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

} // namespace zolte::detail
