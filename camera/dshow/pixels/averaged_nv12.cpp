/*
 * Instantiates the shared row-pair loop with per-pixel luma and averaged chroma; the SIMD kernels
 * pass it their leftover columns, possibly none.
 */
#include "pixels/averaged_nv12.h"

#include <zolte/pixels/nv12.h>

namespace zolte::dshow {

void averagedNv12RowPair(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* lumaTop,
                         std::uint8_t* lumaBottom, std::uint8_t* uv, std::size_t pairs) noexcept {
    pixels::nv12RowPair<bt601::lumaOfRgbaWord, averagedChroma>(top, bottom, lumaTop, lumaBottom, uv, pairs);
}

} // namespace zolte::dshow
