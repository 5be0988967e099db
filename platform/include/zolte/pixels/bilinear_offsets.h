#pragma once

// The bilinear resize's x86 kernels (bilinear_sse2.h, bilinear_ssse3.h, bilinear_avx2.h) run its two
// passes exactly, in an offset form that keeps everything in 16-bit lanes:
// - rows: each lane of an output row's two source rows blended as u x P0 + v x P1 with u + v = 256 and
//   both 1..255 (a weight of 0 or 256 blends one row with itself, 128 and 128), stored less 32768, which
//   puts 0..65280 into a signed 16-bit lane. With the pixels less 128 as signed bytes, a byte
//   multiply-add gives exactly u (P0 - 128) + v (P1 - 128) = u P0 + v P1 - 32768.
// - columns: each output lane blends its two blended neighbours B0, B1 (stored less 32768) by a 16-bit
//   multiply-add, (256 - w)(B0 - 32768) + w (B1 - 32768) = (256 - w) B0 + w B1 - 256 x 32768, which lies
//   within 32 bits; adding 128 x 65536 + 32768 back and shifting by 16 gives the rounded result.

#include <cstddef>
#include <cstdint>

namespace zolte::pixels::x86 {

// Added to each column sum before the shift: the rows' offset back (128 x 65536) and the rounding.
inline constexpr int kColumnRound = (128 << 16) + (1 << 15);

// The row pass lane by lane, for the last few lanes of a row.
inline void blendRowLanes(const std::uint8_t* upper, const std::uint8_t* lower, int u, int v,
                          std::int16_t* out, std::size_t lanes) noexcept {
    for (std::size_t i = 0; i < lanes; ++i)
        out[i] = static_cast<std::int16_t>(u * upper[i] + v * lower[i] - 32768);
}

} // namespace zolte::pixels::x86
