// Each level of the vector kernels (SSE2, SSSE3, AVX2) against the portable loops they replace, byte for
// byte, on pseudo-random pictures: every step width and leftover column count, unaligned rows, padded
// strides, the extreme byte values where the kernels' 16-bit sums come closest to their limits, and for
// the resize upscales, downscales, crops, one-pixel sources, hand-made taps and all four turns of the grid.

#include "pixels/averaged_nv12.h"
#include "pixels/rgba_to_nv12.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>
#include <zolte/pixels/bilinear.h>
#include <zolte/pixels/nv12.h>
#include <zolte/pixels/simd_dispatch.h>

namespace zolte::dshow {
namespace {

using pixels::BilinearTap;
using pixels::SimdChoice;

// Random bytes, every fourth picture drawn only from the extremes.
std::vector<std::uint8_t> noise(std::size_t size, std::mt19937& random, bool extremes) {
    static constexpr std::uint8_t kExtremes[] = {0, 1, 127, 128, 254, 255};
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes)
        b = extremes ? kExtremes[random() % std::size(kExtremes)] : static_cast<std::uint8_t>(random());
    return bytes;
}

class KernelLevels : public testing::TestWithParam<SimdChoice> {
protected:
    void SetUp() override {
        if (!pixels::cpuSupports(GetParam()))
            GTEST_SKIP() << "this processor lacks " << pixels::simdChoiceName(GetParam());
    }
    pixels::ScopedSimdChoice m_level{GetParam()};
};

#if defined(__x86_64__) || defined(__i386__)
AveragedNv12RowPair rowPairKernel(SimdChoice level) {
    return level == SimdChoice::Avx2    ? averagedNv12RowPairAvx2
           : level == SimdChoice::Ssse3 ? averagedNv12RowPairSsse3
                                        : averagedNv12RowPairSse2;
}

// The row pair alone, at every column pair count up to a few kernel steps past the widest step and at
// the width of a 1280 picture, from rows and into outputs at odd addresses; guard bytes on both sides
// stay untouched.
TEST_P(KernelLevels, Nv12RowPairEqualsThePortableLoop) {
    const AveragedNv12RowPair kernel = rowPairKernel(GetParam());
    std::mt19937 random(31);
    std::vector<std::size_t> counts;
    for (std::size_t pairs = 0; pairs <= 40; ++pairs)
        counts.push_back(pairs);
    counts.push_back(640);
    constexpr std::size_t kGuard = 16;
    for (const std::size_t pairs : counts) {
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(testing::Message() << pairs << " pairs, round " << round);
            const auto rows = noise(pairs * 16 + 3, random, round == 3);
            const std::uint8_t* top = rows.data() + 1;
            const std::uint8_t* bottom = rows.data() + 2 + pairs * 8;
            std::vector<std::uint8_t> expected(pairs * 6 + 4 * kGuard, 0xA5), actual = expected;
            const auto run = [&](AveragedNv12RowPair rowPair, std::vector<std::uint8_t>& out) {
                std::uint8_t* lumaTop = out.data() + kGuard + 1;
                rowPair(top, bottom, lumaTop, lumaTop + pairs * 2 + kGuard, lumaTop + pairs * 4 + 2 * kGuard,
                        pairs);
            };
            run(averagedNv12RowPair, expected);
            run(kernel, actual);
            ASSERT_EQ(actual, expected);
        }
    }
}
#endif

// The whole conversion as the pin calls it, at the pinned level: even sizes from the smallest up, source
// rows with and without padding.
TEST_P(KernelLevels, Nv12FrameEqualsThePortableLoop) {
    std::mt19937 random(1803);
    struct Size {
        int w, h;
    };
    std::vector<Size> sizes;
    for (int w = 2; w <= 70; w += 2)
        sizes.push_back({w, 2 + (w / 2 % 3) * 2});
    sizes.push_back({1280, 4});
    sizes.push_back({4096, 2});
    for (const Size size : sizes) {
        for (const std::size_t padding : {std::size_t(0), std::size_t(12), std::size_t(61)}) {
            SCOPED_TRACE(testing::Message()
                         << size.w << "x" << size.h << ", " << padding << " bytes of padding");
            const std::size_t stride = std::size_t(size.w) * 4 + padding;
            const auto src = noise(stride * std::size_t(size.h), random, padding == 61);
            const std::size_t nv12 = std::size_t(size.w) * std::size_t(size.h) * 3 / 2;
            std::vector<std::uint8_t> expected(nv12);
            pixels::nv12Frame<bt601::lumaOfRgbaWord, averagedChroma>(src.data(), std::ptrdiff_t(stride),
                                                                     std::size_t(size.w), std::size_t(size.h),
                                                                     expected.data(), size.w);
            std::vector<std::uint8_t> actual(nv12, 0xA5);
            ASSERT_TRUE(ConvertRgbaToNv12(src.data(), src.size(), size.w, size.h, stride, actual.data(),
                                          actual.size()));
            ASSERT_EQ(actual, expected);
        }
    }
}

// A source picture read through a grid turned by 0, 90, 180 or 270 degrees clockwise (as the bridge's
// scaler reads its frames): extent after the turn, and the grid.
struct TurnedSource {
    int width, height; // after the turn
    pixels::PixelGrid grid;
};

TurnedSource turn(const std::vector<std::uint8_t>& pixels, int w, int h, std::size_t stride, int rotation) {
    const auto row = static_cast<std::ptrdiff_t>(stride);
    const std::uint8_t* p = pixels.data();
    switch (rotation) {
    case 90:
        return {h, w, {p + (h - 1) * row, -row, 4}};
    case 180:
        return {w, h, {p + (h - 1) * row + (w - 1) * 4, -4, -row}};
    case 270:
        return {h, w, {p + (w - 1) * 4, row, -4}};
    default:
        return {w, h, {p, 4, row}};
    }
}

struct ResizeShape {
    int sw, sh, dw, dh;
    double offsetX, offsetY, scale;
};

void expectResizeEqualsTheReference(const ResizeShape& shape, std::mt19937& random, bool extremes) {
    const std::size_t stride = std::size_t(shape.sw) * 4 + random() % 3 * 4;
    const auto source = noise(stride * std::size_t(shape.sh), random, extremes);
    for (const int rotation : {0, 90, 180, 270}) {
        SCOPED_TRACE(testing::Message() << "turned " << rotation);
        const TurnedSource turned = turn(source, shape.sw, shape.sh, stride, rotation);
        std::vector<BilinearTap> columns, rows;
        pixels::buildBilinearTaps(shape.dw, turned.width, shape.offsetX, shape.scale, columns);
        pixels::buildBilinearTaps(shape.dh, turned.height, shape.offsetY, shape.scale, rows);
        const std::size_t outStride = std::size_t(shape.dw) * 4 + 8; // the padding stays untouched
        std::vector<std::uint8_t> expected(outStride * std::size_t(shape.dh), 0x5A), actual = expected;
        pixels::BilinearScratch referenceScratch, scratch;
        pixels::resizeBilinear(turned.grid, columns, rows, expected.data(), outStride, referenceScratch);
        pixels::resizeBilinearOnCpu(turned.grid, columns, rows, actual.data(), outStride, scratch);
        ASSERT_EQ(actual, expected);
    }
}

TEST_P(KernelLevels, BilinearResizeEqualsThePortableLoop) {
    std::mt19937 random(2024);
    const ResizeShape shapes[] = {{1, 1, 17, 5, 0, 0, 17},
                                  {1, 9, 3, 40, 0, 0.5, 4.4},
                                  {9, 1, 40, 3, 0.25, 0, 4.4},
                                  {2, 2, 2, 2, 0, 0, 1},
                                  {33, 17, 33, 17, 0, 0, 1},
                                  {97, 61, 40, 23, 3.25, 1.5, 0.37},
                                  {23, 9, 61, 24, 0, 0, 61.0 / 23},
                                  {64, 36, 41, 23, 0.3, 0.1, 0.64},
                                  {1920 / 8, 8, 1280 / 8, 5, 0, 0, 2.0 / 3},
                                  {57, 45, 77, 31, 2.5, 7.75, 1.3},
                                  {255, 3, 97, 2, 0, 0, 0.381}};
    for (const ResizeShape& shape : shapes) {
        SCOPED_TRACE(testing::Message()
                     << shape.sw << "x" << shape.sh << " to " << shape.dw << "x" << shape.dh);
        expectResizeEqualsTheReference(shape, random, false);
        expectResizeEqualsTheReference(shape, random, true);
    }
    // And sizes, crops and scales drawn at random.
    std::uniform_int_distribution<int> side(1, 80);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 60; ++round) {
        ResizeShape shape{side(random), side(random), side(random), side(random), 0, 0, 0};
        shape.scale = 0.2 + 4 * unit(random);
        shape.offsetX = 3 * unit(random);
        shape.offsetY = 3 * unit(random);
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << shape.sw << "x" << shape.sh << " to "
                                        << shape.dw << "x" << shape.dh << " at " << shape.scale);
        expectResizeEqualsTheReference(shape, random, round % 4 == 3);
    }
}

// Taps as a caller may give them: weights of exactly 0 and 256 on both axes (one row or column alone),
// rows repeated and skipped, a pair at the right edge.
TEST_P(KernelLevels, BilinearResizeTakesEveryWeightOfItsTaps) {
    std::mt19937 random(7);
    const int sw = 21, sh = 9;
    const auto source = noise(std::size_t(sw) * sh * 4, random, false);
    const pixels::PixelGrid grid{source.data(), 4, sw * 4};
    std::vector<BilinearTap> columns, rows;
    for (int w = 0; w <= 256; w += 8)
        columns.push_back({w / 16, w / 16 + 1, w});
    columns.push_back({19, 20, 256});
    columns.push_back({20, 20, 0});
    for (int w : {0, 256, 1, 255, 128, 0, 256})
        rows.push_back(
            {static_cast<std::int32_t>(rows.size()), static_cast<std::int32_t>(rows.size()) + 1, w});
    rows.push_back({7, 8, 77});
    rows.push_back({8, 8, 0});
    const std::size_t outStride = columns.size() * 4;
    std::vector<std::uint8_t> expected(outStride * rows.size()), actual(expected.size());
    pixels::BilinearScratch referenceScratch, scratch;
    pixels::resizeBilinear(grid, columns, rows, expected.data(), outStride, referenceScratch);
    pixels::resizeBilinearOnCpu(grid, columns, rows, actual.data(), outStride, scratch);
    EXPECT_EQ(actual, expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, KernelLevels,
                         testing::Values(SimdChoice::Baseline, SimdChoice::Ssse3, SimdChoice::Avx2),
                         [](const auto& row) { return std::string(pixels::simdChoiceName(row.param)); });

} // namespace
} // namespace zolte::dshow
