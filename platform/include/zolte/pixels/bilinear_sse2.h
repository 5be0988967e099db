#pragma once

// The bilinear resize's passes with SSE2 (the offset form: bilinear_offsets.h). Rows: the pixels widened
// to 16 bits and multiplied there, u P0 + v P1 <= 65280 fitting the lane without a sign; flipping the top
// bit takes the 32768 off.

#if defined(__x86_64__) || defined(__i386__)

#include <cstring>
#include <emmintrin.h>
#include <zolte/pixels/bilinear_offsets.h>
#include <zolte/pixels/simd_dispatch.h>

namespace zolte::pixels::x86 {

ZOLTE_TARGET_SSE2 inline __m128i blendRowWordsSse2(__m128i p0, __m128i p1, __m128i u, __m128i v) noexcept {
    return _mm_xor_si128(_mm_add_epi16(_mm_mullo_epi16(p0, u), _mm_mullo_epi16(p1, v)),
                         _mm_set1_epi16(-32768));
}

// `lanes` lanes of two rows blended, less 32768.
ZOLTE_TARGET_SSE2 inline void blendRowsSse2(const std::uint8_t* upper, const std::uint8_t* lower, int u,
                                            int v, std::int16_t* out, std::size_t lanes) noexcept {
    const __m128i zero = _mm_setzero_si128();
    const __m128i upperWeight = _mm_set1_epi16(static_cast<std::int16_t>(u));
    const __m128i lowerWeight = _mm_set1_epi16(static_cast<std::int16_t>(v));
    std::size_t i = 0;
    for (; i + 16 <= lanes; i += 16) {
        const __m128i p0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i));
        const __m128i p1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         blendRowWordsSse2(_mm_unpacklo_epi8(p0, zero), _mm_unpacklo_epi8(p1, zero),
                                           upperWeight, lowerWeight));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8),
                         blendRowWordsSse2(_mm_unpackhi_epi8(p0, zero), _mm_unpackhi_epi8(p1, zero),
                                           upperWeight, lowerWeight));
    }
    blendRowLanes(upper + i, lower + i, u, v, out + i, lanes - i);
}

// One output pixel as 32-bit lanes: its pair of blended pixels (B0 lanes, then B1 lanes) against the
// eight weights (256 - w, w per lane).
ZOLTE_TARGET_SSE2 inline __m128i blendColumnPixelSse2(const std::int16_t* pair,
                                                      const std::int16_t* weights) noexcept {
    const __m128i both = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair));
    const __m128i interleaved = _mm_unpacklo_epi16(both, _mm_unpackhi_epi64(both, both));
    const __m128i sums =
        _mm_madd_epi16(interleaved, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights)));
    return _mm_srli_epi32(_mm_add_epi32(sums, _mm_set1_epi32(kColumnRound)), 16);
}

// One output pixel, opaque, from its 32-bit lanes.
ZOLTE_TARGET_SSE2 inline void storeOpaquePixel(__m128i lanes, std::uint8_t* out) noexcept {
    const __m128i words = _mm_packs_epi32(lanes, lanes);
    const auto pixel =
        static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words))) | 0xFF000000u;
    std::memcpy(out, &pixel, 4);
}

// Four output pixels, opaque, from their 32-bit lanes.
ZOLTE_TARGET_SSE2 inline void storeFourOpaquePixels(__m128i p0, __m128i p1, __m128i p2, __m128i p3,
                                                    std::uint8_t* out) noexcept {
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(p0, p1), _mm_packs_epi32(p2, p3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_or_si128(bytes, _mm_set1_epi32(static_cast<int>(0xFF000000u))));
}

// The column pass of a level whose step for one output pixel is `Pixel` (blendColumnPixelSse2's
// signature): `pixels` output pixels, pixel x blending the blended pixels at lanes pairs[x] and
// pairs[x] + 4 with the eight weights at 8 x. The level's own function, marked [[gnu::flatten]], inlines
// it and its steps.
template <auto Pixel>
ZOLTE_TARGET_SSE2 inline void blendColumnsBy(const std::int16_t* blended, const std::uint32_t* pairs,
                                             const std::int16_t* weights, std::uint8_t* out,
                                             std::size_t pixels) noexcept {
    std::size_t x = 0;
    for (; x + 4 <= pixels; x += 4)
        storeFourOpaquePixels(Pixel(blended + pairs[x], weights + x * 8),
                              Pixel(blended + pairs[x + 1], weights + x * 8 + 8),
                              Pixel(blended + pairs[x + 2], weights + x * 8 + 16),
                              Pixel(blended + pairs[x + 3], weights + x * 8 + 24), out + x * 4);
    for (; x < pixels; ++x)
        storeOpaquePixel(Pixel(blended + pairs[x], weights + x * 8), out + x * 4);
}

ZOLTE_TARGET_SSE2 [[gnu::flatten]] inline void
blendColumnsSse2(const std::int16_t* blended, const std::uint32_t* pairs, const std::int16_t* weights,
                 std::uint8_t* out, std::size_t pixels) noexcept {
    blendColumnsBy<blendColumnPixelSse2>(blended, pairs, weights, out, pixels);
}

} // namespace zolte::pixels::x86

#endif
