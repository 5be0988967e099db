#include "zolte/frame_convert.h"

#include <zolte/pixels/pixel_word.h>
#include <zolte/pixels/simd_dispatch.h>

namespace zolte {
namespace {

// One row of pixel pairs to YUY2 words Y0 | U << 8 | Y1 << 16 | V << 24: each pixel's own luma, the chroma
// of the pair's average rounded down (red and blue averaged together in one word).
// (A size_t index: a 32-bit one could wrap, which keeps the optimiser from vectorising.)
ZOLTE_PIXEL_LOOP void yuy2Row(const std::byte* __restrict rgba, std::byte* __restrict yuy2,
                              std::size_t pairs) noexcept {
    for (std::size_t k = 0; k < pairs; ++k) {
        const std::uint32_t p0 = pixels::loadPixelWord(rgba + k * 8),
                            p1 = pixels::loadPixelWord(rgba + k * 8 + 4);
        const std::uint32_t redBlue = (((p0 & 0x00FF00FFu) + (p1 & 0x00FF00FFu)) >> 1) & 0x00FF00FFu;
        const auto r = static_cast<std::int16_t>(redBlue & 0xFF),
                   b = static_cast<std::int16_t>(redBlue >> 16);
        const auto g = static_cast<std::int16_t>((((p0 >> 8) & 0xFF) + ((p1 >> 8) & 0xFF)) >> 1);
        const std::uint32_t word = bt601::lumaOfRgbaWord(p0) | std::uint32_t{bt601::chromaU16(r, g, b)} << 8 |
                                   std::uint32_t{bt601::lumaOfRgbaWord(p1)} << 16 |
                                   std::uint32_t{bt601::chromaV16(r, g, b)} << 24;
        pixels::storePixelWord(yuy2 + k * 4, word);
    }
}

ZOLTE_PIXEL_LOOP void yuy2Frame(const std::byte* rgba, std::size_t rgbaStride, std::byte* yuy2,
                                std::uint32_t width, std::uint32_t height) noexcept {
    for (std::uint32_t y = 0; y < height; ++y)
        yuy2Row(rgba + y * rgbaStride, yuy2 + std::size_t{y} * width * 2, width / 2);
}

} // namespace

// Bound by memory, not by arithmetic: the baseline build keeps up with a copy, so one build serves.
void convertRgbaToBgraOpaque(const std::byte* rgba, std::byte* bgra, std::size_t bytes) noexcept {
    for (std::size_t i = 0; i + 4 <= bytes; i += 4) {
        const std::uint32_t p = pixels::loadPixelWord(rgba + i);
        pixels::storePixelWord(bgra + i,
                               ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16) | 0xFF000000u);
    }
}

void convertRgbaToYuy2(const std::byte* rgba, std::size_t rgbaStride, std::byte* yuy2, std::uint32_t width,
                       std::uint32_t height) noexcept {
    pixels::runForCpu<yuy2Frame>(rgba, rgbaStride, yuy2, width, height);
}

void fillYuy2Black(std::byte* yuy2, std::size_t bytes) noexcept {
    const std::uint32_t pattern =
        kYuy2Black.y0 | kYuy2Black.u << 8 | kYuy2Black.y1 << 16 | std::uint32_t{kYuy2Black.v} << 24;
    for (std::size_t i = 0; i + 4 <= bytes; i += 4)
        pixels::storePixelWord(yuy2 + i, pattern);
}

} // namespace zolte
