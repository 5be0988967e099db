#include "pixels/rgba_to_nv12.h"
#include "src/region_frame_supplier.h"
#include "test_picture.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <span>
#include <thread>
#include <zolte/pixels/bt601.h>
#include <zolte/platform/tick.h>
#include <zolte/tools/frame_region_writer.h>

// The pin's view of the region with the real reader and a writer following the client's protocol.
namespace zolte::dshow {
namespace {

using test::QuadrantPicture;

// Counts what the region offers and takes nothing.
struct Onlooker final : FrameConsumer {
    bool Consume(const FramePicture&) override {
        ++offers;
        return false;
    }
    int offers = 0;
};

// The wait keeps to its time: never shorter, and it ends (how much later is the machine's business: a
// wait that never ended would be caught far sooner than the bound).
TEST(RegionFrameSupplierTest, WithoutRegionTheWaitEndsAfterItsTime) {
    RegionFrameSupplier region;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(region.WaitForFrameSize(100));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(100));
    EXPECT_LT(waited, std::chrono::seconds(60));
    Onlooker onlooker;
    EXPECT_FALSE(region.PollFresh(onlooker));
    EXPECT_EQ(onlooker.offers, 0);
}

TEST(RegionFrameSupplierTest, BlackFrameTellsTheSizeButIsNotFresh) {
    auto writer = tools::FrameRegionWriter::create();
    ASSERT_TRUE(writer);
    writer->publishBlack(1440, 1080);
    RegionFrameSupplier region;
    const auto size = region.WaitForFrameSize(100);
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, (FrameSize{1440, 1080}));
    Onlooker onlooker;
    EXPECT_FALSE(region.PollFresh(onlooker));
    EXPECT_EQ(onlooker.offers, 0);
}

// The pin's rendering of an NV12 1280 x 720 sample from the region, as its streaming thread makes it.
class PinSampleTest : public testing::Test {
protected:
    void SetUp() override {
        writer = tools::FrameRegionWriter::create();
        ASSERT_TRUE(writer);
    }
    void render(FrameSupplier& supplier) {
        RenderFrame(nv12, sample.data(), sample.size(), supplier, scratch);
    }
    void render() { render(region); }

    std::unique_ptr<tools::FrameRegionWriter> writer;
    RegionFrameSupplier region;
    RenderScratch scratch;
    const RenderTarget nv12{VideoSubtype::Nv12, 1280, 720, 12};
    std::vector<std::uint8_t> sample = std::vector<std::uint8_t>(1280 * 720 * 3 / 2);
};

TEST_F(PinSampleTest, RendersFreshFramesAndBlackOnceStale) {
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
        render();
        // Top-left red, bottom-right white, or black.
        const test::Rgb topLeft = c.black ? test::Rgb{0, 0, 0} : test::kTopLeft;
        const test::Rgb bottomRight = c.black ? test::Rgb{0, 0, 0} : test::kBottomRight;
        EXPECT_EQ(sample[10 * 1280 + 10], bt601::luma(topLeft.r, topLeft.g, topLeft.b));
        EXPECT_EQ(sample[710 * 1280 + 1270], bt601::luma(bottomRight.r, bottomRight.g, bottomRight.b));
    }
}

// The real reader with a writer that lands while the pin converts: the retry copies the frame and the
// sample shows it whole; a writer left inside a write leaves a black sample.
class TearingRegion final : public FrameSupplier {
public:
    TearingRegion(RegionFrameSupplier& region, tools::FrameRegionWriter& writer, bool leaveWriteOpen)
        : m_region(region)
        , m_writer(writer)
        , m_leaveWriteOpen(leaveWriteOpen) {}
    bool PollFresh(FrameConsumer& consumer) override {
        Tearing tearing{consumer, *this};
        return m_region.PollFresh(tearing);
    }

private:
    struct Tearing final : FrameConsumer {
        Tearing(FrameConsumer& consumer, TearingRegion& region)
            : inner(consumer)
            , owner(region) {}
        bool Consume(const FramePicture& frame) override {
            const bool taken = inner.Consume(frame);
            // After the pass and before the reader's check: a whole white write, or one left open.
            if (owner.m_leaveWriteOpen)
                owner.m_writer.beginWrite();
            else
                owner.m_writer.publishSolid(1280, 720, 0xFFFFFFFF, platform::monotonicMilliseconds());
            return taken;
        }
        FrameConsumer& inner;
        TearingRegion& owner;
    };

    RegionFrameSupplier& m_region;
    tools::FrameRegionWriter& m_writer;
    bool m_leaveWriteOpen;
};

TEST_F(PinSampleTest, AWriteDuringTheConversionIsRetriedOrGivesBlack) {
    for (const auto& [leaveWriteOpen, luma] : {std::pair{false, 235}, std::pair{true, 16}}) {
        SCOPED_TRACE(leaveWriteOpen ? "write left open" : "one whole write");
        writer->publishSolid(1280, 720, 0xFF0000FF, platform::monotonicMilliseconds());
        TearingRegion tearing(region, *writer, leaveWriteOpen);
        render(tearing);
        EXPECT_TRUE(
            std::all_of(sample.begin(), sample.begin() + 1280 * 720, [&](auto b) { return b == luma; }))
            << "first luma " << int(sample[0]);
        if (leaveWriteOpen)
            writer->endWrite();
    }
}

// A writer inside a write at every try of a poll: the pin waits the write out and shows the frame it
// leaves; one that never finishes leaves the sample black (a sample keeps nothing of the last one).
TEST_F(PinSampleTest, AWriteInProgressIsWaitedOutOrGivesBlack) {
    writer->publishSolid(1280, 720, 0xFF0000FF, platform::monotonicMilliseconds());
    render();
    ASSERT_EQ(sample[0], 82) << "red";

    writer->beginWrite();
    std::thread finish([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2)); // a write that takes a moment
        std::memset(writer->pixels(), 0xFF, 1280 * 720 * 4);
        writer->header().tick = platform::monotonicMilliseconds();
        writer->endWrite();
    });
    render();
    finish.join();
    EXPECT_EQ(sample[0], 235) << "the white frame the write left";

    writer->beginWrite(); // and never ends
    render();
    EXPECT_EQ(sample[0], 16) << "black";
    writer->endWrite();
}

} // namespace
} // namespace zolte::dshow
