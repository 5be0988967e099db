#include "pixels/rgba_to_nv12.h"

#include "pixels/averaged_nv12.h"

#include <cstring>
#include <zolte/pixels/nv12.h>
#include <zolte/pixels/simd_dispatch.h>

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

// The frame through the row pair that suits the processor: the AVX2, SSSE3 or SSE2 kernel on x86, the
// portable loop (in both of its builds) elsewhere.
template <AveragedNv12RowPair RowPair>
void convertFrame(const std::uint8_t* src, std::ptrdiff_t stride, std::size_t w, std::size_t h,
                  std::uint8_t* dst) noexcept {
    pixels::forEachNv12RowPair<RowPair>(src, stride, w, h, dst, static_cast<std::ptrdiff_t>(w));
}

void convertFrameOnCpu(const std::uint8_t* src, std::ptrdiff_t stride, std::size_t w, std::size_t h,
                       std::uint8_t* dst) noexcept {
#if defined(__x86_64__) || defined(__i386__)
    pixels::pickForLevel(&convertFrame<averagedNv12RowPairAvx2>, &convertFrame<averagedNv12RowPairSsse3>,
                         &convertFrame<averagedNv12RowPairSse2>)(src, stride, w, h, dst);
#else
    pixels::runForCpu<pixels::forEachNv12RowPair<pixels::nv12RowPair<bt601::lumaOfRgbaWord, averagedChroma>>>(
        src, stride, w, h, dst, static_cast<std::ptrdiff_t>(w));
#endif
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

    convertFrameOnCpu(src, static_cast<std::ptrdiff_t>(stride), w, h, dst);
    return true;
}

void FillNv12Black(std::uint8_t* dst, int width, int height) {
    const std::size_t luma = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::memset(dst, 16, luma);
    std::memset(dst + luma, 128, luma / 2);
}

} // namespace zolte::dshow
