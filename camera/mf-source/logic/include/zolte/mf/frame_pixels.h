#pragma once

// Pixel work of the Media Foundation source, free of any OS call: black fill, row copies and the
// RGB32 -> NV12 conversion (BT.601 limited range, 8-bit fixed point).

#include <cstddef>
#include <cstdint>

namespace zolte::mf {

// Writes width x 4 bytes of opaque black (0, 0, 0, 255) into each of `height` rows; bytes past the
// picture in a row stay as they are. `stride` may be negative (row y starts at dst + y * stride).
void fillOpaqueBlack(std::uint8_t* dst, std::ptrdiff_t stride, std::uint32_t width,
                     std::uint32_t height) noexcept;

// Copies `rows` rows of `rowBytes` each from a packed source to rows `stride` apart.
void copyRows(const std::uint8_t* src, std::size_t rowBytes, std::uint32_t rows, std::uint8_t* dst,
              std::ptrdiff_t stride) noexcept;

// RGB32 (B, G, R, X) to NV12 with rows `dstStride` apart: the Y plane, then the interleaved U/V plane at
// dst + height * dstStride. Each 2 x 2 block takes its chroma from its lower-left pixel, unaveraged: NV12
// is 4:2:0, one chroma pair per block, and this camera samples the block where the DirectShow pin averages
// it. Each keeps the exact output its own colour tables fix. The caller has checked both buffers' sizes.
void rgb32ToNv12(const std::uint8_t* src, std::ptrdiff_t srcStride, std::uint32_t width, std::uint32_t height,
                 std::uint8_t* dst, std::ptrdiff_t dstStride) noexcept;

} // namespace zolte::mf
