#pragma once

// The bilinear resize's passes with SSSE3 (the offset form: bilinear_offsets.h): rows by a byte
// multiply-add of the pixels less 128 as signed bytes, columns by one byte shuffle that pairs each lane
// with its neighbour's before the 16-bit multiply-add.

#if defined(__x86_64__) || defined(__i386__)

#include <tmmintrin.h>
#include <zolte/pixels/bilinear_sse2.h>
#include <zolte/pixels/simd_dispatch.h>

namespace zolte::pixels::x86 {

ZOLTE_TARGET_SSSE3 inline void blendRowsSsse3(const std::uint8_t* upper, const std::uint8_t* lower, int u,
                                              int v, std::int16_t* out, std::size_t lanes) noexcept {
    const __m128i flip = _mm_set1_epi8(-128);
    const __m128i weights = _mm_set1_epi16(static_cast<std::int16_t>(u | v << 8));
    std::size_t i = 0;
    for (; i + 16 <= lanes; i += 16) {
        const __m128i p0 = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i)), flip);
        const __m128i p1 = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i)), flip);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_maddubs_epi16(weights, _mm_unpacklo_epi8(p0, p1)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8),
                         _mm_maddubs_epi16(weights, _mm_unpackhi_epi8(p0, p1)));
    }
    blendRowLanes(upper + i, lower + i, u, v, out + i, lanes - i);
}

// B0 and B1 of each lane side by side.
ZOLTE_TARGET_SSSE3 inline __m128i pairLanesSsse3() noexcept {
    return _mm_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
}

ZOLTE_TARGET_SSSE3 inline __m128i blendColumnPixelSsse3(const std::int16_t* pair,
                                                        const std::int16_t* weights) noexcept {
    const __m128i both = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair));
    const __m128i sums = _mm_madd_epi16(_mm_shuffle_epi8(both, pairLanesSsse3()),
                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights)));
    return _mm_srli_epi32(_mm_add_epi32(sums, _mm_set1_epi32(kColumnRound)), 16);
}

ZOLTE_TARGET_SSSE3 [[gnu::flatten]] inline void
blendColumnsSsse3(const std::int16_t* blended, const std::uint32_t* pairs, const std::int16_t* weights,
                  std::uint8_t* out, std::size_t pixels) noexcept {
    blendColumnsBy<blendColumnPixelSsse3>(blended, pairs, weights, out, pixels);
}

} // namespace zolte::pixels::x86

#endif
