/*
 * Checks the pixel conversions against fixed byte values and against the scalar pair formula. The
 * colour table first ties rgbPairToYuy2 to known results and sends the same pairs through the
 * frame conversion. The build tests then use that formula as the reference for wide rows of mixed
 * bytes, run once under each pinned SIMD choice. The BGRA and black-fill tests compare small
 * buffers in full.
 */
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>
#include <zolte/frame_convert.h>
#include <zolte/pixels/simd_dispatch.h>

namespace zolte {
namespace {

struct Rgb {
    int r, g, b;
};

// The expected bytes stand in memory order Y0, U, Y1, V, so a swap of U and V or of the two lumas
// shows up as a mismatch.
struct PairCase {
    const char* name;
    Rgb p0, p1;
    Yuy2Pair expected;
};

class Yuy2Table : public testing::TestWithParam<PairCase> {};

TEST_P(Yuy2Table, Bt601LimitedRange) {
    const auto& c = GetParam();
    EXPECT_EQ(rgbPairToYuy2(c.p0.r, c.p0.g, c.p0.b, c.p1.r, c.p1.g, c.p1.b), c.expected);

    // The frame conversion gives the same bytes, for every pair of a row and every row.
    constexpr std::uint32_t kWidth = 4, kHeight = 2, kStride = kWidth * 4 + 8; // a padded stride
    // Each row is 16 bytes of pixels and 8 of padding. The padding keeps 0xEE, so a conversion
    // that stepped by width x 4 instead of the stride would take it for pixels and miss the
    // expected bytes in row 1.
    std::vector<std::uint8_t> rgba(kStride * kHeight, 0xEE);
    for (std::uint32_t y = 0; y < kHeight; ++y)
        for (std::uint32_t x = 0; x < kWidth; ++x) {
            const Rgb& p = x % 2 ? c.p1 : c.p0;
            // Alpha is 0 here although the expected values are those of the plain colours: the
            // conversion must leave alpha out of its sums.
            const std::uint8_t px[4] = {std::uint8_t(p.r), std::uint8_t(p.g), std::uint8_t(p.b), 0x00};
            std::copy(px, px + 4, rgba.begin() + y * kStride + x * 4);
        }
    std::vector<std::uint8_t> yuy2(kWidth * kHeight * 2);
    convertRgbaToYuy2(reinterpret_cast<const std::byte*>(rgba.data()), kStride,
                      reinterpret_cast<std::byte*>(yuy2.data()), kWidth, kHeight);
    // 4 x 2 pixels give 16 bytes, so four pairs are compared, two from each row.
    for (std::size_t i = 0; i < yuy2.size(); i += 4)
        EXPECT_EQ((Yuy2Pair{yuy2[i], yuy2[i + 1], yuy2[i + 2], yuy2[i + 3]}), c.expected) << "at " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Colours, Yuy2Table,
    testing::Values(PairCase{"white", {255, 255, 255}, {255, 255, 255}, {235, 128, 235, 128}},
                    PairCase{"black", {0, 0, 0}, {0, 0, 0}, {16, 128, 16, 128}},
                    PairCase{"red", {255, 0, 0}, {255, 0, 0}, {82, 90, 82, 240}},
                    PairCase{"green", {0, 255, 0}, {0, 255, 0}, {144, 54, 144, 34}},
                    PairCase{"blue", {0, 0, 255}, {0, 0, 255}, {41, 240, 41, 110}},
                    // Chroma of the pair's average (127, 0, 127), lumas each their own.
                    PairCase{"red_blue_pair", {255, 0, 0}, {0, 0, 255}, {82, 165, 41, 175}},
                    // Blue averages to (3 + 0) >> 1 = 1, not 2 (which would give U 129).
                    PairCase{"average_rounds_down", {0, 0, 3}, {0, 0, 0}, {16, 128, 16, 128}},
                    PairCase{"lumas_are_per_pixel", {1, 1, 1}, {0, 0, 0}, {17, 128, 16, 128}}),
    [](const auto& param) { return std::string(param.param.name); });

// Wide rows, so the vector body of the loop runs and not only its scalar tail: both builds give each
// pair exactly what the pair formula gives.
class Yuy2Builds : public testing::TestWithParam<pixels::SimdChoice> {};

TEST_P(Yuy2Builds, EveryPairFollowsThePairFormula) {
    // The pin has to be in place before the conversion is called, as the build is chosen at that
    // call; it lasts until the end of the test.
    const pixels::ScopedSimdChoice pin(GetParam());
    if (!pin.available())
        GTEST_SKIP() << "no AVX2 here";
    // 1282 pixels are 641 pairs, an odd number, so a loop that takes several pairs at a time has a
    // remainder left to do in every row.
    constexpr std::uint32_t kWidth = 1282, kHeight = 5, kStride = kWidth * 4 + 12;
    std::vector<std::uint8_t> rgba(kStride * kHeight);
    // Multiplying and keeping bits 13 to 20 scatters the values, the same ones on every run. Alpha
    // and row padding get such bytes too, so neither may leak into the result.
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
    std::vector<std::uint8_t> yuy2(kWidth * kHeight * 2);
    convertRgbaToYuy2(reinterpret_cast<const std::byte*>(rgba.data()), kStride,
                      reinterpret_cast<std::byte*>(yuy2.data()), kWidth, kHeight);
    // Mismatches are counted and checked once, as one expectation per pair could print up to 3205
    // failures.
    int wrong = 0;
    for (std::uint32_t y = 0; y < kHeight; ++y)
        for (std::uint32_t x = 0; x < kWidth; x += 2) {
            const std::uint8_t* p = &rgba[y * kStride + x * 4];
            // Output rows are packed while input rows are padded: for y = 1, x = 2 the pair starts
            // at (1282 + 2) x 2 = 2568 in the output but at 5140 + 8 = 5148 in the input.
            const std::uint8_t* out = &yuy2[(y * kWidth + x) * 2];
            wrong +=
                rgbPairToYuy2(p[0], p[1], p[2], p[4], p[5], p[6]) != Yuy2Pair{out[0], out[1], out[2], out[3]};
        }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Builds, Yuy2Builds,
                         testing::Values(pixels::SimdChoice::Baseline, pixels::SimdChoice::Avx2),
                         [](const auto& row) { return std::string(pixels::simdChoiceName(row.param)); });

TEST(RgbaToBgra, SwapsRedAndBlueAndMakesAlphaOpaque) {
    // Two different alphas, 0x00 and 0x7F, must both come out as 0xFF, and the green bytes must
    // stay where they are.
    const std::array<std::uint8_t, 8> rgba{0x11, 0x22, 0x33, 0x00, 0xAA, 0xBB, 0xCC, 0x7F};
    std::array<std::uint8_t, 8> bgra{};
    convertRgbaToBgraOpaque(reinterpret_cast<const std::byte*>(rgba.data()),
                            reinterpret_cast<std::byte*>(bgra.data()), rgba.size());
    EXPECT_EQ(bgra, (std::array<std::uint8_t, 8>{0x33, 0x22, 0x11, 0xFF, 0xCC, 0xBB, 0xAA, 0xFF}));
}

TEST(Yuy2Black, PatternOverTheWholeBuffer) {
    // The buffer starts as zeros, which no byte of the pattern equals, so a word left unfilled
    // fails.
    std::vector<std::uint8_t> frame(16, 0);
    fillYuy2Black(reinterpret_cast<std::byte*>(frame.data()), frame.size());
    for (std::size_t i = 0; i < frame.size(); i += 4)
        EXPECT_EQ((Yuy2Pair{frame[i], frame[i + 1], frame[i + 2], frame[i + 3]}), kYuy2Black);
}

} // namespace
} // namespace zolte
