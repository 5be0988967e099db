#pragma once

// The judgement a reader passes on a header it read stably from the shared frame region (the sequence
// word's part is zolte/frame_sequence.h), kept free of any mapping so that every rule can be checked
// against a table.

#include <cstdint>
#include <zolte/camera_contract.h>

namespace zolte {

enum class FrameVerdict {
    Invalid, // not one of ours, or its geometry is impossible
    Stale,   // valid, but black (tick 0), from the future or 1000 ms old or older
    Fresh,   // valid and younger than 1000 ms
};

// Magic, version and the geometry rule shared with the writer.
[[nodiscard]] bool isValidSharedFrameHeader(const SharedFrameHeader& header) noexcept;

[[nodiscard]] FrameVerdict judgeSharedFrameHeader(const SharedFrameHeader& header,
                                                  std::uint64_t now) noexcept;

} // namespace zolte
