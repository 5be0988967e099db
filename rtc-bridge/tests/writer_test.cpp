// The output writer against the real shared frame region: byte-exact hand-off, the crop limit,
// rotation, the stale rule, the single-producer rule and a reader in another process that never
// accepts a torn frame.
#include "checked_frame.h"
#include "peer_process.h"
#include "region_reader.h"
#include "virtual_output_writer.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <numeric>
#include <zolte/platform/tick.h>

namespace zolte::testing {
namespace {

// A frame whose rows are `stride` bytes apart; pixel (x, y) = (x, y, x ^ y, 255) in its low bytes.
struct TestFrame {
    // The stride counts bytes, not pixels: 1280 pixels with a padding of 64 give 5184. It has to
    // stay declared before bytes, because members are initialized in this order and the size of
    // bytes is computed from it.
    int width, height, stride;
    // The padding at the end of a row stays zero, as the constructor fills pixels only. A copy
    // that ignored the stride would therefore shift the rows visibly.
    std::vector<std::uint8_t> bytes;
    TestFrame(int w, int h, int padding = 0)
        : width(w)
        , height(h)
        , stride(w * 4 + padding)
        , bytes(static_cast<std::size_t>(stride) * h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p =
                    &bytes[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4];
                // The casts keep the low eight bits, so the pattern repeats after 256 pixels: x =
                // 300 is stored as 44. The third byte mixes both coordinates, so swapped axes or a
                // wrong row do not go unnoticed.
                p[0] = static_cast<std::uint8_t>(x);
                p[1] = static_cast<std::uint8_t>(y);
                p[2] = static_cast<std::uint8_t>(x ^ y);
                // Deliberately not 255: a path that keeps the alpha leaves 200 behind, and one
                // that makes frames opaque leaves 255, so the tests can tell them apart.
                p[3] = 200;
            }
    }
    // Points into the frame's own bytes. From pixel(0, y) a full row of width * 4 bytes can be
    // read in one go, but not the next row when there is padding.
    const std::uint8_t* pixel(int x, int y) const {
        return &bytes[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4];
    }
};

// The writer runs on a clock that stands still while the test does not move it on, so the stale rule
// (a frame older than a second is dropped, and black follows) acts when the test says, never because the
// machine was slow to scale or to look. Tests with a reader in another process, which judges freshness
// by the system's clock, let it follow that clock.
class WriterTest : public ::testing::Test {
protected:
    // Also runs after a failed ASSERT. Stopping frees the region for the next test, since a second
    // producer is refused; tests that stopped the writer themselves stop it a second time here.
    void TearDown() override { m_writer.StopThread(); }
    // Needed before a reader process judges freshness: with a clock that stands still the ticks
    // would grow old in the eyes of that process, however many frames were submitted.
    void followTheSystemClock() { m_followsTime = true; }
    // The reader is opened after the writer has started and so has set up the region. A failed
    // ASSERT leaves only this helper, not the test that called it. May be called again after
    // StopThread.
    void start(int w, int h) {
        ASSERT_TRUE(m_writer.Start(w, h));
        ASSERT_TRUE(m_reader.open());
    }
    // Returns whether the writer took the frame. A false from Submit has two meanings, a missed
    // lock or a refusal, and the lockRejects counter tells which one it was.
    bool submit(const TestFrame& f, int rotation = 0) {
        // The writer only tries its lock; a rare miss is retried here.
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const auto before = m_writer.Statistics().lockRejects;
            // The generation is read anew at each attempt, because publishing black can move it on
            // between two of them.
            if (m_writer.Submit(f.bytes.data(), f.width, f.height, f.stride, rotation, m_writer.generation()))
                return true;
            // The counter did not move, so the writer had the lock and refused the frame itself,
            // for its crop for instance. Trying again would give the same answer.
            if (m_writer.Statistics().lockRejects == before)
                return false;
        }
        return false;
    }
    // Atomic because the test moves it while the writer reads it through its clock. It starts at
    // the system's time and not at 0, since a tick of 0 marks a black frame in the region.
    std::atomic<std::uint64_t> m_now{platform::monotonicMilliseconds()};
    std::atomic<bool> m_followsTime{false};
    // The clock reads the two members above through this, so they must be declared before the
    // writer: they are then constructed earlier and destroyed later than it.
    VirtualOutputWriter m_writer{
        [this] { return m_followsTime ? platform::monotonicMilliseconds() : m_now.load(); }};
    RegionReader m_reader;
};

TEST_F(WriterTest, PublishesAnUnscaledFrameByteForByte) {
    start(1280, 720);
    // Start publishes black of the output size without being given a frame.
    const auto black = m_reader.waitFor(isBlack);
    ASSERT_TRUE(black);
    EXPECT_EQ(black->header.width, 1280u);
    // Black in the region is zero in all four bytes, alpha included. The canvas copy differs:
    // there black has an alpha of 255.
    EXPECT_TRUE(
        std::all_of(black->pixels.begin(), black->pixels.end(), [](std::uint8_t b) { return b == 0; }));

    // The rows are 5184 bytes apart here but 5120 in the region, so the writer has to drop the
    // padding of each row.
    const TestFrame frame(1280, 720, 64);
    ASSERT_TRUE(submit(frame));
    const auto live = m_reader.waitFor(isLive);
    ASSERT_TRUE(live);
    // Compared byte by byte and not as a number, which fixes the order in memory that readers in
    // other processes see.
    const std::uint8_t magic[4] = {0x3C, 0x43, 0x4C, 0x5A};
    EXPECT_EQ(std::memcmp(m_reader.bytes(), magic, 4), 0) << "the magic in memory";
    const auto& h = live->header;
    EXPECT_EQ(h.version, 13u);
    // An odd sequence marks a write in progress, so a frame a reader accepted must carry an even
    // one.
    EXPECT_EQ(h.sequence % 2, 0u);
    EXPECT_EQ(h.width, 1280u);
    EXPECT_EQ(h.height, 720u);
    EXPECT_EQ(h.stride, 5120u);
    EXPECT_EQ(h.payload, 3'686'400u);
    EXPECT_EQ(h.reserved, 0u);
    EXPECT_EQ(h.tick, m_now.load()) << "the time the frame was handed over";
    // Goes row by row because the strides differ. The alpha of 200 must survive as well, as an
    // unscaled frame is passed on as delivered.
    for (int y = 0; y < 720; ++y)
        ASSERT_EQ(std::memcmp(&live->pixels[static_cast<std::size_t>(y) * 5120], frame.pixel(0, y), 5120), 0)
            << y;
    const auto stats = m_writer.Statistics();
    // The black frame published at the start is not counted, otherwise this would be 2.
    EXPECT_EQ(stats.writtenFrames, 1u);
    EXPECT_EQ(stats.nativeScales + stats.fallbackScales, 0u) << "a plain copy is no scaling";
    EXPECT_TRUE(stats.fresh);
    EXPECT_EQ(stats.cropPercent, 0.0);
}

TEST_F(WriterTest, AppliesTheCropLimit) {
    struct Case {
        const char* name;
        int outW, outH, frameW, frameH;
        bool taken;
        double cropPercent;
    };
    // The frame is scaled to fill the output and the overhang is cut. 1920x1080 becomes 1280x720
    // for an output of 960x720 and loses 320 of 1280 columns, 25 %. 768 rows lose 48, which is
    // 6.25 %, and 752 lose 32, which is 4.26 %. The last two rows of calculation enclose the
    // limit.
    const Case cases[] = {
        {"1920x1080 into 960x720 needs 25 %", 960, 720, 1920, 1080, false, 25.0},
        {"1280x768 into 1280x720 needs 6.25 %", 1280, 720, 1280, 768, false, 6.25},
        {"1280x752 into 1280x720 needs 4.26 %", 1280, 720, 1280, 752, true, 4.2553191},
        {"1920x1080 into 1280x720 is exact", 1280, 720, 1920, 1080, true, 0.0},
    };
    for (const auto& c : cases) {
        start(c.outW, c.outH);
        const auto generation = m_writer.generation();
        EXPECT_EQ(submit(TestFrame(c.frameW, c.frameH)), c.taken) << c.name;
        const auto stats = m_writer.Statistics();
        // The percentage is reported for refused frames too. The tolerance absorbs the rounding of
        // the table's figures.
        EXPECT_NEAR(stats.cropPercent, c.cropPercent, 0.0001) << c.name;
        EXPECT_EQ(stats.geometryWarning, !c.taken) << c.name;
        if (c.taken) {
            EXPECT_TRUE(m_reader.waitFor(isLive)) << c.name;
        } else {
            EXPECT_GT(m_writer.generation(), generation) << c.name << ": black was published";
            // This frame has exactly the output's size and is submitted with the current
            // generation, so neither can be the reason for the refusal; it is the earlier misfit
            // that still holds.
            EXPECT_FALSE(submit(TestFrame(c.outW, c.outH)))
                << c.name << ": refused until the next black frame";
            m_writer.PublishBlack();
            EXPECT_TRUE(submit(TestFrame(c.outW, c.outH))) << c.name;
        }
        // Frees the region, as the next row starts the writer again with another size.
        m_writer.StopThread();
    }
}

TEST_F(WriterTest, TurnsAPortraitFrameClockwise) {
    start(1280, 720);
    // Turned by 90 degrees, 720x1280 fills the output exactly, so the samples can be compared
    // without any tolerance for scaling.
    const TestFrame frame(720, 1280);
    ASSERT_TRUE(submit(frame, 90));
    const auto live = m_reader.waitFor(isLive);
    ASSERT_TRUE(live);
    EXPECT_EQ(m_writer.Statistics().cropPercent, 0.0) << "scale 1, no crop";
    // Clockwise: frame pixel (x, y) lands at (h - 1 - y, x); scale 1 keeps samples exact.
    for (const auto& [x, y] : {std::pair{0, 0}, {719, 0}, {0, 1279}, {100, 200}, {719, 1279}}) {
        // The frame's x is the output row and 1279 - y the column. Pixel (100, 200) is found in
        // row 100, column 1079, which is pixel 129,079 of the output.
        const std::uint8_t* out = &live->pixels[(static_cast<std::size_t>(x) * 1280 + (1279 - y)) * 4];
        const std::uint8_t* in = frame.pixel(x, y);
        EXPECT_EQ(out[0], in[0]) << x << "," << y;
        EXPECT_EQ(out[1], in[1]) << x << "," << y;
        EXPECT_EQ(out[2], in[2]) << x << "," << y;
        EXPECT_EQ(out[3], 255) << "scaled frames are opaque";
    }
}

TEST_F(WriterTest, NewestPendingFrameWins) {
    start(640, 360);
    std::uint64_t taken = 0;
    TestFrame last(640, 360);
    for (std::uint32_t i = 0; i < 50; ++i) {
        // Reuses one buffer with new content each round, so the writer must have taken its own
        // copy by the time Submit returns.
        fillCheckedFrame(last.bytes.data(), last.bytes.size(), i);
        taken += submit(last) ? 1 : 0;
    }
    ASSERT_EQ(taken, 50u);
    // Each frame taken ends as written, overwritten while waiting, or discarded as stale. Once the
    // three add up to 50 nothing is pending, and the region holds the final picture.
    ASSERT_TRUE(waitUntil([&] {
        const auto s = m_writer.Statistics();
        return s.writtenFrames + s.queueOverwrites + s.staleDiscards == taken;
    }));
    const auto live = m_reader.waitFor(isLive);
    ASSERT_TRUE(live);
    EXPECT_EQ(live->pixels, last.bytes) << "the last frame handed over is the one shown";
}

// A frame is kept for one second, that second included (readers judge the tick themselves), and then
// black follows.
TEST_F(WriterTest, ABlackFrameFollowsOneSecondWithoutFrames) {
    start(1280, 720);
    const TestFrame frame(1280, 720);
    ASSERT_TRUE(submit(frame));
    // The frame must be in the region before the clock moves; one still waiting could be dropped
    // as stale instead.
    ASSERT_TRUE(m_reader.waitFor(isLive));
    // Exactly 1000 ms is the last age at which the frame is kept; the one millisecond added
    // further down crosses the limit.
    m_now += 1000;
    const int n = 1280 * 720 * 4;
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(n));
    int width = 0, height = 0;
    ASSERT_EQ(m_writer.CopyCanvas(canvas.data(), n, &width, &height), n);
    EXPECT_EQ(canvas, frame.bytes) << "a frame one second old is still the picture";
    m_now += 1;
    // No call prompts the writer here: it has to notice the age of the frame and publish black by
    // itself.
    const auto black = m_reader.waitFor(isBlack);
    ASSERT_TRUE(black);
    EXPECT_TRUE(
        std::all_of(black->pixels.begin(), black->pixels.end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_FALSE(m_writer.Statistics().fresh);
}

TEST_F(WriterTest, OnlyOneProcessProducesTheRegion) {
    start(1280, 720);
    // Exit code 3 is what the peer returns when its own Start fails.
    EXPECT_EQ(PeerProcess({"take-writer"}).wait(), 3) << "the second writer gets no region";
    VirtualOutputWriter second;
    EXPECT_FALSE(second.Start(1280, 720)) << "not in this process either";
    m_writer.StopThread();
    EXPECT_EQ(PeerProcess({"take-writer"}).wait(), 0) << "free again once the first writer stopped";
}

TEST_F(WriterTest, AReaderInAnotherProcessSeesFreshFrames) {
    followTheSystemClock();
    start(1280, 720);
    PeerProcess reader({"read-live", "1280", "720", "10000"});
    TestFrame frame(1280, 720);
    // Submits without a pause so that a fresh frame is there whenever the process gets to look.
    // Single refusals do not matter. The loop ends in any case, as the reader gives up after 10
    // seconds.
    while (!reader.finished())
        (void)submit(frame);
    EXPECT_EQ(reader.wait(), 0);
    m_writer.StopThread();
    // Started after the stop, so it can only see what the writer left behind: a frame of the same
    // size with tick 0.
    EXPECT_EQ(PeerProcess({"read-black", "1280", "720", "10000"}).wait(), 0)
        << "the writer's last word is black";
}

TEST_F(WriterTest, AFastReaderNeverAcceptsATornFrame) {
    followTheSystemClock();
    start(320, 180);
    // Asks for at least 10,000 reads within 60 seconds. The peer also goes on until it has seen 50
    // frames with a changed sequence.
    PeerProcess reader({"torture-read", "10000", "60000"});
    ASSERT_TRUE(reader.started());
    TestFrame frame(320, 180);
    std::uint32_t serial = 0;
    while (!reader.finished()) {
        // The serial gives each frame content of its own in a form the peer can verify, so a mix
        // of two frames is recognized.
        fillCheckedFrame(frame.bytes.data(), frame.bytes.size(), ++serial);
        (void)submit(frame);
    }
    EXPECT_EQ(reader.wait(), 0) << "after " << serial << " frames";
    // Follows from the peer's 50 distinct frames: it could not have ended with 0 if fewer had been
    // written.
    EXPECT_GE(m_writer.Statistics().writtenFrames, 50u);
}

TEST_F(WriterTest, CopiesTheCanvas) {
    start(1280, 720);
    const int n = 1280 * 720 * 4;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(n));
    int width = 0, height = 0;
    // One byte short copies nothing, yet the size is still reported, so the caller learns how much
    // room is needed.
    EXPECT_EQ(m_writer.CopyCanvas(buffer.data(), n - 1, &width, &height), 0) << "too small";
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    ASSERT_EQ(m_writer.CopyCanvas(buffer.data(), n, &width, &height), n);
    for (std::size_t i = 0; i < buffer.size(); i += 4)
        ASSERT_TRUE(buffer[i] == 0 && buffer[i + 1] == 0 && buffer[i + 2] == 0 && buffer[i + 3] == 255)
            << "opaque black";
    const TestFrame frame(1280, 720);
    ASSERT_TRUE(submit(frame));
    ASSERT_TRUE(m_reader.waitFor(isLive));
    ASSERT_EQ(m_writer.CopyCanvas(buffer.data(), n, &width, &height), n);
    EXPECT_EQ(buffer, frame.bytes);
    m_writer.StopThread();
    EXPECT_EQ(m_writer.CopyCanvas(buffer.data(), n, &width, &height), 0) << "a stopped writer copies nothing";
}

TEST_F(WriterTest, ScaledFramesAreOpaqueInTheRegionAndOnTheCanvas) {
    start(1280, 720);
    const TestFrame frame(1920, 1080); // alpha 200
    ASSERT_TRUE(submit(frame));
    const auto live = m_reader.waitFor(isLive);
    ASSERT_TRUE(live);
    const int n = 1280 * 720 * 4;
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(n));
    int width = 0, height = 0;
    ASSERT_EQ(m_writer.CopyCanvas(canvas.data(), n, &width, &height), n);
    // The source has an alpha of 200, so equality shows that the canvas is taken from the scaled
    // result and not from the submitted frame.
    EXPECT_EQ(canvas, live->pixels) << "the canvas is the published frame";
    for (std::size_t i = 3; i < canvas.size(); i += 4)
        ASSERT_EQ(canvas[i], 255) << "pixel " << i / 4;
}

// The region write on its own: one pass over the pixels (alpha made opaque inside it when asked), and a
// black frame that zeroes no more than the payload its header announces.
// The hand-off buffers follow the frames that arrive: nothing before the first, room for the largest
// so far after that, and a frame larger than every earlier one still passes whole.
TEST_F(WriterTest, HandOffBuffersFollowTheFrames) {
    start(1280, 720);
    EXPECT_EQ(m_writer.HandOffBytes(), 0u) << "nothing is held before a frame arrives";
    const TestFrame small(640, 360);
    const TestFrame large(1920, 1080);
    const TestFrame exact(1280, 720, 64);
    std::uint64_t written = 0;
    // The order matters: the buffers have to grow from the first frame to the second, and the
    // third is smaller than the room they then have.
    for (const TestFrame* frame : {&small, &large, &exact}) {
        ASSERT_TRUE(submit(*frame)) << frame->width;
        // Waits for each frame to be written before the next, otherwise one could be overwritten
        // while pending and the count would never be reached.
        ASSERT_TRUE(waitUntil([&] { return m_writer.Statistics().writtenFrames == written + 1; }))
            << frame->width;
        ++written;
        if (frame == &small) {
            // Allows two buffers of 640 * 360 * 4 bytes, 1,843,200 together.
            EXPECT_LE(m_writer.HandOffBytes(), 2u * 640 * 360 * 4) << "sized to the small frame";
        }
    }
    EXPECT_LE(m_writer.HandOffBytes(), 2u * 1920 * 1080 * 4) << "sized to the largest frame so far";
    // The two earlier frames were scaled and are opaque, while this one keeps its alpha of 200, so
    // its first row is enough to tell it from them.
    const auto live = m_reader.waitFor([&](const RegionReader::Frame& f) {
        return isLive(f) && std::memcmp(f.pixels.data(), exact.pixel(0, 0), 1280 * 4) == 0;
    });
    ASSERT_TRUE(live) << "the last frame after a larger one is published byte for byte";
    for (int y = 0; y < 720; ++y)
        ASSERT_EQ(std::memcmp(&live->pixels[static_cast<std::size_t>(y) * 5120], exact.pixel(0, y), 5120), 0)
            << y;
}

TEST(WriteSharedFrame, CopiesOnceAndBlackensOnlyThePayload) {
    constexpr std::uint32_t kWidth = 64, kHeight = 32, kPayload = kWidth * kHeight * 4;
    // The 64 bytes after the payload are a guard: they keep 0xEE unless a write runs past its end.
    std::vector<std::uint8_t> region(kSharedFrameHeaderSize + kPayload + 64, 0xEE);
    // Starts at an even value, as between writes. Each write adds 2, so the three below lead to 8,
    // 10 and 12.
    reinterpret_cast<SharedFrameHeader*>(region.data())->sequence = 6;
    std::vector<std::uint8_t> pixels(kPayload);
    std::iota(pixels.begin(), pixels.end(), std::uint8_t{0});
    // Copies the header at each call, so each check sees the state after the latest write.
    const auto header = [&] { return *reinterpret_cast<const SharedFrameHeader*>(region.data()); };
    const std::uint8_t* written = region.data() + kSharedFrameHeaderSize;

    WriteSharedFrame(region.data(), kWidth, kHeight, pixels.data(), 77, FrameAlpha::AsDelivered);
    EXPECT_EQ(std::memcmp(written, pixels.data(), kPayload), 0);
    EXPECT_EQ(header().sequence, 8u);
    EXPECT_EQ(header().tick, 77u);

    WriteSharedFrame(region.data(), kWidth, kHeight, pixels.data(), 78, FrameAlpha::Opaque);
    for (std::size_t i = 0; i < kPayload; ++i)
        ASSERT_EQ(written[i], i % 4 == 3 ? 255 : pixels[i]) << i;

    // Null pixels mean black. The tick of 79 is not stored; the header gets 0, by which readers
    // recognize a black frame.
    WriteSharedFrame(region.data(), kWidth, kHeight, nullptr, 79);
    EXPECT_TRUE(std::all_of(written, written + kPayload, [](std::uint8_t b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(region.begin() + kSharedFrameHeaderSize + kPayload, region.end(),
                            [](std::uint8_t b) { return b == 0xEE; }))
        << "nothing past the payload";
    EXPECT_EQ(header().tick, 0u);
    EXPECT_EQ(header().sequence, 12u);
    EXPECT_EQ(header().payload, kPayload);
}

} // namespace
} // namespace zolte::testing
