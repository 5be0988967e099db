/*
 * Makes an RGBA picture with a different colour in each quadrant, so a flip, a mirror or swapped
 * channels shows in the sampled colours. The picture is filled through QuadrantColourAt, which
 * also gives the expected colour at a point for a picture of another size.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace zolte::dshow::test {

struct Rgb {
    std::uint8_t r, g, b;
};

// A picture of four coloured quadrants (RGBA, top-down), so positions survive scaling and row order.
inline constexpr Rgb kTopLeft{255, 0, 0};
inline constexpr Rgb kTopRight{0, 255, 0};
inline constexpr Rgb kBottomLeft{0, 0, 255};
inline constexpr Rgb kBottomRight{255, 255, 255};

inline Rgb QuadrantColourAt(int x, int y, int width, int height) {
    // The halves split at the rounded-down middle: at width 5, columns 0 and 1 are left and 2 to 4
    // are right.
    const bool right = x >= width / 2, bottom = y >= height / 2;
    return bottom ? (right ? kBottomRight : kBottomLeft) : (right ? kTopRight : kTopLeft);
}

inline std::vector<std::uint8_t> QuadrantPicture(int width, int height) {
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb c = QuadrantColourAt(x, y, width, height);
            std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    return pixels;
}

} // namespace zolte::dshow::test
