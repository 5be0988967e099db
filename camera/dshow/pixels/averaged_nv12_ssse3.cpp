// The pin's NV12 row pair with SSSE3, four 2 x 2 blocks (eight columns) a step: the byte multiply-adds of
// the AVX2 kernel (averaged_nv12_avx2.cpp gives the ranges that make them exact) on 128-bit registers.

#include "pixels/averaged_nv12.h"

#if defined(__x86_64__) || defined(__i386__)

#include <tmmintrin.h>
#include <zolte/pixels/lane_constants.h>
#include <zolte/pixels/simd_dispatch.h>

namespace zolte::dshow {
namespace {

ZOLTE_TARGET_SSSE3 inline __m128i loadBytes(const std::uint8_t* p) noexcept {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Luma of pixels 0..3 and 4..7 as 16-bit lanes, in order.
ZOLTE_TARGET_SSSE3 inline __m128i lumaOfEight(__m128i first, __m128i second) noexcept {
    const __m128i redGreenBlueGreen = _mm_setr_epi8(0, 1, 2, 1, 4, 5, 6, 5, 8, 9, 10, 9, 12, 13, 14, 13);
    const __m128i lumaWeights = _mm_set1_epi32(pixels::fourBytes(66, 62, 25, 67));
    const __m128i a = _mm_maddubs_epi16(_mm_shuffle_epi8(first, redGreenBlueGreen), lumaWeights);
    const __m128i b = _mm_maddubs_epi16(_mm_shuffle_epi8(second, redGreenBlueGreen), lumaWeights);
    return _mm_srli_epi16(_mm_add_epi16(_mm_hadd_epi16(a, b), _mm_set1_epi16(128 + (16 << 8))), 8);
}

// The rounded averages of two blocks, R G B A as 16-bit lanes.
ZOLTE_TARGET_SSSE3 inline __m128i averagesOfTwoBlocks(__m128i top, __m128i bottom) noexcept {
    const __m128i channelPairs = _mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    const __m128i ones = _mm_set1_epi8(1);
    const __m128i sums = _mm_add_epi16(_mm_maddubs_epi16(_mm_shuffle_epi8(top, channelPairs), ones),
                                       _mm_maddubs_epi16(_mm_shuffle_epi8(bottom, channelPairs), ones));
    return _mm_srli_epi16(_mm_add_epi16(sums, _mm_set1_epi16(2)), 2);
}

// U0 V0 .. U3 V3 as bytes from four blocks' averages, bytes R G B A.
ZOLTE_TARGET_SSSE3 inline __m128i chromaOfFourBlocks(__m128i averages) noexcept {
    const __m128i u = _mm_maddubs_epi16(averages, _mm_set1_epi32(pixels::fourBytes(-38, -74, 112, 0)));
    const __m128i v = _mm_maddubs_epi16(averages, _mm_set1_epi32(pixels::fourBytes(112, -94, -18, 0)));
    const __m128i chroma = _mm_srai_epi16(_mm_add_epi16(_mm_hadd_epi16(u, v), _mm_set1_epi16(128)), 8);
    const __m128i bytes = _mm_xor_si128(_mm_packs_epi16(chroma, chroma), _mm_set1_epi8(-128));
    return _mm_shuffle_epi8(bytes, _mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15));
}

// One step: eight columns of both rows.
ZOLTE_TARGET_SSSE3 inline void stepSsse3(const std::uint8_t* top, const std::uint8_t* bottom,
                                         std::uint8_t* lumaTop, std::uint8_t* lumaBottom,
                                         std::uint8_t* uv) noexcept {
    const __m128i top0 = loadBytes(top), top1 = loadBytes(top + 16);
    const __m128i bottom0 = loadBytes(bottom), bottom1 = loadBytes(bottom + 16);
    const __m128i luma = _mm_packus_epi16(lumaOfEight(top0, top1), lumaOfEight(bottom0, bottom1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(lumaTop), luma);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(lumaBottom), _mm_unpackhi_epi64(luma, luma));
    const __m128i averages =
        _mm_packus_epi16(averagesOfTwoBlocks(top0, bottom0), averagesOfTwoBlocks(top1, bottom1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(uv), chromaOfFourBlocks(averages));
}

} // namespace

ZOLTE_TARGET_SSSE3 [[gnu::flatten]] void
averagedNv12RowPairSsse3(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* lumaTop,
                         std::uint8_t* lumaBottom, std::uint8_t* uv, std::size_t pairs) noexcept {
    averagedNv12RowPairBySteps<stepSsse3, 4>(top, bottom, lumaTop, lumaBottom, uv, pairs);
}

} // namespace zolte::dshow

#endif
