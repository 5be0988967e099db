/*
 * Blends two source rows into 16-bit lanes stored less 32768, then blends pairs of pixels from
 * that buffer into opaque 4-byte output pixels. The column pass reads what the row pass wrote, so
 * rows come first, and the offset left in by one is taken out by the other. Both passes hand their
 * remainder to the SSSE3 versions, which give the same values, so the result doesn't depend on
 * where the wide loop stops.
 */
#pragma once

// The bilinear resize's passes with AVX2 (the offset form: bilinear_offsets.h), as bilinear_ssse3.h does
// them, twice as wide: rows 32 lanes a step, columns two output pixels a register (one per 128-bit lane).

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>
#include <zolte/pixels/bilinear_ssse3.h>
#include <zolte/pixels/simd_dispatch.h>

namespace zolte::pixels::x86 {

// Needs u + v = 256 with both in 1..255: each weight must fit an unsigned byte, and the sums then
// span -32768..32512, so the saturating multiply-add never clips.
ZOLTE_TARGET_AVX2 inline void blendRowsAvx2(const std::uint8_t* upper, const std::uint8_t* lower, int u,
                                            int v, std::int16_t* out, std::size_t lanes) noexcept {
    const __m256i flip = _mm256_set1_epi8(-128);
    // Weight bytes alternate u, v, matching the upper, lower order of the unpacked pixels. They go
    // first in the multiply-add, which reads its first operand as unsigned and its second as
    // signed.
    const __m256i weights = _mm256_set1_epi16(static_cast<std::int16_t>(u | v << 8));
    std::size_t i = 0;
    for (; i + 32 <= lanes; i += 32) {
        // Quarters 0, 2, 1, 3: the lane-wise unpacks then yield lanes 0..15 and 16..31 in order.
        const __m256i p0 = _mm256_permute4x64_epi64(
            _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + i)), flip), 0xD8);
        const __m256i p1 = _mm256_permute4x64_epi64(
            _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + i)), flip), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_maddubs_epi16(weights, _mm256_unpacklo_epi8(p0, p1)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 16),
                            _mm256_maddubs_epi16(weights, _mm256_unpackhi_epi8(p0, p1)));
    }
    // With 60 lanes, 32 are done above, 16 by the SSSE3 loop and 12 one by one.
    blendRowsSsse3(upper + i, lower + i, u, v, out + i, lanes - i);
}

// Two output pixels, one per 128-bit lane, as blendColumnPixelSsse3 does one.
ZOLTE_TARGET_AVX2 inline __m256i blendColumnPixelsAvx2(const std::int16_t* pair0, const std::int16_t* pair1,
                                                       const std::int16_t* weights) noexcept {
    const __m256i both = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pair0))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair1)), 1);
    const __m256i pairLanes = _mm256_broadcastsi128_si256(pairLanesSsse3());
    const __m256i sums = _mm256_madd_epi16(_mm256_shuffle_epi8(both, pairLanes),
                                           _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights)));
    // The sum is never negative once the constant is added, so a logical shift suffices. Two
    // neighbours of value 100 are stored as -7168: 256 x -7168 + 8421376 = 6586368, and the shift
    // gives 100.
    return _mm256_srli_epi32(_mm256_add_epi32(sums, _mm256_set1_epi32(kColumnRound)), 16);
}

// Each entry of pairs is a lane offset into blended from which eight lanes are read, so it must
// lie at least eight lanes before the end.
ZOLTE_TARGET_AVX2 inline void blendColumnsAvx2(const std::int16_t* blended, const std::uint32_t* pairs,
                                               const std::int16_t* weights, std::uint8_t* out,
                                               std::size_t pixels) noexcept {
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    // The lane-wise packs leave pixels 0, 2, 4, 6 | 1, 3, 5, 7.
    const __m256i pixelOrder = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    std::size_t x = 0;
    for (; x + 8 <= pixels; x += 8) {
        const __m256i p01 =
            blendColumnPixelsAvx2(blended + pairs[x], blended + pairs[x + 1], weights + x * 8);
        const __m256i p23 =
            blendColumnPixelsAvx2(blended + pairs[x + 2], blended + pairs[x + 3], weights + x * 8 + 16);
        const __m256i p45 =
            blendColumnPixelsAvx2(blended + pairs[x + 4], blended + pairs[x + 5], weights + x * 8 + 32);
        const __m256i p67 =
            blendColumnPixelsAvx2(blended + pairs[x + 6], blended + pairs[x + 7], weights + x * 8 + 48);
        const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(p01, p23), _mm256_packs_epi32(p45, p67));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x * 4),
                            _mm256_or_si256(_mm256_permutevar8x32_epi32(bytes, pixelOrder), opaque));
    }
    // blended isn't advanced because pairs holds offsets from its start.
    blendColumnsSsse3(blended, pairs + x, weights + x * 8, out + x * 4, pixels - x);
}

} // namespace zolte::pixels::x86

#endif
