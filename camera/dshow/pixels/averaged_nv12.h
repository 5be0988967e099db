#pragma once

// The row pair of this pin's NV12 conversion (rgba_to_nv12.h): two rows of RGBA pixels into their two luma
// rows and one row of interleaved U, V, the chroma of each 2 x 2 block taken from the rounded average of
// its four pixels. The portable loop is the reference; the x86 kernels give the same bytes for every input.

#include <cstddef>
#include <cstdint>
#include <zolte/pixels/bt601.h>

namespace zolte::dshow {

// The block's chroma, U | V << 8. The four sums fit 16 bits, so red and blue are summed two to a word.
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

// `pairs` column pairs of the rows `top` and `bottom` (8 bytes each) into 2 x `pairs` luma bytes of each
// row and `pairs` U, V pairs.
using AveragedNv12RowPair = void (*)(const std::uint8_t* top, const std::uint8_t* bottom,
                                     std::uint8_t* lumaTop, std::uint8_t* lumaBottom, std::uint8_t* uv,
                                     std::size_t pairs);

// The portable loop, plain C++ that g++ vectorises.
void averagedNv12RowPair(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* lumaTop,
                         std::uint8_t* lumaBottom, std::uint8_t* uv, std::size_t pairs) noexcept;

// A kernel's row pair: its step over `StepPairs` column pairs (the arguments as the row pair's, advanced)
// as far as whole steps go, the portable loop for the rest. A kernel calls it from a function of its own
// instruction set marked [[gnu::flatten]], which inlines the steps there.
template <auto Step, std::size_t StepPairs>
inline void averagedNv12RowPairBySteps(const std::uint8_t* top, const std::uint8_t* bottom,
                                       std::uint8_t* lumaTop, std::uint8_t* lumaBottom, std::uint8_t* uv,
                                       std::size_t pairs) noexcept {
    std::size_t k = 0;
    for (; k + StepPairs <= pairs; k += StepPairs)
        Step(top + k * 8, bottom + k * 8, lumaTop + k * 2, lumaBottom + k * 2, uv + k * 2);
    averagedNv12RowPair(top + k * 8, bottom + k * 8, lumaTop + k * 2, lumaBottom + k * 2, uv + k * 2,
                        pairs - k);
}

#if defined(__x86_64__) || defined(__i386__)
// The same with SSE2 (every processor the filter runs on), SSSE3 and AVX2; the columns left over after
// the kernel's last whole step go through the portable loop.
void averagedNv12RowPairSse2(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* lumaTop,
                             std::uint8_t* lumaBottom, std::uint8_t* uv, std::size_t pairs) noexcept;
void averagedNv12RowPairSsse3(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* lumaTop,
                              std::uint8_t* lumaBottom, std::uint8_t* uv, std::size_t pairs) noexcept;
void averagedNv12RowPairAvx2(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* lumaTop,
                             std::uint8_t* lumaBottom, std::uint8_t* uv, std::size_t pairs) noexcept;
#endif

} // namespace zolte::dshow
