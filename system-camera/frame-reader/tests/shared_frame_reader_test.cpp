/*
 * Drives SharedFrameReader against a region written by FrameRegionWriter in the same process,
 * checking both what Poll returns and the state it leaves behind. Fixture tests start with a
 * writer already created, while the plain tests build their own reader to control when, or
 * whether, a region appears. Frames are stamped from the monotonic clock the POSIX reader also
 * uses, so their ages can be chosen exactly. Solid colours tell frames apart by a single byte, and
 * gradients check a whole copy.
 */
#include <atomic>
#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <vector>
#include <zolte/platform/shared_section.h>
#include <zolte/platform/tick.h>
#include <zolte/shared_frame_reader.h>
#include <zolte/tools/frame_region_writer.h>

namespace zolte {
namespace {

using tools::FrameRegionWriter;

std::uint64_t now() {
    return platform::monotonicMilliseconds();
}

// A picture whose every byte depends on its position, so a shifted or partial copy shows.
std::vector<std::byte> gradient(std::uint32_t width, std::uint32_t height, unsigned seed) {
    // Widening the first factor makes the whole product std::size_t instead of 32-bit.
    std::vector<std::byte> pixels(std::size_t{width} * height * 4);
    // With seed 3 the bytes run 3, 10, 17 and so on; as 7 is odd, the values repeat only after 256
    // bytes.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::byte((i * 7 + seed) & 0xFF);
    return pixels;
}

// The geometry a reader reports before any valid header: 1280 * 4 = 5120 bytes a row, and 5120 *
// 720 = 3686400 in all.
void expectDefaultGeometry(const SharedFrameReader& reader) {
    EXPECT_EQ(reader.width(), 1280u);
    EXPECT_EQ(reader.height(), 720u);
    EXPECT_EQ(reader.stride(), 5120u);
    EXPECT_EQ(reader.payloadSize(), 3686400u);
}

// Each test gets a new fixture object, so the reader has not attached yet when the body starts.
// Members are destroyed in reverse order, which ends the reader before the writer.
class SharedFrameReaderTest : public testing::Test {
protected:
    void SetUp() override {
        m_writer = FrameRegionWriter::create();
        ASSERT_NE(m_writer, nullptr);
    }

    std::unique_ptr<FrameRegionWriter> m_writer;
    SharedFrameReader m_reader;
};

TEST(SharedFrameReaderWithoutClient, EveryPollIsFalseAndNothingChanges) {
    SharedFrameReader reader;
    // A failed open leaves the reader without a region, so each pass repeats the attempt to
    // attach.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(reader.Poll());
    expectDefaultGeometry(reader);
    EXPECT_FALSE(reader.seen());
    EXPECT_EQ(reader.frameTick(), 0u);
    // The front buffer exists from construction and is black.
    EXPECT_EQ(reader.frontBuffer()[0], std::byte{0});
    EXPECT_EQ(reader.frontBuffer()[kSharedFramePixelCapacity - 1], std::byte{0});
}

TEST(SharedFrameReaderWithoutClient, AttachesAtTheFirstPollAfterTheRegionAppears) {
    SharedFrameReader reader;
    EXPECT_FALSE(reader.Poll());
    auto writer = FrameRegionWriter::create();
    ASSERT_NE(writer, nullptr);
    // A portrait frame of 2880 * 1280 = 3686400 bytes has the same payload as the default
    // landscape one, so only width, height and stride can show that the geometry was taken over.
    const auto pixels = gradient(720, 1280, 3);
    writer->publish(720, 1280, pixels, now());
    ASSERT_TRUE(reader.Poll());
    EXPECT_EQ(reader.width(), 720u);
    EXPECT_EQ(reader.height(), 1280u);
    EXPECT_EQ(reader.stride(), 2880u);
    EXPECT_EQ(reader.payloadSize(), 3686400u);
    EXPECT_EQ(std::memcmp(reader.frontBuffer(), pixels.data(), pixels.size()), 0);
}

TEST(SharedFrameReaderWithoutClient, SectionSmallerThanTheRegionIsNotMapped) {
    // The name matches but 4096 bytes are fewer than the size the reader asks for, so the open
    // fails and no header is read.
    auto foreign = platform::SharedSection::createWritable(kSharedFrameRegionName, 4096);
    ASSERT_NE(foreign, nullptr);
    SharedFrameReader reader;
    EXPECT_FALSE(reader.Poll());
    EXPECT_FALSE(reader.seen());
}

TEST_F(SharedFrameReaderTest, FreshFrameIsCopiedWithItsGeometry) {
    const auto pixels = gradient(960, 720, 1);
    // Kept in a variable because frameTick must return this exact value, not a later reading of
    // the clock.
    const auto tick = now();
    m_writer->publish(960, 720, pixels, tick);
    ASSERT_TRUE(m_reader.Poll());
    EXPECT_TRUE(m_reader.seen());
    EXPECT_EQ(m_reader.frameTick(), tick);
    EXPECT_EQ(m_reader.width(), 960u);
    EXPECT_EQ(m_reader.height(), 720u);
    EXPECT_EQ(m_reader.stride(), 3840u);
    EXPECT_EQ(m_reader.payloadSize(), 2764800u);
    EXPECT_EQ(std::memcmp(m_reader.frontBuffer(), pixels.data(), pixels.size()), 0);
}

TEST_F(SharedFrameReaderTest, BlackFrameUpdatesGeometryButIsNotFresh) {
    m_writer->publishSolid(1280, 720, 0x10203040, now());
    ASSERT_TRUE(m_reader.Poll());
    // Tick 0 makes Poll skip the pixel copy, yet the header is valid, so the geometry follows it
    // while the frame tick drops to 0 and the buffers are not swapped.
    m_writer->publishBlack(720, 960);
    EXPECT_FALSE(m_reader.Poll());
    EXPECT_EQ(m_reader.frameTick(), 0u);
    EXPECT_TRUE(m_reader.seen());
    EXPECT_EQ(m_reader.width(), 720u);
    EXPECT_EQ(m_reader.height(), 960u);
    // The front buffer keeps the last fresh frame.
    EXPECT_EQ(m_reader.frontBuffer()[0], std::byte{0x10});
}

TEST_F(SharedFrameReaderTest, FreshnessFollowsTheRegionTick) {
    struct Case {
        const char* name;
        std::int64_t age; // ms before now; negative is in the future
        bool fresh;
    };
    // 1000 ms is the first age that is too old, and time passing before the poll can only add to
    // it. The young case leaves about 500 ms of slack for a slow machine.
    const Case cases[] = {
        {"young", 500, true}, {"1000_ms_old", 1000, false}, {"old", 60'000, false}, {"future", -5000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t base = now() + 10'000; // keeps the tick above 0 on a freshly booted clock
        // The age turns unsigned in this subtraction, where taking away -5000 wraps round to
        // adding 5000 and puts the tick in the future.
        m_writer->publishSolid(1280, 720, 0x01020304, static_cast<std::uint64_t>(base - 10'000 - c.age));
        EXPECT_EQ(m_reader.Poll(), c.fresh);
        // The frame tick is nonzero exactly when the last frame was fresh, because a stable read
        // with any other verdict resets it.
        EXPECT_EQ(m_reader.frameTick() != 0, c.fresh);
    }
}

TEST_F(SharedFrameReaderTest, InvalidHeadersAreIgnored) {
    m_writer->publishSolid(1280, 720, 0xAABBCCDD, now());
    ASSERT_TRUE(m_reader.Poll());
    struct Case {
        const char* name;
        void (*forge)(SharedFrameHeader&);
    };
    // Each case breaks one rule of a valid 640x480 header: a stride of 1920 instead of 2560, for
    // example. The last keeps stride and payload consistent with its width and height, so only its
    // size can get it refused.
    const Case cases[] = {{"magic", [](SharedFrameHeader& h) { h.magic = 0; }},
                          {"version", [](SharedFrameHeader& h) { h.version = 14; }},
                          {"stride", [](SharedFrameHeader& h) { h.stride = h.width * 3; }},
                          {"payload", [](SharedFrameHeader& h) { h.payload = h.payload + 4; }},
                          {"too_large", [](SharedFrameHeader& h) {
                               h.width = 4096;
                               h.height = 2026;
                               h.stride = 4096 * 4;
                               h.payload = 4096 * 2026 * 4;
                           }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A valid, young frame before each forgery leaves the forged field as the only reason for
        // refusal. Its width of 640 would also show if the geometry were taken over.
        m_writer->publishSolid(640, 480, 0x11111111, now());
        // The edit is bracketed like a normal write so that the sequence ends stable; otherwise
        // the reader would give up on the sequence and never judge the header.
        m_writer->beginWrite();
        c.forge(m_writer->header());
        m_writer->endWrite();
        EXPECT_FALSE(m_reader.Poll());
        EXPECT_EQ(m_reader.frameTick(), 0u);
        EXPECT_EQ(m_reader.width(), 1280u) << "geometry only follows valid headers";
        EXPECT_EQ(m_reader.frontBuffer()[0], std::byte{0xAA});
    }
}

TEST_F(SharedFrameReaderTest, WriterStuckMidWriteFallsBackOnThePreviousFrame) {
    SharedFrameReader unseen;
    m_writer->publishSolid(1280, 720, 0x55667788, now());
    ASSERT_TRUE(m_reader.Poll());
    // Left open on purpose: every try of the next polls finds a write in progress, so Poll falls
    // back on the age of the frame it already holds.
    m_writer->beginWrite();
    // If half-written pixels reached the front buffer, its first byte would be 0xEE instead of
    // 0x55.
    std::memset(m_writer->pixels(), 0xEE, 64);
    EXPECT_TRUE(m_reader.Poll()) << "the previous frame is still young";
    EXPECT_EQ(m_reader.frontBuffer()[0], std::byte{0x55});
    EXPECT_FALSE(unseen.Poll()) << "a reader with no previous frame has nothing to show";
    EXPECT_FALSE(unseen.seen());
    m_writer->endWrite();
}

TEST_F(SharedFrameReaderTest, RestartedWriterReusesTheMappedRegion) {
    m_writer->publishSolid(1280, 720, 0x01010101, now());
    ASSERT_TRUE(m_reader.Poll());
    // The old writer must go first, since a plain assignment would create the new one while the
    // old one still existed.
    m_writer.reset();
    m_writer = FrameRegionWriter::create();
    ASSERT_NE(m_writer, nullptr);
    m_writer->publishSolid(1280, 720, 0x02020202, now());
    // The reader opens a region only when it holds none, so this poll reads through the mapping
    // made by the first one and passes only if the new writer fills that same section.
    ASSERT_TRUE(m_reader.Poll());
    EXPECT_EQ(m_reader.frontBuffer()[0], std::byte{0x02});
}

// A writer that starts its next write while the reader polls: every true result is exactly one write,
// never a mixture of two.
TEST_F(SharedFrameReaderTest, FreshFramesAreNeverMixturesOfTwoWrites) {
    constexpr std::uint32_t kWidth = 320, kHeight = 240;
    constexpr std::size_t kBytes = std::size_t{kWidth} * kHeight * 4;
    constexpr int kPolls = 400;
    std::atomic<int> polls{0};
    std::atomic<int> writes{0};
    // polls counts polls begun and pollsDone those ended; when they are equal, no poll is running.
    std::atomic<bool> stop{false};
    std::atomic<int> pollsDone{0};
    std::thread writer([&] {
        for (std::uint32_t n = 1; !stop.load(); ++n) {
            // Must be read before the write is announced. Read afterwards, it could already
            // include the reader's next poll, and then each thread would wait for the other.
            const int before = polls.load();
            // All four bytes are equal, 0x05050505 for write 5, so one differing byte reveals a
            // mixture. Neighbouring writes still differ where the value wraps after 255.
            m_writer->publishSolid(kWidth, kHeight, (n & 0xFF) * 0x01010101u, now());
            writes.fetch_add(1);
            // Waits for the reader to begin another poll, so the next write crosses it.
            while (polls.load() == before && !stop.load())
                std::this_thread::yield();
            // Every other poll runs alone, so fresh frames are seen however slow the copy is (a slow
            // build can otherwise tear all three tries of every crossed poll).
            if (n % 2 == 0)
                while (pollsDone.load() != polls.load() && !stop.load())
                    std::this_thread::yield();
        }
    });
    int fresh = 0;
    for (int poll = 0, seen = 0; poll < kPolls; ++poll) {
        // Each poll starts once a write has ended, just as the writer starts the next one.
        while (writes.load() == seen)
            std::this_thread::yield();
        // Taken before polls is raised, so the write that crosses this poll counts as new for the
        // next pass and the wait above can end.
        seen = writes.load();
        polls.fetch_add(1);
        const bool isFresh = m_reader.Poll();
        pollsDone.fetch_add(1);
        if (!isFresh)
            continue;
        ++fresh;
        const std::byte* front = m_reader.frontBuffer();
        ASSERT_EQ(m_reader.payloadSize(), kBytes);
        const std::byte first = front[0];
        for (std::size_t i = 0; i < kBytes; ++i)
            ASSERT_EQ(front[i], first) << "byte " << i << " of poll " << poll;
    }
    // The writer may be waiting in either inner loop; both check stop, so the join can return.
    stop = true;
    writer.join();
    // Without a single fresh frame the byte comparison would never have run.
    EXPECT_GT(fresh, 0);
}

// Close swaps the buffer pointers for null, so a second call, and the one in the destructor, hold
// no buffer to release twice.
TEST(SharedFrameReaderClose, CloseIsFinalAndSafeToRepeat) {
    SharedFrameReader reader;
    reader.Close();
    EXPECT_EQ(reader.frontBuffer(), nullptr);
    reader.Close();
}

} // namespace
} // namespace zolte
