#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zolte::dshow {

// One output column (or row) of a bilinear resize: the two source indexes it blends and the weight of
// the second, in 1/256 steps.
struct BilinearTap {
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t weight = 0; // 0..256
};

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
// xTaps.size() x 4 bytes. Taps must lie inside `source` and increase. `blendedRow` is scratch storage.
void ResizeBilinearRgba(const RgbaView& source, std::span<const BilinearTap> xTaps,
                        std::span<const BilinearTap> yTaps, std::uint8_t* out,
                        std::vector<std::uint16_t>& blendedRow);

} // namespace zolte::dshow
