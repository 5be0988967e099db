#include "pixels/rgba_to_nv12.h"

#include <cstring>
#include <zolte/pixels/bt601.h>
#include <zolte/pixels/nv12.h>

namespace zolte::dshow {
namespace {

constexpr bool evenSideInRange(int v) {
    return v >= 2 && v <= 4096 && v % 2 == 0;
}

bool spansOverlap(const std::uint8_t* a, std::size_t aLength, const std::uint8_t* b, std::size_t bLength) {
    // Compared as integers: the two spans may belong to unrelated allocations.
    const auto a0 = reinterpret_cast<std::uintptr_t>(a);
    const auto b0 = reinterpret_cast<std::uintptr_t>(b);
    return a0 < b0 + bLength && b0 < a0 + aLength;
}

// This pin's chroma: the rounded average of the block. The four sums fit 16 bits, so red and blue are
// summed two to a word.
constexpr std::uint16_t averagedChroma(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                       std::uint32_t d) noexcept {
    constexpr std::uint32_t kLanes = 0x00FF00FFu, kRound = 0x00020002u;
    const std::uint32_t redBlue = (a & kLanes) + (b & kLanes) + (c & kLanes) + (d & kLanes) + kRound;
    const std::uint32_t green =
        ((a >> 8) & 0xFFu) + ((b >> 8) & 0xFFu) + ((c >> 8) & 0xFFu) + ((d >> 8) & 0xFFu) + 2;
    const auto r = static_cast<std::int16_t>((redBlue & 0xFFFFu) >> 2);
    const auto bl = static_cast<std::int16_t>(redBlue >> 18);
    const auto g = static_cast<std::int16_t>(green >> 2);
    return static_cast<std::uint16_t>(bt601::chromaU16(r, g, bl) | bt601::chromaV16(r, g, bl) << 8);
}

} // namespace

bool ConvertRgbaToNv12(const std::uint8_t* src, std::size_t srcLength, int width, int height,
                       std::size_t stride, std::uint8_t* dst, std::size_t dstLength) {
    if (!src || !dst || !evenSideInRange(width) || !evenSideInRange(height))
        return false;
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t h = static_cast<std::size_t>(height);
    if (stride < w * 4)
        return false;
    const std::size_t nv12Size = w * h * 3 / 2;
    if (dstLength < nv12Size)
        return false;
    // stride x (h - 1) cannot overflow on 64 bits for h <= 4096; on 32 bits guard it explicitly.
    if (stride > (SIZE_MAX - w * 4) / (h - 1 == 0 ? 1 : h - 1))
        return false;
    const std::size_t srcSpan = stride * (h - 1) + w * 4;
    if (spansOverlap(src, srcSpan, dst, nv12Size))
        return false;
    if (srcLength < srcSpan)
        return false;

    pixels::runForCpu<pixels::nv12Frame<bt601::lumaOfRgbaWord, averagedChroma>>(
        src, static_cast<std::ptrdiff_t>(stride), w, h, dst, static_cast<std::ptrdiff_t>(w));
    return true;
}

void FillNv12Black(std::uint8_t* dst, int width, int height) {
    const std::size_t luma = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::memset(dst, 16, luma);
    std::memset(dst + luma, 128, luma / 2);
}

} // namespace zolte::dshow
