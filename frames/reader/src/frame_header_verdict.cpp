/*
 * Sorts a header into invalid, stale or fresh, testing identity and geometry before age.
 */
#include "zolte/frame_header_verdict.h"

namespace zolte {

bool isValidSharedFrameHeader(const SharedFrameHeader& header) noexcept {
    return header.magic == kSharedFrameMagic && header.version == kSharedFrameVersion &&
           isValidFrameGeometry(header.width, header.height, header.stride, header.payload);
}

FrameVerdict judgeSharedFrameHeader(const SharedFrameHeader& header, std::uint64_t now) noexcept {
    if (!isValidSharedFrameHeader(header))
        return FrameVerdict::Invalid;
    // The tick is judged last, as it means nothing in a header that is not ours.
    return isFreshFrameTick(header.tick, now) ? FrameVerdict::Fresh : FrameVerdict::Stale;
}

} // namespace zolte
