#pragma once

// Constants of the x86 kernels as the 32-bit words that _mm_set1_epi32 and its wider forms repeat.

#include <cstdint>

namespace zolte::pixels {

// Four bytes, low first (weights of a pixel's or a block's R, G, B, A for a byte multiply-add).
[[nodiscard]] constexpr int fourBytes(int b0, int b1, int b2, int b3) noexcept {
    return static_cast<int>(
        (static_cast<std::uint32_t>(b0) & 0xFFu) | (static_cast<std::uint32_t>(b1) & 0xFFu) << 8 |
        (static_cast<std::uint32_t>(b2) & 0xFFu) << 16 | (static_cast<std::uint32_t>(b3) & 0xFFu) << 24);
}

// Two 16-bit halves, low first.
[[nodiscard]] constexpr int twoHalves(int low, int high) noexcept {
    return static_cast<int>((static_cast<std::uint32_t>(low) & 0xFFFFu) |
                            (static_cast<std::uint32_t>(high) & 0xFFFFu) << 16);
}

static_assert(fourBytes(-38, -74, 112, 0) == 0x0070B6DA &&
              twoHalves(112, -18) == static_cast<int>(0xFFEE0070u));

} // namespace zolte::pixels
