// The source's OS-free logic: path policy, NV12 conversion and black fill.
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zolte/mf/frame_pixels.h>
#include <zolte/mf/path_policy.h>
#include <zolte/pixels/bt601.h>
#include <zolte/pixels/simd_dispatch.h>

namespace zolte::mf {
namespace {

// ---- Path policy -----------------------------------------------------------------------------------------

struct PathCase {
    // Used as the test name's suffix, so it may hold only letters, digits and underscores and must
    // be unique within the table.
    const char* name;
    // A wide string with its own length, so a row can carry a zero character in the middle.
    std::wstring path;
    bool accepted;
};

class PathPolicy : public testing::TestWithParam<PathCase> {};

TEST_P(PathPolicy, JudgesPath) {
    EXPECT_EQ(isAcceptedFramePath(GetParam().path), GetParam().accepted);
}

// The rows pin the edges of the policy. The shortest accepted path has 21 characters, the one with
// the cut folder name 18. The longest accepted path has 21 + 32,739 = 32,760 characters, and one
// more is refused. The folder name is matched with its case, two dots in a row are refused even
// inside a file name, and the drive letter, file name and extension are free.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathPolicy,
    testing::Values(
        PathCase{"hub_path", L"C:\\Users\\me\\AppData\\Local\\ZolteSystemCamera\\landscape.frame", true},
        PathCase{"shortest_drive_path", L"C:\\ZolteSystemCamera\\", true},
        PathCase{"folder_lower_case", L"C:\\Users\\me\\AppData\\Local\\zoltesystemcamera\\landscape.frame",
                 false},
        PathCase{"unc", L"\\\\server\\share\\ZolteSystemCamera\\landscape.frame", false},
        PathCase{"relative", L"ZolteSystemCamera\\landscape.frame", false},
        PathCase{"relative_with_folder", L"x\\ZolteSystemCamera\\landscape.frame", false},
        PathCase{"eighteen_chars", L"C:\\ZolteSystemCam\\", false},
        PathCase{"parent_step", L"C:\\Users\\me\\ZolteSystemCamera\\..\\secret.frame", false},
        PathCase{"dots_in_name", L"C:\\Users\\me\\ZolteSystemCamera\\a..frame", false},
        PathCase{"any_name_and_extension", L"D:\\x\\ZolteSystemCamera\\whatever.bin", true},
        PathCase{"embedded_zero", std::wstring(L"C:\\Windows\\secret\0\\ZolteSystemCamera\\", 39), false},
        PathCase{"too_long", L"C:\\ZolteSystemCamera\\" + std::wstring(32760 - 20, L'a'), false},
        PathCase{"longest", L"C:\\ZolteSystemCamera\\" + std::wstring(32760 - 21, L'a'), true}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- Colour conversion -----------------------------------------------------------------------------------

struct ColourCase {
    const char* name;
    // Listed as red, green, blue, while the picture bytes are stored as blue, green, red, alpha.
    std::uint8_t r, g, b;
    std::uint8_t y, u, v;
};

class Nv12Colours : public testing::TestWithParam<ColourCase> {};

// A 4 x 2 picture of one colour converts to that colour's Y everywhere and its U/V in every pair.
TEST_P(Nv12Colours, SolidPictureConverts) {
    const auto& c = GetParam();
    // 4 x 2 is 8 luma bytes followed by one chroma row with two U/V pairs, 12 bytes in all.
    constexpr std::uint32_t kWidth = 4, kHeight = 2;
    std::vector<std::uint8_t> rgb(kWidth * kHeight * 4);
    for (std::size_t i = 0; i < rgb.size(); i += 4) {
        rgb[i] = c.b;
        rgb[i + 1] = c.g;
        rgb[i + 2] = c.r;
        rgb[i + 3] = 255;
    }
    // The filler 0xEE (238) matches no expected value in the table, so a byte the converter skips
    // shows up as a mismatch.
    std::vector<std::uint8_t> nv12(kWidth * kHeight * 3 / 2, 0xEE);
    rgb32ToNv12(rgb.data(), kWidth * 4, kWidth, kHeight, nv12.data(), kWidth);
    for (std::size_t i = 0; i < kWidth * kHeight; ++i)
        EXPECT_EQ(nv12[i], c.y) << "luma " << i;
    // U and V alternate after the luma plane, so the pairs start at bytes 8 and 10.
    for (std::size_t i = kWidth * kHeight; i < nv12.size(); i += 2) {
        EXPECT_EQ(nv12[i], c.u);
        EXPECT_EQ(nv12[i + 1], c.v);
    }
}

// Luma runs from 16 for black to 235 for white, not from 0 to 255. Colours without a tint have
// both chroma values at 128.
INSTANTIATE_TEST_SUITE_P(Cases, Nv12Colours,
                         testing::Values(ColourCase{"black", 0, 0, 0, 16, 128, 128},
                                         ColourCase{"white", 255, 255, 255, 235, 128, 128},
                                         ColourCase{"red", 255, 0, 0, 82, 90, 240},
                                         ColourCase{"green", 0, 255, 0, 144, 54, 34},
                                         ColourCase{"blue", 0, 0, 255, 41, 240, 110}),
                         [](const auto& row) { return std::string(row.param.name); });

// One pixel gives the whole block its chroma; nothing is averaged. Taking the red top row would
// give 90 and 240, taking white 128 and 128, so 240 and 110 can only come from the blue pixel.
TEST(Nv12, ChromaComesFromTheLowerLeftPixelOfEachBlock) {
    // 2 x 2: red top row, blue bottom-left, white bottom-right.
    const std::uint8_t rgb[] = {0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255, 255, 255, 255, 255};
    std::uint8_t nv12[6] = {};
    rgb32ToNv12(rgb, 8, 2, 2, nv12, 2);
    EXPECT_EQ(nv12[0], 82);
    EXPECT_EQ(nv12[1], 82);
    EXPECT_EQ(nv12[2], 41);
    EXPECT_EQ(nv12[3], 235);
    EXPECT_EQ(nv12[4], 240); // blue's U
    EXPECT_EQ(nv12[5], 110); // blue's V
}

TEST(Nv12, WiderPitchLeavesBytesBeyondTheWidthUntouched) {
    // Two luma rows and one chroma row at pitch 5 make 15 bytes, of which bytes 2 to 4 of each row
    // are padding.
    constexpr std::uint32_t kWidth = 2, kHeight = 2, kPitch = 5;
    std::vector<std::uint8_t> rgb(kWidth * kHeight * 4, 0);
    std::vector<std::uint8_t> nv12(kPitch * 3, 0xAB);
    rgb32ToNv12(rgb.data(), kWidth * 4, kWidth, kHeight, nv12.data(), kPitch);
    for (std::uint32_t row = 0; row < 3; ++row) {
        for (std::uint32_t x = kWidth; x < kPitch; ++x)
            EXPECT_EQ(nv12[row * kPitch + x], 0xAB) << row << "," << x;
        // Guards against a converter that writes nothing, which would pass the padding check
        // alone.
        EXPECT_NE(nv12[row * kPitch], 0xAB);
    }
    // The chroma row starts at byte 2 * 5 = 10. A converter that placed it by width would put it
    // at byte 4, inside the padding of row 0.
    EXPECT_EQ(nv12[2 * kPitch], 128); // U of the chroma row at its pitch
}

// Wide rows, so the vector body of the loop runs and not only its scalar tail: both builds give every
// byte the formula's value, and nothing beyond the width is touched.
class Nv12Builds : public testing::TestWithParam<pixels::SimdChoice> {};

TEST_P(Nv12Builds, EveryByteFollowsTheFormulas) {
    // The choice holds as long as this object lives, so it needs a name and must outlive the
    // conversion. A build the machine can't run is skipped, not failed.
    const pixels::ScopedSimdChoice pin(GetParam());
    if (!pin.available())
        GTEST_SKIP() << "no AVX2 here";
    // 962 is 15 * 64 + 2, so vector steps of 4 to 64 pixels leave two pixels for the tail. The
    // pitch adds 8 padding bytes to each row.
    constexpr std::uint32_t kWidth = 962, kHeight = 6, kPitch = 970;
    std::vector<std::uint8_t> rgb(kWidth * kHeight * 4);
    // Scattered but repeatable bytes: neighbouring pixels differ, so a swapped or shifted lane
    // shows, and a failure comes back on the next run.
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
    std::vector<std::uint8_t> nv12(kPitch * kHeight * 3 / 2, 0xAB);
    rgb32ToNv12(rgb.data(), kWidth * 4, kWidth, kHeight, nv12.data(), kPitch);
    const auto bgr = [&](std::uint32_t x, std::uint32_t y) { return &rgb[(y * kWidth + x) * 4]; };
    // Mismatches are counted, so a broken loop gives one failure and not thousands of lines.
    int wrong = 0;
    for (std::uint32_t y = 0; y < kHeight; ++y)
        for (std::uint32_t x = 0; x < kPitch; ++x) {
            // x runs on into the padding, where the picture has no pixel. Without the clamp, y = 5
            // and x = 969 would index past the end of the picture; the value read there is not
            // used.
            const std::uint8_t* p = bgr(std::min(x, kWidth - 1), y);
            wrong += nv12[y * kPitch + x] != (x < kWidth ? bt601::luma(p[2], p[1], p[0]) : 0xAB);
        }
    for (std::uint32_t y = 0; y < kHeight; y += 2)
        for (std::uint32_t x = 0; x < kWidth; x += 2) {
            const std::uint8_t* lowerLeft = bgr(x, y + 1);
            // Chroma row y / 2 follows the 6 luma rows: y = 2 lands on row 7. x is even, so it is
            // also the offset of the U byte.
            const std::uint8_t* uv = &nv12[(kHeight + y / 2) * kPitch + x];
            wrong += uv[0] != bt601::chromaU(lowerLeft[2], lowerLeft[1], lowerLeft[0]) ||
                     uv[1] != bt601::chromaV(lowerLeft[2], lowerLeft[1], lowerLeft[0]);
        }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Builds, Nv12Builds,
                         testing::Values(pixels::SimdChoice::Baseline, pixels::SimdChoice::Avx2),
                         [](const auto& row) { return std::string(pixels::simdChoiceName(row.param)); });

TEST(BlackFill, WritesOpaqueBlackAndKeepsRowPadding) {
    // Each 12-byte row holds two pixels in 8 bytes and 4 bytes of padding that must keep 0x55.
    std::vector<std::uint8_t> buffer(2 * 12, 0x55);
    fillOpaqueBlack(buffer.data(), 12, 2, 2);
    const std::uint8_t pixel[] = {0, 0, 0, 255};
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(std::memcmp(&buffer[row * 12], pixel, 4), 0);
        EXPECT_EQ(std::memcmp(&buffer[row * 12 + 4], pixel, 4), 0);
        for (int i = 8; i < 12; ++i)
            EXPECT_EQ(buffer[row * 12 + i], 0x55);
    }
}

TEST(BlackFill, NegativeStrideWritesRowsUpwards) {
    std::vector<std::uint8_t> buffer(16, 0x55);
    // With a negative stride the pointer must name the start of row 0, here byte 8, and row 1 then
    // lands on byte 0. Passing the start of the buffer would put row 1 in front of it.
    fillOpaqueBlack(buffer.data() + 8, -8, 2, 2); // row 0 at the end, row 1 before it
    // The alpha bytes at 3, 7, 11 and 15 cover both rows, so a row that was missed keeps 0x55 and
    // fails.
    for (int i = 0; i < 16; i += 4)
        EXPECT_EQ(buffer[i + 3], 255);
}

} // namespace
} // namespace zolte::mf
