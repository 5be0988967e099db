#include "pixels/rgba_to_nv12.h"

#include <cstring>
#include <zolte/pixels/bt601.h>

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

    std::uint8_t* chroma = dst + w * h;
    for (std::size_t y = 0; y < h; y += 2) {
        // Source and destination never overlap (checked above): say so, so the loop can be vectorised.
        const std::uint8_t* __restrict top = src + y * stride;
        const std::uint8_t* __restrict bottom = top + stride;
        std::uint8_t* __restrict lumaTop = dst + y * w;
        std::uint8_t* __restrict lumaBottom = lumaTop + w;
        std::uint8_t* __restrict uv = chroma + (y / 2) * w;
        for (std::size_t x = 0; x < w; x += 2) {
            const std::uint8_t* a = top + x * 4;
            const std::uint8_t* b = a + 4;
            const std::uint8_t* c = bottom + x * 4;
            const std::uint8_t* d = c + 4;
            lumaTop[x] = bt601::luma(a[0], a[1], a[2]);
            lumaTop[x + 1] = bt601::luma(b[0], b[1], b[2]);
            lumaBottom[x] = bt601::luma(c[0], c[1], c[2]);
            lumaBottom[x + 1] = bt601::luma(d[0], d[1], d[2]);
            const int r = (a[0] + b[0] + c[0] + d[0] + 2) >> 2;
            const int g = (a[1] + b[1] + c[1] + d[1] + 2) >> 2;
            const int bl = (a[2] + b[2] + c[2] + d[2] + 2) >> 2;
            uv[x] = bt601::chromaU(r, g, bl);
            uv[x + 1] = bt601::chromaV(r, g, bl);
        }
    }
    return true;
}

void FillNv12Black(std::uint8_t* dst, int width, int height) {
    const std::size_t luma = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::memset(dst, 16, luma);
    std::memset(dst + luma, 128, luma / 2);
}

} // namespace zolte::dshow
