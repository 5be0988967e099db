#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>
#include <zolte/pixels/bilinear.h>

namespace zolte::dshow {

using pixels::BilinearTap;

// `count` taps sampling pixel centres of a source of `extent` pixels, starting `offset` source pixels in,
// at `scale` target pixels per source pixel. `taps` is resized (its storage is reused between frames).
void BuildBilinearTaps(int count, int extent, double offset, double scale, std::vector<BilinearTap>& taps);

// A top-down RGBA picture that a resize reads.
struct RgbaView {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};

// Blends R, G and B of the four neighbours in 8-bit fixed point (weights of 8 bits, the sum shifted by
// 16 with rounding); alpha becomes 255. `out` holds xTaps.size() x yTaps.size() RGBA pixels, rows of
// xTaps.size() x 4 bytes. Taps must lie inside `source` and increase. `scratch` is reused between frames.
void ResizeBilinearRgba(const RgbaView& source, std::span<const BilinearTap> xTaps,
                        std::span<const BilinearTap> yTaps, std::uint8_t* out,
                        pixels::BilinearScratch& scratch);

} // namespace zolte::dshow
