#include "pixels/rgba_to_nv12.h"
#include "src/region_frame_supplier.h"
#include "test_picture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <span>
#include <zolte/pixels/bt601.h>
#include <zolte/platform/tick.h>
#include <zolte/tools/frame_region_writer.h>

// The pin's view of the region with the real reader and a writer following the client's protocol.
namespace zolte::dshow {
namespace {

using test::QuadrantPicture;

TEST(RegionFrameSupplierTest, WithoutRegionTheWaitEndsAfterAbout100Ms) {
    RegionFrameSupplier region;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(region.WaitForFrameSize(100));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(100));
    EXPECT_LT(waited, std::chrono::milliseconds(1000));
    EXPECT_FALSE(region.PollFresh());
}

TEST(RegionFrameSupplierTest, BlackFrameTellsTheSizeButIsNotFresh) {
    auto writer = tools::FrameRegionWriter::create();
    ASSERT_TRUE(writer);
    writer->publishBlack(1440, 1080);
    RegionFrameSupplier region;
    const auto size = region.WaitForFrameSize(100);
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, (FrameSize{1440, 1080}));
    EXPECT_FALSE(region.PollFresh());
}

TEST(RegionFrameSupplierTest, RendersFreshFramesAndBlackOnceStale) {
    auto writer = tools::FrameRegionWriter::create();
    ASSERT_TRUE(writer);
    RegionFrameSupplier region;
    RenderScratch scratch;
    const RenderTarget nv12{VideoSubtype::Nv12, 1280, 720, 12};
    std::vector<std::uint8_t> sample(1280 * 720 * 3 / 2);
    struct Case {
        const char* name;
        int width, height;
        std::uint64_t ageMs;
        bool black;
    };
    const Case cases[] = {{"fresh, same size", 1280, 720, 0, false},
                          {"fresh, scaled down", 1920, 1080, 0, false},
                          {"900 ms old", 1280, 720, 900, false},
                          {"1000 ms old", 1280, 720, 1000, true},
                          {"4:3 frame", 960, 720, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = QuadrantPicture(c.width, c.height);
        writer->publish(c.width, c.height, std::as_bytes(std::span(picture)),
                        platform::monotonicMilliseconds() - c.ageMs);
        RenderFrame(nv12, sample.data(), sample.size(), region, scratch);
        // Top-left red, bottom-right white, or black.
        const test::Rgb topLeft = c.black ? test::Rgb{0, 0, 0} : test::kTopLeft;
        const test::Rgb bottomRight = c.black ? test::Rgb{0, 0, 0} : test::kBottomRight;
        EXPECT_EQ(sample[10 * 1280 + 10], bt601::luma(topLeft.r, topLeft.g, topLeft.b));
        EXPECT_EQ(sample[710 * 1280 + 1270], bt601::luma(bottomRight.r, bottomRight.g, bottomRight.b));
    }
}

} // namespace
} // namespace zolte::dshow
