// The pin's NV12 row pair with SSE2, four 2 x 2 blocks (eight columns) a step, in 32-bit lanes of one
// pixel or block each: red and blue ride one word as R | B << 16, green and alpha another as G | A << 16
// (the portable loop's trick), so a block's sums need no carry between them and one multiply-add of each
// word gives luma and chroma without any horizontal sum.

#include "pixels/averaged_nv12.h"

#if defined(__x86_64__) || defined(__i386__)

#include <emmintrin.h>
#include <zolte/pixels/lane_constants.h>
#include <zolte/pixels/simd_dispatch.h>

namespace zolte::dshow {
namespace {

ZOLTE_TARGET_SSE2 inline __m128i loadBytes(const std::uint8_t* p) noexcept {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
ZOLTE_TARGET_SSE2 inline __m128i redBlue(__m128i pixels) noexcept {
    return _mm_and_si128(pixels, _mm_set1_epi32(0x00FF00FF));
}
ZOLTE_TARGET_SSE2 inline __m128i greenAlpha(__m128i pixels) noexcept {
    return _mm_srli_epi16(pixels, 8);
}

// ((66 R + 129 G + 25 B + 128) >> 8) + 16 of four pixels, the 16 added before the shift as 16 << 8.
ZOLTE_TARGET_SSE2 inline __m128i lumaOfFour(__m128i pixels) noexcept {
    const __m128i sum =
        _mm_add_epi32(_mm_madd_epi16(redBlue(pixels), _mm_set1_epi32(pixels::twoHalves(66, 25))),
                      _mm_madd_epi16(greenAlpha(pixels), _mm_set1_epi32(pixels::twoHalves(129, 0))));
    return _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(128 + (16 << 8))), 8);
}

// Column sums of pixels 0..3 and 4..7 into the sums of blocks 0..3 (pixels 0 + 1, 2 + 3, ...), rounded to
// the average: (sum + 2) >> 2 in each half-word.
ZOLTE_TARGET_SSE2 inline __m128i blockAverages(__m128i first, __m128i second) noexcept {
    const __m128 a = _mm_castsi128_ps(first), b = _mm_castsi128_ps(second);
    const __m128i even = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i odd = _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(even, odd), _mm_set1_epi16(2)), 2);
}

// U0 V0 .. U3 V3 as bytes from the averages of four blocks. Each sum lies within -28560..28560.
ZOLTE_TARGET_SSE2 inline __m128i chromaOfFour(__m128i redBlue, __m128i greenAlpha) noexcept {
    const __m128i u = _mm_add_epi32(_mm_madd_epi16(redBlue, _mm_set1_epi32(pixels::twoHalves(-38, 112))),
                                    _mm_madd_epi16(greenAlpha, _mm_set1_epi32(pixels::twoHalves(-74, 0))));
    const __m128i v = _mm_add_epi32(_mm_madd_epi16(redBlue, _mm_set1_epi32(pixels::twoHalves(112, -18))),
                                    _mm_madd_epi16(greenAlpha, _mm_set1_epi32(pixels::twoHalves(-94, 0))));
    const __m128i sums = _mm_add_epi16(_mm_packs_epi32(u, v), _mm_set1_epi16(128)); // U0..U3, V0..V3
    const __m128i chroma = _mm_srai_epi16(sums, 8);
    const __m128i interleaved = _mm_unpacklo_epi16(chroma, _mm_unpackhi_epi64(chroma, chroma));
    // -112..112 as signed bytes; flipping the top bit adds the 128.
    return _mm_xor_si128(_mm_packs_epi16(interleaved, interleaved), _mm_set1_epi8(-128));
}

// One step: eight columns of both rows.
ZOLTE_TARGET_SSE2 inline void stepSse2(const std::uint8_t* top, const std::uint8_t* bottom,
                                       std::uint8_t* lumaTop, std::uint8_t* lumaBottom,
                                       std::uint8_t* uv) noexcept {
    const __m128i top0 = loadBytes(top), top1 = loadBytes(top + 16);
    const __m128i bottom0 = loadBytes(bottom), bottom1 = loadBytes(bottom + 16);
    const __m128i luma = _mm_packus_epi16(_mm_packs_epi32(lumaOfFour(top0), lumaOfFour(top1)),
                                          _mm_packs_epi32(lumaOfFour(bottom0), lumaOfFour(bottom1)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(lumaTop), luma);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(lumaBottom), _mm_unpackhi_epi64(luma, luma));
    const __m128i redBlueAverages = blockAverages(_mm_add_epi16(redBlue(top0), redBlue(bottom0)),
                                                  _mm_add_epi16(redBlue(top1), redBlue(bottom1)));
    const __m128i greenAlphaAverages = blockAverages(_mm_add_epi16(greenAlpha(top0), greenAlpha(bottom0)),
                                                     _mm_add_epi16(greenAlpha(top1), greenAlpha(bottom1)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(uv), chromaOfFour(redBlueAverages, greenAlphaAverages));
}

} // namespace

ZOLTE_TARGET_SSE2 [[gnu::flatten]] void
averagedNv12RowPairSse2(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* lumaTop,
                        std::uint8_t* lumaBottom, std::uint8_t* uv, std::size_t pairs) noexcept {
    averagedNv12RowPairBySteps<stepSse2, 4>(top, bottom, lumaTop, lumaBottom, uv, pairs);
}

} // namespace zolte::dshow

#endif
