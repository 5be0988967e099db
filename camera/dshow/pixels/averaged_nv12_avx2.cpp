// The pin's NV12 row pair with AVX2, eight 2 x 2 blocks (sixteen columns) a step. Byte multiply-adds
// (unsigned pixel bytes times signed weights, pairs summed into 16 bits) where every partial sum provably
// fits: luma takes 129 G as 62 G beside 66 R and 67 G beside 25 B (each pair at most 128 x 255), and its
// total of at most 60324 with the rounding and the 16 stays below 65536 for the unsigned shift; chroma
// sums each channel of a block in 16 bits, averages with rounding, and weighs the averaged bytes with
// -38, -74, 112 and 112, -94, -18, whose sums stay within -28560..28560.

#include "pixels/averaged_nv12.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>
#include <zolte/pixels/lane_constants.h>
#include <zolte/pixels/simd_dispatch.h>

namespace zolte::dshow {
namespace {

// The same 16-byte pattern in both 128-bit lanes: the byte shuffles and packs work lane by lane.
#define ZOLTE_LANES(...) _mm256_setr_epi8(__VA_ARGS__, __VA_ARGS__)

ZOLTE_TARGET_AVX2 inline __m256i loadBytes(const std::uint8_t* p) noexcept {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Luma of eight pixels each of two registers, as 16-bit lanes: per lane the first register's four pixels,
// then the second's.
ZOLTE_TARGET_AVX2 inline __m256i lumaOfSixteen(__m256i first, __m256i second) noexcept {
    const __m256i redGreenBlueGreen = ZOLTE_LANES(0, 1, 2, 1, 4, 5, 6, 5, 8, 9, 10, 9, 12, 13, 14, 13);
    const __m256i lumaWeights = _mm256_set1_epi32(pixels::fourBytes(66, 62, 25, 67));
    const __m256i a = _mm256_maddubs_epi16(_mm256_shuffle_epi8(first, redGreenBlueGreen), lumaWeights);
    const __m256i b = _mm256_maddubs_epi16(_mm256_shuffle_epi8(second, redGreenBlueGreen), lumaWeights);
    const __m256i sums = _mm256_add_epi16(_mm256_hadd_epi16(a, b), _mm256_set1_epi16(128 + (16 << 8)));
    return _mm256_srli_epi16(sums, 8);
}

// The rounded averages of four blocks, R G B A as 16-bit lanes (two blocks per 128-bit lane).
ZOLTE_TARGET_AVX2 inline __m256i averagesOfFourBlocks(__m256i top, __m256i bottom) noexcept {
    const __m256i channelPairs = ZOLTE_LANES(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    const __m256i ones = _mm256_set1_epi8(1);
    const __m256i sums =
        _mm256_add_epi16(_mm256_maddubs_epi16(_mm256_shuffle_epi8(top, channelPairs), ones),
                         _mm256_maddubs_epi16(_mm256_shuffle_epi8(bottom, channelPairs), ones));
    return _mm256_srli_epi16(_mm256_add_epi16(sums, _mm256_set1_epi16(2)), 2);
}

// U and V of the averaged blocks, interleaved bytes; `averages` holds eight blocks as bytes R G B A.
ZOLTE_TARGET_AVX2 inline __m256i chromaOfEightBlocks(__m256i averages) noexcept {
    const __m256i u = _mm256_maddubs_epi16(averages, _mm256_set1_epi32(pixels::fourBytes(-38, -74, 112, 0)));
    const __m256i v = _mm256_maddubs_epi16(averages, _mm256_set1_epi32(pixels::fourBytes(112, -94, -18, 0)));
    const __m256i sums = _mm256_add_epi16(_mm256_hadd_epi16(u, v), _mm256_set1_epi16(128));
    const __m256i chroma = _mm256_srai_epi16(sums, 8); // -112..112: four U, then four V, per lane
    // As signed bytes; flipping the top bit adds the 128.
    const __m256i bytes = _mm256_xor_si256(_mm256_packs_epi16(chroma, chroma), _mm256_set1_epi8(-128));
    return _mm256_shuffle_epi8(bytes, ZOLTE_LANES(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15));
}

// One step: sixteen columns of both rows. Lane by lane the packs leave four-byte groups in the order
// 0, 2, 4, 6 | 1, 3, 5, 7; one permutation puts them back.
ZOLTE_TARGET_AVX2 inline void stepAvx2(const std::uint8_t* top, const std::uint8_t* bottom,
                                       std::uint8_t* lumaTop, std::uint8_t* lumaBottom,
                                       std::uint8_t* uv) noexcept {
    const __m256i groupOrder = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const __m256i top0 = loadBytes(top), top1 = loadBytes(top + 32);
    const __m256i bottom0 = loadBytes(bottom), bottom1 = loadBytes(bottom + 32);
    const __m256i luma = _mm256_permutevar8x32_epi32(
        _mm256_packus_epi16(lumaOfSixteen(top0, top1), lumaOfSixteen(bottom0, bottom1)), groupOrder);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lumaTop), _mm256_castsi256_si128(luma));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lumaBottom), _mm256_extracti128_si256(luma, 1));
    const __m256i averages =
        _mm256_packus_epi16(averagesOfFourBlocks(top0, bottom0), averagesOfFourBlocks(top1, bottom1));
    const __m256i chroma = _mm256_permutevar8x32_epi32(chromaOfEightBlocks(averages), groupOrder);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(uv), _mm256_castsi256_si128(chroma));
}

} // namespace

ZOLTE_TARGET_AVX2 [[gnu::flatten]] void
averagedNv12RowPairAvx2(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* lumaTop,
                        std::uint8_t* lumaBottom, std::uint8_t* uv, std::size_t pairs) noexcept {
    averagedNv12RowPairBySteps<stepAvx2, 8>(top, bottom, lumaTop, lumaBottom, uv, pairs);
}

} // namespace zolte::dshow

#endif
