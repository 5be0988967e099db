#pragma once

#include <cstddef>
#include <cstdint>

namespace zolte::dshow {

// BT.601 limited range, 8-bit fixed point. Luma per pixel; chroma from the rounded average of each 2 x 2
// block, interleaved U, V after the luma plane (both planes with stride `width`).
// Refuses (writing nothing) missing buffers, sides outside 2..4096 or odd, a stride below width x 4,
// buffers too short for the picture, and a destination that overlaps the source.
[[nodiscard]] bool ConvertRgbaToNv12(const std::uint8_t* src, std::size_t srcLength, int width, int height,
                                     std::size_t stride, std::uint8_t* dst, std::size_t dstLength);

// BT.601 limited-range conversions shared by the converters and the tests.
[[nodiscard]] constexpr std::uint8_t LumaOf(int r, int g, int b) {
    return static_cast<std::uint8_t>(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
}
[[nodiscard]] constexpr std::uint8_t ChromaUOf(int r, int g, int b) {
    return static_cast<std::uint8_t>(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
}
[[nodiscard]] constexpr std::uint8_t ChromaVOf(int r, int g, int b) {
    return static_cast<std::uint8_t>(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
}

// NV12 black: luma 16, chroma 128, over the first width x height x 3 / 2 bytes.
void FillNv12Black(std::uint8_t* dst, int width, int height);

} // namespace zolte::dshow
