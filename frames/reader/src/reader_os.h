#pragma once

// The few OS services the reader needs, one implementation per OS.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zolte::detail {

// A read-only view of the whole shared frame region.
class MappedRegion {
public:
    // Opens the region by its name and maps it whole; null while the client has not created it, or
    // when what is there is not a sound region of this user (the refusal is logged).
    static std::unique_ptr<MappedRegion> open();

    virtual ~MappedRegion() = default;
    // The region's bytes, checked before every read: should the region lose bytes under the view
    // (cut short by another process), zeros of the region's size from then on, which no reader takes
    // for a frame.
    [[nodiscard]] virtual const std::byte* data() const noexcept = 0;
};

// Writes why the region is not used to standard error, once per change of reason.
void logRegionRefusal(const char* reason) noexcept;

// Milliseconds since boot in the writer's time base (GetTickCount64 on Windows).
[[nodiscard]] std::uint64_t tickNow() noexcept;
// Gives up the rest of the time slice while a writer is inside a write.
void yieldTimeSlice() noexcept;

} // namespace zolte::detail
