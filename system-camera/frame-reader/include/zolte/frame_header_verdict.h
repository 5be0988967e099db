#pragma once

// The judgement a reader passes on one read of the shared frame region's header, kept free of any mapping
// so that every rule can be checked against a table.

#include <cstdint>
#include <zolte/camera_contract.h>

namespace zolte {

// What one sequence-checked read of the region found.
struct SharedFrameHeaderRead {
    std::uint32_t sequenceBefore = 0; // the sequence word before the header and pixels were read
    std::uint32_t sequenceAfter = 0;  // the sequence word after them
    SharedFrameHeader header{};
};

enum class FrameVerdict {
    Torn,    // a write overlapped the read: try again
    Invalid, // stable, but the header is not one of ours or its geometry is impossible
    Stale,   // stable and valid, but black (tick 0), from the future or 1000 ms old or older
    Fresh,   // stable, valid and younger than 1000 ms
};

// Magic, version and the geometry rule shared with the writer.
[[nodiscard]] bool isValidSharedFrameHeader(const SharedFrameHeader& header) noexcept;

// A tick marks a present frame when it is set, not ahead of `now` and less than 1000 ms old.
[[nodiscard]] constexpr bool isFreshFrameTick(std::uint64_t tick, std::uint64_t now) noexcept {
    return tick != 0 && tick <= now && now - tick < kFrameFreshnessMs;
}

[[nodiscard]] FrameVerdict judgeSharedFrameRead(const SharedFrameHeaderRead& read,
                                                std::uint64_t now) noexcept;

} // namespace zolte
