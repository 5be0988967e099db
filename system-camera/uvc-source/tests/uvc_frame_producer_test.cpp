/*
 * Checks the frame producer from published picture to YUY2 output: the fixture's writer publishes
 * RGBA frames with a tick, the producer converts them, and the tests compare each four-byte group
 * with the expected one. Black is expected whenever the flags are not live or the published frame
 * has another size or a tick from the future. The statistics test drives a clock of its own and
 * gathers the reported lines, and a table covers the accepted formats and intervals.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zolte/frame_convert.h>
#include <zolte/platform/tick.h>
#include <zolte/tools/frame_region_writer.h>
#include <zolte/uvc_frame_producer.h>

namespace zolte {
namespace {

using helper::HelperFlags;

// Reads the two-pixel group at offset in YUY2 byte order: left luma, shared U, right luma, shared
// V. Four bytes must remain from offset on.
Yuy2Pair pairAt(std::span<const std::byte> frame, std::size_t offset) {
    return {std::to_integer<std::uint8_t>(frame[offset]), std::to_integer<std::uint8_t>(frame[offset + 1]),
            std::to_integer<std::uint8_t>(frame[offset + 2]),
            std::to_integer<std::uint8_t>(frame[offset + 3])};
}

// An empty frame passes, so a test that must rule that out checks the size itself. The length has
// to be a multiple of four.
bool allPairsAre(std::span<const std::byte> frame, Yuy2Pair pair) {
    for (std::size_t i = 0; i < frame.size(); i += 4)
        if (pairAt(frame, i) != pair)
            return false;
    return true;
}

class UvcFrameProducerTest : public testing::Test {
protected:
    void SetUp() override {
        m_writer = tools::FrameRegionWriter::create();
        ASSERT_NE(m_writer, nullptr);
    }
    // The line callback holds a pointer to the fixture, so the producer must not outlive it.
    UvcFrameProducer producer(std::uint32_t width = 1280, std::uint32_t height = 720) {
        return UvcFrameProducer(width, height, m_flags,
                                [this](std::string_view line) { m_lines.emplace_back(line); });
    }

    HelperFlags m_flags;
    std::vector<std::string> m_lines;
    std::unique_ptr<tools::FrameRegionWriter> m_writer;
};

TEST_F(UvcFrameProducerTest, BlackUntilLive) {
    // White is published with a current tick first, so the black below comes from the flags and
    // not from a missing picture.
    m_writer->publishSolid(1280, 720, 0xFFFFFFFF, platform::monotonicMilliseconds());
    auto source = producer();
    EXPECT_EQ(source.frameSize(), 1280u * 720u * 2u);
    const auto frame = source.nextFrame();
    ASSERT_EQ(frame.size(), 1280u * 720u * 2u);
    EXPECT_TRUE(allPairsAre(frame, kYuy2Black));
    EXPECT_EQ(source.totalFrames(), 1u);
}

struct ColourCase {
    const char* name;
    std::uint32_t left;  // RGBA of even columns
    std::uint32_t right; // RGBA of odd columns
    Yuy2Pair expected;
};

class UvcColourTable : public UvcFrameProducerTest, public testing::WithParamInterface<ColourCase> {};

TEST_P(UvcColourTable, LiveRegionFramesBecomeYuy2) {
    const auto& c = GetParam();
    std::vector<std::byte> rgba(1280 * 720 * 4);
    for (std::size_t px = 0; px < 1280 * 720; ++px) {
        const std::uint32_t v = px % 2 ? c.right : c.left;
        // The value is split from its top byte down: 0xFF0000FF is stored as FF 00 00 FF, red
        // first and alpha last.
        rgba[px * 4] = std::byte(v >> 24);
        rgba[px * 4 + 1] = std::byte(v >> 16);
        rgba[px * 4 + 2] = std::byte(v >> 8);
        rgba[px * 4 + 3] = std::byte(v);
    }
    m_writer->publish(1280, 720, rgba, platform::monotonicMilliseconds());
    m_flags.setLive(true);
    auto source = producer();
    EXPECT_TRUE(allPairsAre(source.nextFrame(), c.expected));
}

// Each pixel keeps its own luma while U and V are averaged over the two: red has U 90 and V 240,
// blue 240 and 110, so red_blue_pair expects 165 and 175. The red case gives its right pixel alpha
// 0 and still expects plain red, so alpha must not count.
INSTANTIATE_TEST_SUITE_P(Colours, UvcColourTable,
                         testing::Values(ColourCase{"white", 0xFFFFFFFF, 0xFFFFFFFF, {235, 128, 235, 128}},
                                         ColourCase{"black", 0x000000FF, 0x000000FF, {16, 128, 16, 128}},
                                         ColourCase{"red", 0xFF0000FF, 0xFF000000, {82, 90, 82, 240}},
                                         ColourCase{"green", 0x00FF00FF, 0x00FF00FF, {144, 54, 144, 34}},
                                         ColourCase{"blue", 0x0000FFFF, 0x0000FFFF, {41, 240, 41, 110}},
                                         ColourCase{
                                             "red_blue_pair", 0xFF0000FF, 0x0000FFFF, {82, 165, 41, 175}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(UvcFrameProducerTest, OtherSizesAndStaleFramesGiveBlack) {
    m_flags.setLive(true);
    // 720x1280 has as many bytes as 1280x720, so comparing byte counts alone would let the wrong
    // shape through.
    auto portrait = producer(720, 1280);
    m_writer->publishSolid(1280, 720, 0xFFFFFFFF, platform::monotonicMilliseconds());
    EXPECT_TRUE(allPairsAre(portrait.nextFrame(), kYuy2Black));

    auto landscape = producer();
    m_writer->publishSolid(1280, 720, 0xFFFFFFFF, platform::monotonicMilliseconds() + 10'000);
    EXPECT_TRUE(allPairsAre(landscape.nextFrame(), kYuy2Black)) << "a tick from the future";
    m_writer->publishBlack(1280, 720);
    EXPECT_TRUE(allPairsAre(landscape.nextFrame(), kYuy2Black));
}

// A writer caught mid-write for every try: the picture the buffer still holds serves again while it is
// young; a buffer that went black since does not turn back into a picture.
TEST_F(UvcFrameProducerTest, BusyWriterRepeatsOnlyAPictureTheBufferStillHolds) {
    m_flags.setLive(true);
    auto source = producer();
    m_writer->publishSolid(1280, 720, 0xFF0000FF, platform::monotonicMilliseconds());
    ASSERT_TRUE(allPairsAre(source.nextFrame(), Yuy2Pair{82, 90, 82, 240}));
    // Until endWrite the writer stays mid-write, so the producer has only its own buffer to serve.
    m_writer->beginWrite();
    EXPECT_TRUE(allPairsAre(source.nextFrame(), Yuy2Pair{82, 90, 82, 240}));
    // One frame while not live overwrites the red in the buffer with black.
    m_flags.setLive(false);
    EXPECT_TRUE(allPairsAre(source.nextFrame(), kYuy2Black));
    m_flags.setLive(true);
    EXPECT_TRUE(allPairsAre(source.nextFrame(), kYuy2Black)) << "the red frame is no longer in the buffer";
    m_writer->endWrite();
}

TEST(UvcStatistics, LineFormat) {
    EXPECT_EQ(formatStatisticsLine(5012, 150, 3),
              R"({"sampleMs":5012,"sourceFrames":150,"blackFrames":3,"mode":"ai-only"})");
    EXPECT_EQ(formatStatisticsLine(18446744073709551615u, 0, 0),
              R"({"sampleMs":18446744073709551615,"sourceFrames":0,"blackFrames":0,"mode":"ai-only"})");
}

TEST(UvcStatistics, AboutEveryFiveSecondsWithCountersRestarted) {
    HelperFlags flags; // not live: every frame black
    std::vector<std::string> lines;
    std::uint64_t now = 1'000'000;
    UvcFrameProducer source(
        64, 64, flags, [&](std::string_view line) { lines.emplace_back(line); }, [&] { return now; });
    // Frames fall at 0, 499 and so on up to 4491 ms; the clock is then set by hand to either side
    // of the 5000 ms limit.
    for (int i = 0; i < 10; ++i, now += 499)
        (void)source.nextFrame(); // up to 4491 ms
    EXPECT_TRUE(lines.empty());
    now = 1'004'999;
    (void)source.nextFrame();
    EXPECT_TRUE(lines.empty()) << "4999 ms is not yet 5 s";
    now = 1'005'000;
    (void)source.nextFrame();
    ASSERT_EQ(lines.size(), 1u);
    // Ten frames from the loop, one at 4999 ms and one at 5000 ms make 12, all black.
    EXPECT_EQ(lines[0], formatStatisticsLine(5000, 12, 12));

    // Streaming that resumes late reports the whole gap at its first frame.
    now += 60'000;
    (void)source.nextFrame();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], formatStatisticsLine(60'000, 1, 1));
    // The total is not restarted with the line's counters: 12 + 1 = 13.
    EXPECT_EQ(source.totalFrames(), 13u);
}

TEST(UvcFormat, AcceptsOnlyItsFormatSizeAndIntervals) {
    struct Case {
        std::uint32_t fourcc, width, height, interval;
        bool accepted;
    };
    // Intervals count units of 100 ns, so 333'333 is about 30 fps and 3'333'330 about 3 fps. Both
    // ends are accepted, and one unit beyond either is refused.
    const Case cases[] = {
        {kYuy2FourCc, 1280, 720, 333'333, true},   {kYuy2FourCc, 1280, 720, 666'666, true},
        {kYuy2FourCc, 1280, 720, 3'333'330, true}, {kYuy2FourCc, 1280, 720, 3'333'331, false},
        {kYuy2FourCc, 1280, 720, 333'332, false},  {0x3231564E /* NV12 */, 1280, 720, 333'333, false},
        {kYuy2FourCc, 720, 1280, 333'333, false},  {kYuy2FourCc, 1280, 721, 333'333, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isAcceptedUvcFormat(c.fourcc, c.width, c.height, c.interval, 1280, 720), c.accepted)
            << c.fourcc << " " << c.width << "x" << c.height << " " << c.interval;
}

} // namespace
} // namespace zolte
