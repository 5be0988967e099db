// The output geometry as tables: aspect-fill crop, the output mode a capture feeds, the bilinear
// tables, and the scalers (the bridge's own and the system's) turning and scaling alike.
#include "native_scaler.h"
#include "output_geometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>
#include <zolte/pixels/simd_dispatch.h>

namespace zolte {
namespace {

// The picture is scaled until it covers the output and the overhang is cut. 1920x1080 to 960x720
// scales by 2/3 to 1280x720, so 320 of 1280 columns go: 25 %. With the limit of 5, 752 lines cut
// to 720 lose 4.26 % and are within, while 768 lose 6.25 % and are not. A crop above the limit is
// still returned, with within false.
TEST(AspectFillCrop, Table) {
    struct Case {
        int sw, sh, rotation, ow, oh;
        double cropPercent;
        bool within;
    };
    const Case cases[] = {
        {1280, 720, 0, 1280, 720, 0.0, true},     {1920, 1080, 0, 960, 720, 25.0, false},
        {1280, 768, 0, 1280, 720, 6.25, false},   {1280, 752, 0, 1280, 720, 4.2553191, true},
        {720, 1280, 90, 1280, 720, 0.0, true},    {720, 1280, 270, 1280, 720, 0.0, true},
        {640, 480, 0, 960, 720, 0.0, true},       {1280, 720, 180, 720, 1280, 68.359375, false},
        {1250, 720, 0, 1280, 720, 2.34375, true},
    };
    for (const auto& c : cases) {
        const auto crop = ComputeAspectFillCrop(c.sw, c.sh, c.rotation, c.ow, c.oh, 5.0);
        ASSERT_TRUE(crop) << c.sw << "x" << c.sh;
        EXPECT_NEAR(crop->cropPercent, c.cropPercent, 1e-6) << c.sw << "x" << c.sh << " r" << c.rotation;
        EXPECT_EQ(crop->within, c.within) << c.sw << "x" << c.sh << " r" << c.rotation;
    }
}

// Except for 4096x4096, each row changes one value of the accepted 1280x720 case: a side of 15 or
// 4097, a rotation of 45, or a limit of -1, 101 or NaN. Refusal is an empty result, unlike a crop
// that is merely above the limit.
TEST(AspectFillCrop, RefusesOutOfRangeInput) {
    struct Case {
        int sw, sh, rotation, ow, oh;
        double limit;
    };
    const Case cases[] = {
        {15, 720, 0, 1280, 720, 5},    {1280, 4097, 0, 1280, 720, 5},  {4096, 4096, 0, 1280, 720, 5},
        {1280, 720, 45, 1280, 720, 5}, {1280, 720, 0, 15, 720, 5},     {1280, 720, 0, 1280, 4097, 5},
        {1280, 720, 0, 1280, 720, -1}, {1280, 720, 0, 1280, 720, 101}, {1280, 720, 0, 1280, 720, NAN}};
    for (const auto& c : cases)
        EXPECT_FALSE(ComputeAspectFillCrop(c.sw, c.sh, c.rotation, c.ow, c.oh, c.limit))
            << c.sw << "x" << c.sh << " r" << c.rotation << " " << c.ow << "x" << c.oh << " limit "
            << c.limit;
}

// The aspect counts after the rotation: 640x480 turned by 90 shows as 480x640 and so feeds
// 720x960. Shapes that are neither 4:3 nor 16:9, such as 1280x1024 or a square, get 1280x720. An
// unknown capture size of 0x0 gives landscape at rotation 90 too.
TEST(OutputMode, FollowsTheDisplayedAspect) {
    struct Case {
        int width, height, rotation;
        OutputSize mode;
    };
    const Case cases[] = {
        {1920, 1080, 0, {1280, 720}}, {640, 480, 0, {960, 720}},     {1280, 1024, 0, {1280, 720}},
        {1280, 720, 90, {720, 1280}}, {0, 0, 0, {1280, 720}},        {0, 0, 90, {1280, 720}},
        {720, 720, 0, {1280, 720}},   {640, 480, 90, {720, 960}},    {480, 640, 0, {720, 960}},
        {1280, 800, 0, {1280, 720}},  {1280, 720, 270, {720, 1280}}, {960, 720, 180, {960, 720}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutputModeForCapture(c.width, c.height, c.rotation), c.mode)
            << c.width << "x" << c.height << " r" << c.rotation;
}

TEST(BilinearTable, ClampsAndWeighs) {
    const auto same = BuildBilinearTable(4, 4, 1.0, 0.0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(same[static_cast<std::size_t>(i)].first, i);
    // Two source pixels enlarged to four. Output i samples the source at (i + 0.5) / 2 - 0.5,
    // which is -0.25, 0.25, 0.75 and 1.25. The fraction is stored in 256ths, hence 64 and 192, and
    // both ends are held inside the source.
    const auto half = BuildBilinearTable(4, 2, 2.0, 0.0);
    EXPECT_EQ(half[0].first, 0);
    EXPECT_EQ(half[0].weight, 0) << "clamped at the left edge";
    EXPECT_EQ(half[1].weight, 64);
    EXPECT_EQ(half[2].weight, 192);
    EXPECT_EQ(half[3].first, 1);
    EXPECT_EQ(half[3].second, 1) << "clamped at the right edge";
}

// A smooth picture, so the scalers' small rounding differences stay small.
std::vector<std::uint8_t> gradient(int w, int h) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = &bytes[(static_cast<std::size_t>(y) * w + x) * 4];
            // Runs from 0 in the first column to 255 in the last, so w and h must be greater than
            // 1. The alpha of 7 differs from the 255 a scaler writes, which lets a test tell a
            // plain copy from a processed frame.
            p[0] = static_cast<std::uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (h - 1));
            p[2] = static_cast<std::uint8_t>(128);
            p[3] = 7;
        }
    return bytes;
}

TEST(Scalers, TurnExactlyAtScaleOne) {
    const int w = 32, h = 16;
    const auto src = gradient(w, h);
    for (const int rotation : {0, 90, 180, 270}) {
        const bool turned = rotation % 180 != 0;
        // A quarter turn swaps the sides of the output, so the scale stays 1 and nothing is
        // cropped. Each source pixel then has exactly one place in the output.
        const int ow = turned ? h : w, oh = turned ? w : h;
        std::vector<std::uint8_t> out(static_cast<std::size_t>(ow) * oh * 4);
        ASSERT_TRUE(SoftwareScale(src.data(), w, h, rotation, out.data(), ow, oh, 5.0));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Where the source pixel lands after a clockwise turn. For 90 degrees the top left
                // pixel (0,0) goes to (15,0), the top right of the 16 wide output; for 270 it goes
                // to (0,31), the bottom left.
                int ox = x, oy = y;
                if (rotation == 90)
                    ox = h - 1 - y, oy = x;
                else if (rotation == 180)
                    ox = w - 1 - x, oy = h - 1 - y;
                else if (rotation == 270)
                    ox = y, oy = w - 1 - x;
                const auto* a = &src[(static_cast<std::size_t>(y) * w + x) * 4];
                const auto* b = &out[(static_cast<std::size_t>(oy) * ow + ox) * 4];
                if (rotation == 0) {
                    ASSERT_EQ(b[3], 7) << "an unscaled frame is copied as it is";
                } else {
                    ASSERT_EQ(b[3], 255) << rotation;
                }
                ASSERT_TRUE(a[0] == b[0] && a[1] == b[1] && a[2] == b[2])
                    << rotation << " at " << x << "," << y;
            }
    }
}

// The software scaler runs in two separable passes; in both builds it must give exactly what the four-tap
// formula gives for every byte, read through the rotation.
class SoftwareScaleBuilds : public testing::TestWithParam<pixels::SimdChoice> {};

TEST_P(SoftwareScaleBuilds, EqualsTheFourTapFormula) {
    // The build is chosen before SoftwareScale runs; one that this machine cannot run is skipped.
    const pixels::ScopedSimdChoice pin(GetParam());
    if (!pin.available())
        GTEST_SKIP() << "no AVX2 here";
    struct Case {
        int w, h, rotation, ow, oh;
    };
    // Covers shrinking, plain turns, a crop without scaling (320x188 loses 8 lines, 4.26 %), a
    // turn with enlarging, and a tenfold enlargement. All crops stay under the limit of 5 passed
    // below, which the scaler needs in order to accept them.
    const Case cases[] = {{480, 270, 0, 320, 180},   {180, 320, 90, 320, 180},  {320, 188, 0, 320, 180},
                          {120, 160, 270, 240, 180}, {320, 180, 180, 320, 180}, {64, 36, 0, 640, 360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " r" << c.rotation << " -> " << c.ow << "x" << c.oh);
        std::vector<std::uint8_t> src(static_cast<std::size_t>(c.w) * c.h * 4);
        // Neighbouring bytes differ strongly here, unlike in gradient(), so a sample taken from
        // the wrong pixel or a rounding off by one shows up.
        for (std::size_t i = 0; i < src.size(); ++i)
            src[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
        std::vector<std::uint8_t> out(static_cast<std::size_t>(c.ow) * c.oh * 4);
        ASSERT_TRUE(SoftwareScale(src.data(), c.w, c.h, c.rotation, out.data(), c.ow, c.oh, 5.0));
        // Crop and tables come from the same functions tested above, so this test judges the
        // sampling and rounding, not the geometry. The tables use the turned size, because the
        // crop is reckoned after the rotation.
        const auto crop = ComputeAspectFillCrop(c.w, c.h, c.rotation, c.ow, c.oh, 5.0);
        const auto columns = BuildBilinearTable(c.ow, crop->rotatedWidth, crop->scale, crop->cropX);
        const auto rows = BuildBilinearTable(c.oh, crop->rotatedHeight, crop->scale, crop->cropY);
        // Point (x, y) of the clockwise-turned picture.
        const auto at = [&](int x, int y, int channel) {
            // Goes from the turned picture back to the source, the inverse of the mapping in
            // TurnExactlyAtScaleOne. At 90 degrees the turned top left (0,0) is read from (0, h -
            // 1), the source's bottom left.
            int fx = x, fy = y;
            if (c.rotation == 90)
                fx = y, fy = c.h - 1 - x;
            else if (c.rotation == 180)
                fx = c.w - 1 - x, fy = c.h - 1 - y;
            else if (c.rotation == 270)
                fx = c.w - 1 - y, fy = x;
            return static_cast<unsigned>(src[(static_cast<std::size_t>(fy) * c.w + fx) * 4 + channel]);
        };
        // Mismatches are counted and checked once, so a broken scaler gives one failure for each
        // case instead of one for each byte.
        int wrong = 0;
        for (int oy = 0; oy < c.oh; ++oy)
            for (int ox = 0; ox < c.ow; ++ox) {
                const auto& tx = columns[static_cast<std::size_t>(ox)];
                const auto& ty = rows[static_cast<std::size_t>(oy)];
                const unsigned fx = static_cast<unsigned>(tx.weight), fy = static_cast<unsigned>(ty.weight);
                const std::uint8_t* pixel = &out[(static_cast<std::size_t>(oy) * c.ow + ox) * 4];
                for (int channel = 0; channel < 3; ++channel) {
                    // The four weights add up to 256 * 256 = 65536, and adding 32768 rounds to
                    // nearest. Rounding happens once, at the end, so a scaler that rounds between
                    // its two passes would not match. The largest sum, 255 * 65536 + 32768, fits
                    // in 32 bits.
                    const unsigned expected = (at(tx.first, ty.first, channel) * (256 - fx) * (256 - fy) +
                                               at(tx.first, ty.second, channel) * (256 - fx) * fy +
                                               at(tx.second, ty.first, channel) * fx * (256 - fy) +
                                               at(tx.second, ty.second, channel) * fx * fy + 32768) /
                                              65536;
                    wrong += pixel[channel] != expected;
                }
                // Each case here is turned, scaled or cropped, so the alpha must be 255 rather
                // than copied.
                wrong += pixel[3] != 255;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// Runs the test once for each build, with the build's name in the test name.
INSTANTIATE_TEST_SUITE_P(Builds, SoftwareScaleBuilds,
                         testing::Values(pixels::SimdChoice::Baseline, pixels::SimdChoice::Avx2),
                         [](const auto& row) { return std::string(pixels::simdChoiceName(row.param)); });

TEST(Scalers, SystemScalerAgreesWithTheSoftwarePath) {
    auto native = NativeScaler::create();
    if (!native)
        GTEST_SKIP() << "no system scaler here";
    struct Case {
        int w, h, rotation, ow, oh;
    };
    const Case cases[] = {{1920, 1080, 0, 1280, 720},
                          {720, 1280, 90, 1280, 720},
                          {1280, 752, 0, 1280, 720},
                          {480, 640, 270, 960, 720},
                          {1280, 720, 180, 1280, 720}};
    for (const auto& c : cases) {
        const auto src = gradient(c.w, c.h);
        std::vector<std::uint8_t> soft(static_cast<std::size_t>(c.ow) * c.oh * 4), sys(soft.size());
        ASSERT_TRUE(SoftwareScale(src.data(), c.w, c.h, c.rotation, soft.data(), c.ow, c.oh, 5.0));
        if (!native->scale(src.data(), c.w, c.h, c.rotation, sys.data(), c.ow, c.oh))
            continue; // the system path may decline; the writer then falls back
        // The largest difference of a single colour byte. The system's filter need not round as
        // ours does, so up to 12 of 255 is accepted; the smooth gradient keeps honest differences
        // small.
        int worst = 0;
        for (std::size_t i = 0; i < soft.size(); ++i)
            if (i % 4 != 3) // alpha is the region copy's business
                worst = std::max(worst, std::abs(static_cast<int>(soft[i]) - static_cast<int>(sys[i])));
        EXPECT_LE(worst, 12) << c.w << "x" << c.h << " r" << c.rotation;
    }
    std::vector<std::uint8_t> out(1280 * 720 * 4);
    const auto wide = gradient(1920, 1080);
    // No limit is passed to this call, so the refusal comes from the system scaler itself. The
    // sizes are those of the 25 % row in the crop table.
    EXPECT_FALSE(native->scale(wide.data(), 1920, 1080, 0, out.data(), 960, 720)) << "25 % crop is refused";
}

} // namespace
} // namespace zolte
