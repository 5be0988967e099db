/*
 * Gives ConvertRgbaToNv12 pictures made in memory and checks its bytes against hand-worked
 * colours, the scalar bt601 functions and a complete expected buffer. The output holds w * h luma
 * bytes, then one U/V pair for each 2 x 2 block, w * h * 3 / 2 bytes in all. Buffers start with
 * marker values, so writes outside the picture or after a refusal can be seen.
 */
#include "pixels/rgba_to_nv12.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>
#include <zolte/pixels/bt601.h>
#include <zolte/pixels/simd_dispatch.h>

namespace zolte::dshow {
namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

// A stride of 0 means packed rows of w * 4 bytes; any other stride must be at least that. Padding
// keeps 0xEE, so a converter that took padding for pixels would give a wrong colour.
std::vector<std::uint8_t> solidFrame(int w, int h, Rgb c, std::size_t stride = 0) {
    if (stride == 0)
        stride = std::size_t(w) * 4;
    std::vector<std::uint8_t> pixels(stride * std::size_t(h), 0xEE);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &pixels[std::size_t(y) * stride + std::size_t(x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 0x11; // alpha is never used
        }
    return pixels;
}

struct ColourCase {
    const char* name;
    Rgb colour;
    std::uint8_t y, u, v;
};

// BT.601 limited range, worked out by hand from the fixed-point formulas.
const ColourCase kColours[] = {
    {"white", {255, 255, 255}, 235, 128, 128}, {"black", {0, 0, 0}, 16, 128, 128},
    {"red", {255, 0, 0}, 82, 90, 240},         {"green", {0, 255, 0}, 144, 54, 34},
    {"blue", {0, 0, 255}, 41, 240, 110},       {"mid grey", {128, 128, 128}, 126, 128, 128},
};

TEST(RgbaToNv12Test, SolidColoursGiveTheirYuv) {
    for (const ColourCase& c : kColours) {
        SCOPED_TRACE(c.name);
        const int w = 8, h = 4;
        const auto src = solidFrame(w, h, c.colour, 40); // padded rows: the stride is honoured
        // The picture takes 48 bytes and five marker bytes follow. The full 53 is passed as the
        // length, so a destination larger than needed must be accepted.
        std::vector<std::uint8_t> dst(w * h * 3 / 2 + 5, 0x77);
        ASSERT_TRUE(ConvertRgbaToNv12(src.data(), src.size(), w, h, 40, dst.data(), dst.size()));
        for (int i = 0; i < w * h; ++i)
            ASSERT_EQ(dst[std::size_t(i)], c.y) << "luma " << i;
        // The U/V plane starts at byte 32, right after the 8 x 4 luma bytes, with U at the even
        // offsets.
        for (int i = w * h; i < w * h * 3 / 2; i += 2) {
            ASSERT_EQ(dst[std::size_t(i)], c.u) << "u " << i;
            ASSERT_EQ(dst[std::size_t(i) + 1], c.v) << "v " << i;
        }
        EXPECT_EQ(dst.back(), 0x77) << "nothing past the picture is written";
    }
}

// Wide rows, so the vector body of the loop runs and not only its scalar tail: every level gives every
// byte the formula's value.
class Nv12Builds : public testing::TestWithParam<pixels::SimdChoice> {};

TEST_P(Nv12Builds, EveryByteFollowsTheFormulas) {
    // The choice holds as long as this object lives, so it must stay in scope across the
    // conversion.
    const pixels::ScopedSimdChoice pin(GetParam());
    if (!pin.available())
        GTEST_SKIP() << "no " << pixels::simdChoiceName(GetParam()) << " here";
    // 1282 is 2 more than a multiple of 32, so steps of 16 or 32 pixels leave two pixels at the
    // end of each row.
    const int w = 1282, h = 6;
    const std::size_t stride = std::size_t(w) * 4 + 12;
    std::vector<std::uint8_t> src(stride * h);
    // A repeatable scatter of values: bits 13 to 20 of the product, which are the same whether
    // size_t has 32 or 64 bits. Alpha and padding are filled as well, so reading them by mistake
    // changes the result.
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
    std::vector<std::uint8_t> dst(std::size_t(w) * h * 3 / 2);
    ASSERT_TRUE(ConvertRgbaToNv12(src.data(), src.size(), w, h, stride, dst.data(), dst.size()));
    const auto at = [&](int x, int y) { return &src[std::size_t(y) * stride + std::size_t(x) * 4]; };
    // Mismatches are counted and reported once; an assertion per byte could print thousands of
    // lines.
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            wrong += dst[std::size_t(y) * w + x] != bt601::luma(at(x, y)[0], at(x, y)[1], at(x, y)[2]);
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2) {
            // Starting at 2 makes the later shift by 2 round to nearest: channel values 1, 0, 0, 1
            // give (2 + 2) >> 2 = 1, where plain truncation gives 0.
            int sum[3] = {2, 2, 2};
            for (const auto* p : {at(x, y), at(x + 1, y), at(x, y + 1), at(x + 1, y + 1)})
                for (int c = 0; c < 3; ++c)
                    sum[c] += p[c];
            // Chroma rows are also w bytes long, one for every two picture rows, and the even x is
            // the offset of U. The block at x = 2, y = 4 is at 7692 + 2 * 1282 + 2 = 10258.
            const std::uint8_t* uv = &dst[std::size_t(w) * h + std::size_t(y / 2) * w + x];
            wrong += uv[0] != bt601::chromaU(sum[0] >> 2, sum[1] >> 2, sum[2] >> 2) ||
                     uv[1] != bt601::chromaV(sum[0] >> 2, sum[1] >> 2, sum[2] >> 2);
        }
    EXPECT_EQ(wrong, 0);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Builds, Nv12Builds,
                         testing::Values(pixels::SimdChoice::Baseline, pixels::SimdChoice::Ssse3,
                                         pixels::SimdChoice::Avx2),
                         [](const auto& row) { return std::string(pixels::simdChoiceName(row.param)); });

TEST(RgbaToNv12Test, ChromaAveragesEachBlockWithRounding) {
    // 4 x 2: left block has one red pixel among black ones, right block is uniform blue.
    std::vector<std::uint8_t> src(4 * 2 * 4, 0);
    src[0] = 255; // (0,0) red
    // The index picks the blue byte: pixel (3, 1) is at 16 + 12 + 2 = 30. Alpha stays 0
    // throughout, so using it would change the result.
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x)
            src[std::size_t(y * 16 + x * 4 + 2)] = 255;
    std::vector<std::uint8_t> dst(12);
    ASSERT_TRUE(ConvertRgbaToNv12(src.data(), src.size(), 4, 2, 16, dst.data(), dst.size()));
    // Eight luma bytes in two rows, then the U/V pairs of the left and right blocks. Luma is taken
    // per pixel, so the single red pixel gives 82 while its black neighbours stay at 16.
    const std::array<std::uint8_t, 12> expected = {82, 16, 41, 41, 16, 16, 41, 41,
                                                   // R average (255 + 2) >> 2 = 64: U 119, V 156
                                                   119, 156, 240, 110};
    EXPECT_EQ(std::memcmp(dst.data(), expected.data(), expected.size()), 0);
}

TEST(RgbaToNv12Test, RefusesBadArgumentsWritingNothing) {
    const int w = 16, h = 8;
    // Not const, because one case passes a place inside this buffer as the destination.
    auto src = solidFrame(w, h, {200, 100, 50});
    std::vector<std::uint8_t> dst(w * h * 3 / 2, 0x5A);
    struct Case {
        const char* name;
        const std::uint8_t* src;
        std::size_t srcLength;
        int w, h;
        std::size_t stride;
        std::uint8_t* dst;
        std::size_t dstLength;
    };
    // The valid call has 512 source bytes in rows of 64 and 192 destination bytes; the cases
    // depart from it.
    const std::size_t s = src.size(), d = dst.size();
    const Case cases[] = {
        {"no source", nullptr, s, w, h, 64, dst.data(), d},
        {"no destination", src.data(), s, w, h, 64, nullptr, d},
        {"width 0", src.data(), s, 0, h, 64, dst.data(), d},
        {"odd width", src.data(), s, 15, h, 64, dst.data(), d},
        {"odd height", src.data(), s, w, 7, 64, dst.data(), d},
        {"width above 4096", src.data(), s, 4098, 2, 4098 * 4, dst.data(), d},
        {"stride below a row", src.data(), s, w, h, 63, dst.data(), d},
        {"destination one byte short", src.data(), s, w, h, 64, dst.data(), d - 1},
        {"source one byte short", src.data(), s - 1, w, h, 64, dst.data(), d},
        {"destination inside the source", src.data(), s, w, h, 64, src.data() + 8, d},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken afresh for each case. It shows a write through the overlapping destination, which
        // the check of dst alone would miss.
        const auto srcBefore = src;
        EXPECT_FALSE(ConvertRgbaToNv12(c.src, c.srcLength, c.w, c.h, c.stride, c.dst, c.dstLength));
        EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](std::uint8_t b) { return b == 0x5A; }));
        EXPECT_EQ(src, srcBefore);
    }
}

TEST(RgbaToNv12Test, SmallestAndLargestPictures) {
    // Both limits are inclusive in each direction. A white 2 x 2 picture gives 6 bytes, with luma
    // 235 first and V 128 last.
    for (const auto& [w, h] : {std::pair{2, 2}, std::pair{4096, 2}, std::pair{2, 4096}}) {
        const auto src = solidFrame(w, h, {255, 255, 255});
        std::vector<std::uint8_t> dst(std::size_t(w) * h * 3 / 2);
        ASSERT_TRUE(
            ConvertRgbaToNv12(src.data(), src.size(), w, h, std::size_t(w) * 4, dst.data(), dst.size()));
        EXPECT_EQ(dst.front(), 235);
        EXPECT_EQ(dst.back(), 128);
    }
}

} // namespace
} // namespace zolte::dshow
