/*
 * Checks the arithmetic that scales a picture until it covers a target, in the order the data
 * takes. CoverFit yields a scale, crop offsets and the share lost; BuildBilinearTaps turns a
 * count, extent, offset and scale into neighbour pairs with a weight; ResizeBilinearRgba blends
 * source pixels by those taps. The first two steps are held against tables of worked values, the
 * blend against a formula written out in full. The stages are tested apart, so each one gets its
 * inputs straight from the test and not from the stage before.
 */
#include "pixels/bilinear.h"
#include "pixels/cover_fit.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <zolte/pixels/simd_dispatch.h>

namespace zolte::dshow {
namespace {

// One call of CoverFit and its outcome. When ok is false the columns after it are not compared.
// The crop values count pixels of the rotated source: cropX and cropY are what is cut from one
// side, cropPercent is the share cut from both sides together.
struct FitCase {
    const char* name;
    int sw, sh, rotation, dw, dh;
    double limit;
    bool ok;
    double scale, cropX, cropY, cropPercent;
    bool within;
    int rotatedWidth, rotatedHeight;
};

// For 960 x 720 into 1280 x 720 the larger ratio wins, 1280 / 960 = 4/3. The target then needs 720
// / (4/3) = 540 of the 720 source rows, so 180 are lost: 90 at the top and 25 percent in all. The
// limit rows sit close to 5 percent: 40 / 760 is 5.26 and 36 / 756 is 4.76. The 4096 x 2048 source
// has permitted sides but 8388608 pixels, above the 8294400 of 3840 x 2160.
const FitCase kFitCases[] = {
    {"same size", 1280, 720, 0, 1280, 720, 5, true, 1.0, 0, 0, 0, true, 1280, 720},
    {"1080p down to 720p", 1920, 1080, 0, 1280, 720, 5, true, 2.0 / 3.0, 0, 0, 0, true, 1920, 1080},
    {"4:3 into 16:9 crops a quarter", 960, 720, 0, 1280, 720, 5, true, 4.0 / 3.0, 0, 90, 25, false, 960, 720},
    {"16:9 into 4:3 crops the sides", 1280, 720, 0, 960, 720, 5, true, 1.0, 160, 0, 25, false, 1280, 720},
    {"quarter turn swaps the extent", 720, 1280, 90, 1280, 720, 5, true, 1.0, 0, 0, 0, true, 1280, 720},
    {"half turn keeps the extent", 1280, 720, 180, 1280, 720, 5, true, 1.0, 0, 0, 0, true, 1280, 720},
    {"just above the crop limit", 1280, 760, 0, 1280, 720, 5, true, 1.0, 0, 20, 100.0 * 40 / 760, false, 1280,
     760},
    {"just inside the crop limit", 1280, 756, 0, 1280, 720, 5, true, 1.0, 0, 18, 100.0 * 36 / 756, true, 1280,
     756},
    {"upscale from the minimum", 16, 16, 0, 4096, 4096, 0, true, 256, 0, 0, 0, true, 16, 16},
    {"source side 15", 15, 720, 0, 1280, 720, 5, false, 0, 0, 0, 0, false, 0, 0},
    {"source side 4097", 4097, 720, 0, 1280, 720, 5, false, 0, 0, 0, 0, false, 0, 0},
    {"source above 3840 x 2160 pixels", 4096, 2048, 0, 1280, 720, 5, false, 0, 0, 0, 0, false, 0, 0},
    {"source of exactly 3840 x 2160", 3840, 2160, 0, 1280, 720, 5, true, 1.0 / 3.0, 0, 0, 0, true, 3840,
     2160},
    {"rotation 45", 1280, 720, 45, 1280, 720, 5, false, 0, 0, 0, 0, false, 0, 0},
    {"target side 15", 1280, 720, 0, 15, 720, 5, false, 0, 0, 0, 0, false, 0, 0},
    {"target side 4097", 1280, 720, 0, 1280, 4097, 5, false, 0, 0, 0, 0, false, 0, 0},
    {"limit below 0", 1280, 720, 0, 1280, 720, -0.1, false, 0, 0, 0, 0, false, 0, 0},
    {"limit above 100", 1280, 720, 0, 1280, 720, 100.1, false, 0, 0, 0, 0, false, 0, 0},
    {"limit 100 accepts everything", 960, 720, 0, 1280, 720, 100, true, 4.0 / 3.0, 0, 90, 25, true, 960, 720},
};

TEST(CoverFitTest, TableOfCases) {
    for (const FitCase& c : kFitCases) {
        SCOPED_TRACE(c.name);
        CoverFitResult r;
        // A scale of -1 cannot come out of a fit, so any write to it by a refused call shows up
        // below.
        r.scale = -1;
        ASSERT_EQ(CoverFit(c.sw, c.sh, c.rotation, c.dw, c.dh, c.limit, r), c.ok);
        if (!c.ok) {
            EXPECT_EQ(r.scale, -1) << "a refused fit leaves the result alone";
            continue;
        }
        EXPECT_EQ(r.rotatedWidth, c.rotatedWidth);
        EXPECT_EQ(r.rotatedHeight, c.rotatedHeight);
        // Scales such as 2/3 have no exact binary form, so the doubles are compared with a
        // tolerance while the integer sizes must match exactly.
        EXPECT_NEAR(r.scale, c.scale, 1e-9);
        EXPECT_NEAR(r.cropX, c.cropX, 1e-9);
        EXPECT_NEAR(r.cropY, c.cropY, 1e-9);
        EXPECT_NEAR(r.cropPercent, c.cropPercent, 1e-9);
        EXPECT_EQ(r.withinLimit, c.within);
        EXPECT_EQ(r.targetWidth, c.dw);
        EXPECT_EQ(r.targetHeight, c.dh);
    }
}

// NaN compares false with every number, so a plain test for below 0 or above 100 would let it
// through; it needs its own refusal.
TEST(CoverFitTest, NonFiniteLimitsAreRefused) {
    CoverFitResult r;
    EXPECT_FALSE(CoverFit(1280, 720, 0, 1280, 720, std::numeric_limits<double>::quiet_NaN(), r));
    EXPECT_FALSE(CoverFit(1280, 720, 0, 1280, 720, std::numeric_limits<double>::infinity(), r));
}

// expected[i] describes the tap at index at[i]. The loop runs over at, so expected must be at
// least as long.
struct TapCase {
    const char* name;
    int count, extent;
    double offset, scale;
    std::vector<BilinearTap> expected; // checked at the listed indexes below
    std::vector<int> at;
};

// Tap i samples at (i + 0.5) / scale + offset - 0.5, and the fraction times 256 is the weight. For
// 1920 to 1280, tap 1 gives 1.5 * 1.5 - 0.5 = 1.75: neighbours 1 and 2, weight 192. At double size
// tap 0 falls at -0.25 and is clamped to pixel 0 with weight 0, while tap 7 falls at 3.25, past
// the last pixel, and becomes 3, 3, 0.
TEST(BilinearTapsTest, TableOfCases) {
    const TapCase cases[] = {
        {"identity", 4, 4, 0, 1, {{0, 1, 0}, {1, 2, 0}, {3, 3, 0}}, {0, 1, 3}},
        {"1920 to 1280",
         1280,
         1920,
         0,
         2.0 / 3.0,
         {{0, 1, 64}, {1, 2, 192}, {1918, 1919, 192}},
         {0, 1, 1279}},
        {"double size clamps both ends", 8, 4, 0, 2, {{0, 1, 0}, {0, 1, 64}, {3, 3, 0}}, {0, 1, 7}},
        {"offset crops into the middle", 2, 8, 2, 1, {{2, 3, 0}, {3, 4, 0}}, {0, 1}},
        // (0 + 0.5) / 1 + 0.001953125 - 0.5 = 1/512: weight 0.5 rounds away from zero.
        {"half weight rounds up", 1, 4, 0.001953125, 1, {{0, 1, 1}}, {0}},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting with three wrong taps proves that old contents are replaced and the size is set
        // both ways: up to 1280 and down to 1.
        std::vector<BilinearTap> taps(3, BilinearTap{9, 9, 9});
        BuildBilinearTaps(c.count, c.extent, c.offset, c.scale, taps);
        ASSERT_EQ(taps.size(), std::size_t(c.count));
        for (std::size_t i = 0; i < c.at.size(); ++i) {
            const BilinearTap& t = taps[std::size_t(c.at[i])];
            EXPECT_EQ(t.first, c.expected[i].first) << "tap " << c.at[i];
            EXPECT_EQ(t.second, c.expected[i].second) << "tap " << c.at[i];
            EXPECT_EQ(t.weight, c.expected[i].weight) << "tap " << c.at[i];
        }
        // These bounds hold for the whole list, since the resize uses first and second as pixel
        // indexes. A weight of 256 is allowed and takes the second neighbour entirely.
        for (const BilinearTap& t : taps) {
            EXPECT_GE(t.first, 0);
            EXPECT_LT(t.second, c.extent);
            EXPECT_LE(t.first, t.second);
            EXPECT_GE(t.weight, 0);
            EXPECT_LE(t.weight, 256);
        }
    }
}

TEST(BilinearResizeTest, BlendsNeighboursInFixedPoint) {
    // Two pixels: black and white; sampling a quarter and three quarters of the way between them.
    const std::uint8_t source[] = {0, 0, 0, 7, 255, 255, 255, 7};
    const RgbaView view{source, 2, 1, 8};
    // Weight 256 is the upper end of the range: (256 * 256 * 255 + 32768) >> 16 = 255, so white
    // comes through undimmed.
    const BilinearTap xTaps[] = {{0, 1, 64}, {0, 1, 192}, {0, 1, 256}};
    // Both neighbours are row 0 and the weight is 0, which leaves only the horizontal blend to be
    // seen. The source's fourth byte is 7, yet 255 is expected in the output.
    const BilinearTap yTaps[] = {{0, 0, 0}};
    std::uint8_t out[12] = {};
    pixels::BilinearScratch row;
    ResizeBilinearRgba(view, xTaps, yTaps, out, row);
    // (64 * 256 * 255 + 32768) >> 16 = 64; (192 * 256 * 255 + 32768) >> 16 = 191.
    const std::uint8_t expected[] = {64, 64, 64, 255, 191, 191, 191, 255, 255, 255, 255, 255};
    EXPECT_TRUE(std::equal(std::begin(out), std::end(out), std::begin(expected)));
}

// Arbitrary pixels, sizes and crops, at every level of the kernels: every byte equals the blend of its four
// neighbours as written out in full, ((256-wx)(256-wy)P00 + (256-wx)wy P10 + wx(256-wy)P01 + wx wy P11 +
// 32768) >> 16. Enlarging clamps taps at both edges; the wide case runs the vector body of the loops.
class BilinearResizeBuilds : public testing::TestWithParam<pixels::SimdChoice> {};

TEST_P(BilinearResizeBuilds, MatchesTheFourTapFormulaOnNoise) {
    // The pin has to be in place before the resize runs and stays for the whole test, so every
    // shape uses the same kernel choice.
    const pixels::ScopedSimdChoice pin(GetParam());
    if (!pin.available())
        GTEST_SKIP() << "no " << pixels::simdChoiceName(GetParam()) << " here";
    struct Shape {
        const char* name;
        int sw, sh, dw, dh;
        double offsetX, offsetY, scale;
    };
    // The reduced shape also runs past its source: 3.25 + 40 / 0.37 is about 111, more than the 97
    // columns, so its last taps are clamped too.
    const Shape shapes[] = {{"reduced and cropped", 97, 61, 40, 23, 3.25, 1.5, 0.37},
                            {"enlarged, clamped at the edges", 23, 9, 61, 24, 0, 0, 61.0 / 23},
                            {"wide", 1920, 6, 1280, 4, 0, 0, 2.0 / 3}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        std::vector<std::uint8_t> source(std::size_t(shape.sw) * shape.sh * 4);
        // A fixed seed gives the same noise on each run, so a mismatch can be reproduced. The
        // unsigned state wraps modulo 2^32, and the top byte is taken because the low bits of such
        // a generator repeat after short periods.
        std::uint32_t state = 12345;
        for (auto& b : source) {
            state = state * 1664525u + 1013904223u;
            b = static_cast<std::uint8_t>(state >> 24);
        }
        std::vector<BilinearTap> xTaps, yTaps;
        BuildBilinearTaps(shape.dw, shape.sw, shape.offsetX, shape.scale, xTaps);
        BuildBilinearTaps(shape.dh, shape.sh, shape.offsetY, shape.scale, yTaps);
        std::vector<std::uint8_t> out(std::size_t(shape.dw) * shape.dh * 4);
        pixels::BilinearScratch scratch;
        ResizeBilinearRgba({source.data(), shape.sw, shape.sh, std::size_t(shape.sw) * 4}, xTaps, yTaps,
                           out.data(), scratch);
        const auto at = [&](int sx, int sy, int c) {
            return int(source[(std::size_t(sy) * shape.sw + sx) * 4 + c]);
        };
        for (int y = 0; y < shape.dh; ++y)
            for (int x = 0; x < shape.dw; ++x) {
                const BilinearTap tx = xTaps[std::size_t(x)], ty = yTaps[std::size_t(y)];
                const int wx = tx.weight, wy = ty.weight;
                for (int c = 0; c < 3; ++c) {
                    // The four weight products add up to 65536, so the sum is at most 65536 * 255
                    // + 32768 = 16744448 and fits an int. Rounding happens once, at the end;
                    // rounding after each direction could give a different byte.
                    const int expected = ((256 - wx) * (256 - wy) * at(tx.first, ty.first, c) +
                                          (256 - wx) * wy * at(tx.first, ty.second, c) +
                                          wx * (256 - wy) * at(tx.second, ty.first, c) +
                                          wx * wy * at(tx.second, ty.second, c) + 32768) >>
                                         16;
                    ASSERT_EQ(out[(std::size_t(y) * shape.dw + x) * 4 + c], expected)
                        << x << "," << y << " byte " << c;
                }
                ASSERT_EQ(out[(std::size_t(y) * shape.dw + x) * 4 + 3], 255);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, BilinearResizeBuilds,
                         testing::Values(pixels::SimdChoice::Baseline, pixels::SimdChoice::Ssse3,
                                         pixels::SimdChoice::Avx2),
                         [](const auto& row) { return std::string(pixels::simdChoiceName(row.param)); });

} // namespace
} // namespace zolte::dshow
