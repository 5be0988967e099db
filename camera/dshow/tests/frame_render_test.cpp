/*
 * Feeds made-up RGBA frames through RenderFrame into NV12 and RGB buffers, then checks where
 * colours land and what remains when no picture can be shown. QuadrantFrame plays the source: a
 * poll hands its pixels to the consumer and reports whether the read counts. Most buffers are
 * filled beforehand with a marker such as 0x99, which tells black that was written from bytes that
 * were left alone. The colours expected in NV12 come from the bt601 functions, those in RGB
 * straight from the quadrants.
 */
#include "pixels/frame_render.h"
#include "pixels/rgba_to_nv12.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>
#include <zolte/pixels/bt601.h>

namespace zolte::dshow {
namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

// A frame made of four coloured quadrants, so positions can be checked after scaling.
class QuadrantFrame : public FrameSupplier {
public:
    // Red, green, blue and white differ from one another in at least one channel, so a mirrored
    // picture, swapped rows or exchanged red and blue bytes all give a wrong colour at some probe.
    static constexpr Rgb kTopLeft{255, 0, 0}, kTopRight{0, 255, 0}, kBottomLeft{0, 0, 255},
        kBottomRight{255, 255, 255};

    QuadrantFrame(int w, int h)
        : m_w(w)
        , m_h(h)
        , m_pixels(std::size_t(w) * h * 4) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb c = colourAt(x, y);
                std::uint8_t* p = &m_pixels[(std::size_t(y) * w + x) * 4];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                // The source alpha is 0, so an output alpha of 255 has to be set by the rendering
                // and cannot be a copied byte.
                p[3] = 0;
            }
    }
    // The first column of the right half is w / 2: in a 1280 wide frame column 639 is still left
    // and 640 is right. Rows divide the same way.
    Rgb colourAt(int x, int y) const {
        const bool right = x >= m_w / 2, bottom = y >= m_h / 2;
        return bottom ? (right ? kBottomRight : kBottomLeft) : (right ? kTopRight : kTopLeft);
    }
    void setPixel(int x, int y, Rgb c) {
        std::uint8_t* p = &m_pixels[(std::size_t(y) * m_w + x) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
    // The poll is counted even when nothing is fresh. The consumer gets a view into m_pixels, not
    // a copy, and a torn read still lets it convert everything before the result turns false.
    bool PollFresh(FrameConsumer& consumer) override {
        ++polls;
        if (!fresh)
            return false;
        const bool taken =
            consumer.Consume({m_pixels.data(), m_pixels.size(), m_w, m_h, std::size_t(m_w) * 4});
        return taken && !torn; // a torn read spoils whatever the conversion wrote
    }
    bool fresh = true;
    bool torn = false;
    // Lets a test prove that a target was refused before the source was asked for a frame.
    int polls = 0;

private:
    int m_w, m_h;
    std::vector<std::uint8_t> m_pixels;
};

struct Probe {
    int x, y;
    Rgb colour;
};

// The interleaved chroma plane follows w * h luma bytes; one chroma row of w bytes serves two
// picture rows, and clearing the low bit of x finds the U of the pair. At (1270, 710) in 1280 x
// 720 luma is at 710 * 1280 + 1270 = 910070 and U at 921600 + 355 * 1280 + 1270 = 1377270. One U
// and V pair covers four pixels, so a probe must lie inside an area of one colour.
void expectNv12At(const std::vector<std::uint8_t>& buf, int w, int h, const Probe& p) {
    const std::size_t luma = std::size_t(p.y) * w + p.x;
    const std::size_t chroma = std::size_t(w) * h + std::size_t(p.y / 2) * w + (p.x & ~1);
    EXPECT_EQ(buf[luma], bt601::luma(p.colour.r, p.colour.g, p.colour.b)) << "luma at " << p.x << "," << p.y;
    EXPECT_EQ(buf[chroma], bt601::chromaU(p.colour.r, p.colour.g, p.colour.b))
        << "U at " << p.x << "," << p.y;
    EXPECT_EQ(buf[chroma + 1], bt601::chromaV(p.colour.r, p.colour.g, p.colour.b))
        << "V at " << p.x << "," << p.y;
}

// Black here is luma 16 with both chroma bytes at 128; zeros would fail. The buffer must hold at
// least w * h * 3 / 2 bytes, and bytes past that are not looked at.
bool isNv12Black(const std::vector<std::uint8_t>& buf, int w, int h) {
    const std::size_t luma = std::size_t(w) * h;
    return std::all_of(buf.begin(), buf.begin() + luma, [](auto b) { return b == 16; }) &&
           std::all_of(buf.begin() + luma, buf.begin() + luma * 3 / 2, [](auto b) { return b == 128; });
}

const RenderTarget kNv12_720p{VideoSubtype::Nv12, 1280, 720, 12};

TEST(RenderNv12Test, QuadrantsLandWhereTheyBelong) {
    struct Case {
        const char* name;
        int frameW, frameH;
    };
    // Same size converts directly; 1920 x 1080 scales by 2/3 with no crop; 1280 x 756 crops 4.8 percent.
    const Case cases[] = {{"direct", 1280, 720}, {"downscaled", 1920, 1080}, {"slightly cropped", 1280, 756}};
    // The last two probes lie near the centre at (640, 360), where a wrong scale or crop would
    // move them into another quadrant. With the 1280 x 756 frame 18 rows go from the top, so row
    // 300 shows source row 318, still above the border at 378.
    const Probe probes[] = {{10, 10, QuadrantFrame::kTopLeft},     {1270, 10, QuadrantFrame::kTopRight},
                            {10, 710, QuadrantFrame::kBottomLeft}, {1270, 710, QuadrantFrame::kBottomRight},
                            {600, 300, QuadrantFrame::kTopLeft},   {700, 400, QuadrantFrame::kBottomRight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuadrantFrame frame(c.frameW, c.frameH);
        RenderScratch scratch;
        std::vector<std::uint8_t> buf(1280 * 720 * 3 / 2, 0x33);
        RenderFrame(kNv12_720p, buf.data(), buf.size(), frame, scratch);
        for (const Probe& p : probes)
            expectNv12At(buf, 1280, 720, p);
    }
}

// White must reach 235, the top of the video luma range, in every pixel, and a colour without tint
// leaves U and V at 128.
TEST(RenderNv12Test, WhiteFrameIsFullRangeWhiteLuma) {
    QuadrantFrame frame(1280, 720);
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x)
            frame.setPixel(x, y, {255, 255, 255});
    RenderScratch scratch;
    std::vector<std::uint8_t> buf(1280 * 720 * 3 / 2);
    RenderFrame(kNv12_720p, buf.data(), buf.size(), frame, scratch);
    EXPECT_TRUE(std::all_of(buf.begin(), buf.begin() + 1280 * 720, [](auto b) { return b == 235; }));
    EXPECT_TRUE(std::all_of(buf.begin() + 1280 * 720, buf.end(), [](auto b) { return b == 128; }));
}

TEST(RenderNv12Test, BlackWheneverThereIsNothingToShow) {
    struct Case {
        const char* name;
        int frameW, frameH;
        bool fresh;
    };
    // The portrait frame is scaled by 1280 / 720, so only 405 of its 1280 rows would fit and about
    // 68 percent would be lost. With 760 rows the loss is 40 / 760 = 5.26 percent.
    const Case cases[] = {{"no fresh frame", 1280, 720, false},
                          {"4:3 frame would lose a quarter", 960, 720, true},
                          {"portrait frame into landscape", 720, 1280, true},
                          {"cropping just above five percent", 1280, 760, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuadrantFrame frame(c.frameW, c.frameH);
        frame.fresh = c.fresh;
        RenderScratch scratch;
        std::vector<std::uint8_t> buf(1280 * 720 * 3 / 2, 0x99); // a stale picture must not survive
        RenderFrame(kNv12_720p, buf.data(), buf.size(), frame, scratch);
        EXPECT_TRUE(isNv12Black(buf, 1280, 720));
    }
}

// The conversion writes straight into the sample; a read found torn afterwards must leave black there,
// not the mixture it wrote.
TEST(RenderTest, ATornReadLeavesABlackSample) {
    const RenderTarget targets[] = {kNv12_720p, {VideoSubtype::Rgb32, 1280, -720, 32}};
    // The equal size and the scaled size are both needed because they convert differently, and
    // each must clean up after a torn read.
    for (const auto& [frameW, frameH] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        for (const RenderTarget& t : targets) {
            SCOPED_TRACE(testing::Message() << frameW << "x" << frameH << " into " << t.bitCount << " bits");
            QuadrantFrame frame(frameW, frameH);
            frame.torn = true;
            RenderScratch scratch;
            std::vector<std::uint8_t> buf(t.bitCount == 12 ? 1280 * 720 * 3 / 2 : 1280 * 720 * 4, 0x99);
            RenderFrame(t, buf.data(), buf.size(), frame, scratch);
            if (t.bitCount == 12) {
                EXPECT_TRUE(isNv12Black(buf, 1280, 720));
            } else {
                // Black in 32 bits is 0, 0, 0 with alpha 255, so every fourth byte differs from
                // the rest.
                for (std::size_t i = 0; i < buf.size(); ++i)
                    ASSERT_EQ(buf[i], i % 4 == 3 ? 255 : 0) << i;
            }
        }
    }
}

TEST(RenderNv12Test, InvalidTargetsLeaveTheBufferAlone) {
    // Each row breaks one rule: an odd width cannot share chroma between pixel pairs, NV12 takes
    // no negative height, 4098 is even but too wide, and an empty picture has nothing to fill.
    const RenderTarget targets[] = {{VideoSubtype::Nv12, 1279, 720, 12},
                                    {VideoSubtype::Nv12, 1280, -720, 12},
                                    {VideoSubtype::Nv12, 4098, 720, 12},
                                    {VideoSubtype::Nv12, 0, 0, 12}};
    for (const RenderTarget& t : targets) {
        QuadrantFrame frame(1280, 720);
        RenderScratch scratch;
        std::vector<std::uint8_t> buf(1280 * 720 * 3 / 2, 0x99);
        RenderFrame(t, buf.data(), buf.size(), frame, scratch);
        EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](auto b) { return b == 0x99; }));
        // The target is checked before the source is polled, so a bad target does not use up a
        // fresh frame.
        EXPECT_EQ(frame.polls, 0);
    }
    QuadrantFrame frame(1280, 720);
    RenderScratch scratch;
    // One byte less than the 1382400 needed is enough for a refusal, and nothing at all is
    // written. A short RGB buffer is treated differently and gets cleared.
    std::vector<std::uint8_t> shortBuffer(1280 * 720 * 3 / 2 - 1, 0x99);
    RenderFrame(kNv12_720p, shortBuffer.data(), shortBuffer.size(), frame, scratch);
    EXPECT_TRUE(std::all_of(shortBuffer.begin(), shortBuffer.end(), [](auto b) { return b == 0x99; }));
}

// Reads the pixel at (x, y) of the picture, honouring the row order.
Rgb rgbAt(const std::vector<std::uint8_t>& buf, const RenderTarget& t, int x, int y) {
    const int rows = std::abs(t.height);
    const std::size_t rowBytes = BitmapRowBytes(t.bitCount, t.width);
    // A positive height means bottom-up rows: with 720 rows picture row 0 lies in memory row 719.
    // A negative height keeps the picture's order.
    const int memoryRow = t.height > 0 ? rows - 1 - y : y;
    const std::uint8_t* p = &buf[std::size_t(memoryRow) * rowBytes + std::size_t(x) * (t.bitCount / 8)];
    // Memory holds blue, green, red, so the bytes are read in reverse.
    return {p[2], p[1], p[0]};
}

TEST(RenderRgbTest, BothRowOrdersAndDepths) {
    const RenderTarget targets[] = {{VideoSubtype::Rgb24, 1280, 720, 24},
                                    {VideoSubtype::Rgb32, 1280, 720, 32},
                                    {VideoSubtype::Rgb24, 1280, -720, 24},
                                    {VideoSubtype::Rgb32, 1280, -720, 32}};
    // RGB picks single source pixels without blending, so probes may sit right on corners and
    // borders. From 1920 x 1080, column 639 reads trunc(639.5 * 1.5) = 959, the last of the left
    // half, and column 640 reads trunc(640.5 * 1.5) = 960, the first of the right.
    const Probe probes[] = {{0, 0, QuadrantFrame::kTopLeft},      {1279, 0, QuadrantFrame::kTopRight},
                            {0, 719, QuadrantFrame::kBottomLeft}, {1279, 719, QuadrantFrame::kBottomRight},
                            {639, 359, QuadrantFrame::kTopLeft},  {640, 360, QuadrantFrame::kBottomRight}};
    for (const auto& [frameW, frameH] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        for (const RenderTarget& t : targets) {
            SCOPED_TRACE(testing::Message() << frameW << "x" << frameH << " into " << t.bitCount
                                            << " bits, height " << t.height);
            QuadrantFrame frame(frameW, frameH);
            RenderScratch scratch;
            const std::size_t size = 720 * BitmapRowBytes(t.bitCount, 1280);
            std::vector<std::uint8_t> buf(size, 0x99);
            RenderFrame(t, buf.data(), buf.size(), frame, scratch);
            for (const Probe& p : probes) {
                const Rgb got = rgbAt(buf, t, p.x, p.y);
                EXPECT_EQ(got.r, p.colour.r) << p.x << "," << p.y;
                EXPECT_EQ(got.g, p.colour.g) << p.x << "," << p.y;
                EXPECT_EQ(got.b, p.colour.b) << p.x << "," << p.y;
            }
            if (t.bitCount == 32) {
                for (std::size_t i = 3; i < size; i += 4)
                    ASSERT_EQ(buf[i], 255) << "opaque alpha";
            }
        }
    }
}

TEST(RenderRgbTest, MemoryRowsFollowTheRowOrder) {
    // Bottom-up: the buffer's first row is the frame's last row; top-down: its first row.
    QuadrantFrame frame(1280, 720);
    frame.setPixel(5, 719, {1, 2, 3});
    frame.setPixel(5, 0, {4, 5, 6});
    RenderScratch scratch;
    std::vector<std::uint8_t> buf(1280 * 720 * 4);
    RenderFrame({VideoSubtype::Rgb32, 1280, 720, 32}, buf.data(), buf.size(), frame, scratch);
    // Pixel 5 starts at byte 5 * 4 = 20. The colour set in frame row 719 appears there in blue,
    // green, red order, followed by the opaque alpha.
    EXPECT_EQ(std::vector<std::uint8_t>(buf.begin() + 20, buf.begin() + 24),
              (std::vector<std::uint8_t>{3, 2, 1, 255}));
    std::vector<std::uint8_t> rgb24(3840 * 720);
    RenderFrame({VideoSubtype::Rgb24, 1280, -720, 24}, rgb24.data(), rgb24.size(), frame, scratch);
    // At three bytes a pixel, pixel 5 starts at byte 15, and top-down order puts frame row 0
    // first.
    EXPECT_EQ(std::vector<std::uint8_t>(rgb24.begin() + 15, rgb24.begin() + 18),
              (std::vector<std::uint8_t>{6, 5, 4}));
    EXPECT_EQ(rgb24[3840 + 2], QuadrantFrame::kTopLeft.r) << "the second row starts 3840 bytes in";
}

TEST(RenderRgbTest, NearestPixelPicksPixelCentres) {
    // 1920 -> 1280: output column 1 samples source column trunc(1.5 x 1.5) = 2.
    QuadrantFrame frame(1920, 1080);
    frame.setPixel(2, 0, {7, 8, 9});
    // The far corner checks the other end of the mapping: trunc(1279.5 * 1.5) = 1919 and
    // trunc(719.5 * 1.5) = 1079, the last source column and row, with no step beyond them.
    frame.setPixel(1919, 1079, {10, 11, 12});
    RenderScratch scratch;
    std::vector<std::uint8_t> buf(3840 * 720);
    const RenderTarget t{VideoSubtype::Rgb24, 1280, -720, 24};
    RenderFrame(t, buf.data(), buf.size(), frame, scratch);
    EXPECT_EQ(rgbAt(buf, t, 1, 0).r, 7);
    EXPECT_EQ(rgbAt(buf, t, 1279, 719).r, 10);
}

// The two passes reach black by different ways: the first frame has the right size but is not
// fresh, the second is fresh but has the wrong shape. The 24-bit buffer has no alpha byte, so
// there every byte must be 0.
TEST(RenderRgbTest, BlackWithoutAFreshFrameOrWithTooMuchCrop) {
    for (const bool fresh : {false, true}) {
        QuadrantFrame frame(fresh ? 960 : 1280, 720); // fresh but 4:3: a quarter would be cropped
        frame.fresh = fresh;
        RenderScratch scratch;
        std::vector<std::uint8_t> rgb32(1280 * 720 * 4, 0x99), rgb24(3840 * 720, 0x99);
        RenderFrame({VideoSubtype::Rgb32, 1280, 720, 32}, rgb32.data(), rgb32.size(), frame, scratch);
        RenderFrame({VideoSubtype::Rgb24, 1280, -720, 24}, rgb24.data(), rgb24.size(), frame, scratch);
        for (std::size_t i = 0; i < rgb32.size(); ++i)
            ASSERT_EQ(rgb32[i], i % 4 == 3 ? 255 : 0) << i;
        EXPECT_TRUE(std::all_of(rgb24.begin(), rgb24.end(), [](auto b) { return b == 0; }));
    }
}

// The buffer has 1000 of the 3686400 bytes a full picture needs. All of them become 0, the alpha
// positions included, unlike the black of a complete sample, where alpha is 255.
TEST(RenderRgbTest, ShortBufferIsClearedButNeverOverrun) {
    QuadrantFrame frame(1280, 720);
    RenderScratch scratch;
    std::vector<std::uint8_t> buf(1000, 0x99);
    RenderFrame({VideoSubtype::Rgb32, 1280, 720, 32}, buf.data(), buf.size(), frame, scratch);
    EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](auto b) { return b == 0; }));
}

} // namespace
} // namespace zolte::dshow
