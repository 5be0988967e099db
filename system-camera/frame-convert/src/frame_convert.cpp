/*
 * Both conversions and the black fill run over whole units only, so a trailing partial pixel or an
 * odd last column is left unwritten.
 */
#include "zolte/frame_convert.h"

#include <cstring>

namespace zolte {

void convertRgbaToBgraOpaque(const std::byte* rgba, std::byte* bgra, std::size_t bytes) noexcept {
    // Whole pixels as little-endian words: R | G << 8 | B << 16 | A << 24 becomes B | G << 8 | R << 16 | FF
    // << 24. Written so the compiler turns it into vector shuffles.
    for (std::size_t i = 0; i + 4 <= bytes; i += 4) {
        std::uint32_t p;
        std::memcpy(&p, rgba + i, 4);
        // Example: the bytes 12 34 56 08 load as 0x08563412, become 0xFF123456 and are stored as
        // 56 34 12 FF.
        const std::uint32_t out = ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16) | 0xFF000000u;
        std::memcpy(bgra + i, &out, 4);
    }
}

void convertRgbaToYuy2(const std::byte* rgba, std::size_t rgbaStride, std::byte* yuy2, std::uint32_t width,
                       std::uint32_t height) noexcept {
    for (std::uint32_t y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const std::uint8_t*>(rgba + y * rgbaStride);
        auto* out = reinterpret_cast<std::uint8_t*>(yuy2) + std::size_t{y} * width * 2;
        // Each pass turns two RGBA pixels (8 bytes) into one 4-byte group; in[3] and in[7] are
        // alpha and are dropped. Testing x + 1 keeps a width of 0 out without a wrapping
        // subtraction.
        for (std::uint32_t x = 0; x + 1 < width; x += 2, in += 8, out += 4) {
            const Yuy2Pair pair = rgbPairToYuy2(in[0], in[1], in[2], in[4], in[5], in[6]);
            out[0] = pair.y0;
            out[1] = pair.u;
            out[2] = pair.y1;
            out[3] = pair.v;
        }
    }
}

void fillYuy2Black(std::byte* yuy2, std::size_t bytes) noexcept {
    const std::uint8_t pattern[4] = {kYuy2Black.y0, kYuy2Black.u, kYuy2Black.y1, kYuy2Black.v};
    for (std::size_t i = 0; i + 4 <= bytes; i += 4)
        std::memcpy(yuy2 + i, pattern, 4);
}

} // namespace zolte
