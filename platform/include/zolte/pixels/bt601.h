#pragma once

// RGB to YUV for every camera path: BT.601 limited range in 8-bit fixed point. For any 8-bit input Y lies
// in 16..235 and U and V in 16..240, so a byte holds every result without clamping. How many pixels feed
// one chroma sample, and how they are combined, is each path's own rule, stated beside its conversion.
// Header only, so the x86 filter gets it without linking anything.

#include <cstdint>

namespace zolte::bt601 {

[[nodiscard]] constexpr std::uint8_t luma(int r, int g, int b) noexcept {
    return static_cast<std::uint8_t>(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
}
// The sums may be negative: the shift rounds them toward minus infinity.
[[nodiscard]] constexpr std::uint8_t chromaU(int r, int g, int b) noexcept {
    return static_cast<std::uint8_t>(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
}
[[nodiscard]] constexpr std::uint8_t chromaV(int r, int g, int b) noexcept {
    return static_cast<std::uint8_t>(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
}

// The same luma from one pixel read as a little-endian word, R | G << 8 | B << 16 | X << 24 (RGBA in
// memory): R and B ride one multiply, 66 R + 25 B landing in the upper half-word, so a vector loop spends
// one multiply on them instead of two.
[[nodiscard]] constexpr std::uint8_t lumaOfRgbaWord(std::uint32_t pixel) noexcept {
    const std::uint32_t redBlue = ((pixel & 0x00FF00FFu) * 0x00420019u) >> 16;
    const std::uint32_t green = (pixel >> 8) & 0xFFu;
    return static_cast<std::uint8_t>(((redBlue + 129 * green + 128) >> 8) + 16);
}
// The same for B | G << 8 | R << 16 | X << 24 (BGRA in memory).
[[nodiscard]] constexpr std::uint8_t lumaOfBgraWord(std::uint32_t pixel) noexcept {
    const std::uint32_t blueRed = ((pixel & 0x00FF00FFu) * 0x00190042u) >> 16;
    const std::uint32_t green = (pixel >> 8) & 0xFFu;
    return static_cast<std::uint8_t>(((blueRed + 129 * green + 128) >> 8) + 16);
}

// The chroma in 16-bit arithmetic, which vector units run twice as wide as 32-bit: every partial sum lies
// within -28560..28688, so nothing overflows, and the results equal chromaU and chromaV for every 8-bit
// input.
[[nodiscard]] constexpr std::uint8_t chromaU16(std::int16_t r, std::int16_t g, std::int16_t b) noexcept {
    const auto sum =
        static_cast<std::int16_t>(static_cast<std::int16_t>(-38 * r) + static_cast<std::int16_t>(-74 * g) +
                                  static_cast<std::int16_t>(112 * b) + 128);
    return static_cast<std::uint8_t>((sum >> 8) + 128);
}
[[nodiscard]] constexpr std::uint8_t chromaV16(std::int16_t r, std::int16_t g, std::int16_t b) noexcept {
    const auto sum =
        static_cast<std::int16_t>(static_cast<std::int16_t>(112 * r) + static_cast<std::int16_t>(-94 * g) +
                                  static_cast<std::int16_t>(-18 * b) + 128);
    return static_cast<std::uint8_t>((sum >> 8) + 128);
}

static_assert(luma(255, 255, 255) == 235 && luma(0, 0, 0) == 16);
static_assert(chromaU(0, 0, 255) == 240 && chromaU(255, 255, 0) == 16);
static_assert(chromaV(255, 0, 0) == 240 && chromaV(0, 255, 255) == 16);
static_assert(lumaOfRgbaWord(0xFF0000FFu) == luma(255, 0, 0) &&
              lumaOfBgraWord(0xFF0000FFu) == luma(0, 0, 255));

} // namespace zolte::bt601
