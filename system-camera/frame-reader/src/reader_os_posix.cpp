/*
 * Supplies the POSIX side of the reader: a read-only mapping of the shared section, the
 * millisecond tick that frame ages are measured against, and a yield between read tries.
 */
#include "reader_os.h"

#include <sched.h>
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
    // Null is the normal answer while no section can be opened; Poll then returns false and tries
    // again next time.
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
