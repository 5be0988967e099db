#pragma once

// The NV12 loop both NV12 cameras share: rows of 4-byte pixels to a luma plane and an interleaved U, V
// plane, each pixel with its own luma and one chroma pair per 2 x 2 block. What feeds a block's chroma is
// each camera's own rule, given as a function of the block's four pixel words.

#include <cstddef>
#include <cstdint>
#include <zolte/pixels/pixel_word.h>
#include <zolte/pixels/simd_dispatch.h>

namespace zolte::pixels {

using LumaRule = std::uint8_t (*)(std::uint32_t pixel);
// U | V << 8 of the block (top left, top right, bottom left, bottom right).
using ChromaRule = std::uint16_t (*)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);

// (A size_t index: a 32-bit one could wrap, which keeps the optimiser from vectorising.)
template <LumaRule Luma, ChromaRule Chroma>
ZOLTE_PIXEL_LOOP void nv12RowPair(const std::uint8_t* __restrict top, const std::uint8_t* __restrict bottom,
                                  std::uint8_t* __restrict lumaTop, std::uint8_t* __restrict lumaBottom,
                                  std::uint8_t* __restrict uv, std::size_t pairs) noexcept {
    for (std::size_t k = 0; k < pairs; ++k) {
        const std::uint32_t a = loadPixelWord(top + k * 8), b = loadPixelWord(top + k * 8 + 4);
        const std::uint32_t c = loadPixelWord(bottom + k * 8), d = loadPixelWord(bottom + k * 8 + 4);
        lumaTop[k * 2] = Luma(a);
        lumaTop[k * 2 + 1] = Luma(b);
        lumaBottom[k * 2] = Luma(c);
        lumaBottom[k * 2 + 1] = Luma(d);
        const std::uint16_t chroma = Chroma(a, b, c, d);
        uv[k * 2] = static_cast<std::uint8_t>(chroma);
        uv[k * 2 + 1] = static_cast<std::uint8_t>(chroma >> 8);
    }
}

// Walks a frame two rows at a time: `RowPair` (a function of nv12RowPair's signature, called directly so
// that a ZOLTE_PIXEL_LOOP one is inlined into the build that runs) converts each pair of source rows into
// its two luma rows and its chroma row. Rows `srcStride` and `dstStride` bytes apart (either may
// be negative); the U, V plane starts height rows after the luma plane. Whole pairs of rows and of columns
// only: an odd last row or column (no camera has one) is left alone.
template <auto RowPair>
ZOLTE_PIXEL_LOOP void forEachNv12RowPair(const std::uint8_t* src, std::ptrdiff_t srcStride, std::size_t width,
                                         std::size_t height, std::uint8_t* dst,
                                         std::ptrdiff_t dstStride) noexcept {
    std::uint8_t* chroma = dst + static_cast<std::ptrdiff_t>(height) * dstStride;
    for (std::size_t y = 0; y + 1 < height; y += 2) {
        const std::uint8_t* top = src + static_cast<std::ptrdiff_t>(y) * srcStride;
        std::uint8_t* lumaTop = dst + static_cast<std::ptrdiff_t>(y) * dstStride;
        RowPair(top, top + srcStride, lumaTop, lumaTop + dstStride,
                chroma + static_cast<std::ptrdiff_t>(y / 2) * dstStride, width / 2);
    }
}

// The whole frame through nv12RowPair.
template <LumaRule Luma, ChromaRule Chroma>
ZOLTE_PIXEL_LOOP void nv12Frame(const std::uint8_t* src, std::ptrdiff_t srcStride, std::size_t width,
                                std::size_t height, std::uint8_t* dst, std::ptrdiff_t dstStride) noexcept {
    forEachNv12RowPair<nv12RowPair<Luma, Chroma>>(src, srcStride, width, height, dst, dstStride);
}

} // namespace zolte::pixels
