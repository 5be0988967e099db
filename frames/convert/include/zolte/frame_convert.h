#pragma once

// Pixel conversions of the helper programs: the region's RGBA into the frame file's BGRA and into the
// USB camera's YUY2 (BT.601 limited range in 8-bit fixed point).

#include <cstddef>
#include <cstdint>
#include <zolte/pixels/bt601.h>

namespace zolte {

struct Yuy2Pair {
    std::uint8_t y0, u, y1, v;
    friend constexpr bool operator==(const Yuy2Pair&, const Yuy2Pair&) = default;
};

// Two neighbouring pixels: their own lumas, the chroma of their average (rounded down). YUY2 is 4:2:2, one
// chroma pair for two pixels of one row, so the pair is all there is to average; the NV12 cameras share
// one chroma pair among a 2 x 2 block instead and have rules of their own.
[[nodiscard]] constexpr Yuy2Pair rgbPairToYuy2(int r0, int g0, int b0, int r1, int g1, int b1) noexcept {
    const int r = (r0 + r1) >> 1, g = (g0 + g1) >> 1, b = (b0 + b1) >> 1;
    return {bt601::luma(r0, g0, b0), bt601::chromaU(r, g, b), bt601::luma(r1, g1, b1),
            bt601::chromaV(r, g, b)};
}

inline constexpr Yuy2Pair kYuy2Black{16, 128, 16, 128};

// RGBA in, BGRA with opaque alpha out, over `bytes` bytes (a multiple of 4).
void convertRgbaToBgraOpaque(const std::byte* rgba, std::byte* bgra, std::size_t bytes) noexcept;
// RGBA rows of `rgbaStride` bytes to YUY2 rows of width x 2 bytes; width is even.
void convertRgbaToYuy2(const std::byte* rgba, std::size_t rgbaStride, std::byte* yuy2, std::uint32_t width,
                       std::uint32_t height) noexcept;
// The black pattern 16, 128, 16, 128 over `bytes` bytes (a multiple of 4).
void fillYuy2Black(std::byte* yuy2, std::size_t bytes) noexcept;

} // namespace zolte
