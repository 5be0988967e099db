#pragma once

// Pixel conversions of the helper programs: the region's RGBA into the frame file's BGRA and into the
// USB camera's YUY2 (BT.601 limited range in 8-bit fixed point).

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace zolte {

[[nodiscard]] constexpr std::uint8_t bt601Y(int r, int g, int b) noexcept {
    return static_cast<std::uint8_t>(std::min(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16, 255));
}
// Shifts of negative sums round toward minus infinity (arithmetic shift).
[[nodiscard]] constexpr std::uint8_t bt601U(int r, int g, int b) noexcept {
    return static_cast<std::uint8_t>(std::clamp(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128, 0, 255));
}
[[nodiscard]] constexpr std::uint8_t bt601V(int r, int g, int b) noexcept {
    return static_cast<std::uint8_t>(std::clamp(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128, 0, 255));
}

struct Yuy2Pair {
    std::uint8_t y0, u, y1, v;
    friend constexpr bool operator==(const Yuy2Pair&, const Yuy2Pair&) = default;
};

// Two neighbouring pixels: their own lumas, the chroma of their average (rounded down).
[[nodiscard]] constexpr Yuy2Pair rgbPairToYuy2(int r0, int g0, int b0, int r1, int g1, int b1) noexcept {
    const int r = (r0 + r1) >> 1, g = (g0 + g1) >> 1, b = (b0 + b1) >> 1;
    return {bt601Y(r0, g0, b0), bt601U(r, g, b), bt601Y(r1, g1, b1), bt601V(r, g, b)};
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
