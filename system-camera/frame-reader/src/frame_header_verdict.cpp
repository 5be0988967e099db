/*
 * Judges a header snapshot in a fixed order: a sequence that moved or is odd gives Torn before any
 * field is looked at, then bad constants or geometry give Invalid, and only then does the tick
 * choose Fresh or Stale.
 */
#include "zolte/frame_header_verdict.h"

namespace zolte {

bool isValidSharedFrameHeader(const SharedFrameHeader& header) noexcept {
    return header.magic == kSharedFrameMagic && header.version == kSharedFrameVersion &&
           isValidFrameGeometry(header.width, header.height, header.stride, header.payload);
}

FrameVerdict judgeSharedFrameRead(const SharedFrameHeaderRead& read, std::uint64_t now) noexcept {
    const bool stable = read.sequenceBefore == read.sequenceAfter && read.sequenceAfter % 2 == 0;
    if (!stable)
        return FrameVerdict::Torn;
    if (!isValidSharedFrameHeader(read.header))
        return FrameVerdict::Invalid;
    return isFreshFrameTick(read.header.tick, now) ? FrameVerdict::Fresh : FrameVerdict::Stale;
}

} // namespace zolte
