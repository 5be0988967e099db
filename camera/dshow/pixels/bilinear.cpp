/*
 * Adapts this namespace's RGBA view and tap vectors to the shared bilinear resizer.
 */
#include "pixels/bilinear.h"

namespace zolte::dshow {

void BuildBilinearTaps(int count, int extent, double offset, double scale, std::vector<BilinearTap>& taps) {
    pixels::buildBilinearTaps(count, extent, offset, scale, taps);
}

void ResizeBilinearRgba(const RgbaView& source, std::span<const BilinearTap> xTaps,
                        std::span<const BilinearTap> yTaps, std::uint8_t* out,
                        pixels::BilinearScratch& scratch) {
    // The grid carries no width or height, so only the taps keep the reads inside the source.
    const pixels::PixelGrid grid{source.pixels, 4, static_cast<std::ptrdiff_t>(source.stride)};
    pixels::resizeBilinearOnCpu(grid, xTaps, yTaps, out, xTaps.size() * 4, scratch);
}

} // namespace zolte::dshow
