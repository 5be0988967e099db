#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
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
    std::vector<std::byte> pixels(std::size_t{width} * height * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::byte((i * 7 + seed) & 0xFF);
    return pixels;
}

void expectDefaultGeometry(const SharedFrameReader& reader) {
    EXPECT_EQ(reader.width(), 1280u);
    EXPECT_EQ(reader.height(), 720u);
    EXPECT_EQ(reader.stride(), 5120u);
    EXPECT_EQ(reader.payloadSize(), 3686400u);
}

// An owner's conversion: copies what the region offers (the cheapest conversion there is) and counts the
// offers; `hook` runs in the middle of the pass, where a writer may strike.
struct CopyingOwner {
    std::vector<std::byte> picture;
    RegionFrame offered{};
    int offers = 0;
    bool accept = true;
    std::function<void()> hook;

    bool operator()(const RegionFrame& frame) {
        ++offers;
        offered = frame;
        if (!accept)
            return false;
        picture.assign(frame.pixels, frame.pixels + frame.payloadSize / 2);
        if (hook)
            hook();
        picture.insert(picture.end(), frame.pixels + frame.payloadSize / 2, frame.pixels + frame.payloadSize);
        return true;
    }
};

class SharedFrameReaderTest : public testing::Test {
protected:
    void SetUp() override {
        m_writer = FrameRegionWriter::create();
        ASSERT_NE(m_writer, nullptr);
    }
    PollResult poll() { return m_reader.Poll(m_owner); }

    std::unique_ptr<FrameRegionWriter> m_writer;
    SharedFrameReader m_reader;
    CopyingOwner m_owner;
};

TEST(SharedFrameReaderWithoutClient, EveryPollGivesNothingAndNothingChanges) {
    SharedFrameReader reader;
    CopyingOwner owner;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(reader.Poll(owner), PollResult::None);
    EXPECT_EQ(owner.offers, 0);
    expectDefaultGeometry(reader);
    EXPECT_FALSE(reader.seen());
    EXPECT_EQ(reader.frameTick(), 0u);
}

TEST(SharedFrameReaderWithoutClient, AttachesAtTheFirstPollAfterTheRegionAppears) {
    SharedFrameReader reader;
    CopyingOwner owner;
    EXPECT_EQ(reader.Poll(owner), PollResult::None);
    auto writer = FrameRegionWriter::create();
    ASSERT_NE(writer, nullptr);
    const auto pixels = gradient(720, 1280, 3);
    writer->publish(720, 1280, pixels, now());
    ASSERT_EQ(reader.Poll(owner), PollResult::Taken);
    EXPECT_EQ(reader.width(), 720u);
    EXPECT_EQ(reader.height(), 1280u);
    EXPECT_EQ(reader.stride(), 2880u);
    EXPECT_EQ(reader.payloadSize(), 3686400u);
    EXPECT_EQ(owner.picture, pixels);
}

TEST(SharedFrameReaderWithoutClient, SectionSmallerThanTheRegionIsNotMapped) {
    auto foreign = platform::SharedSection::createWritable(kSharedFrameRegionName, 4096);
    ASSERT_NE(foreign, nullptr);
    SharedFrameReader reader;
    CopyingOwner owner;
    EXPECT_EQ(reader.Poll(owner), PollResult::None);
    EXPECT_FALSE(reader.seen());
}

TEST_F(SharedFrameReaderTest, FreshFrameIsOfferedStraightFromTheRegionWithItsGeometry) {
    const auto pixels = gradient(960, 720, 1);
    const auto tick = now();
    m_writer->publish(960, 720, pixels, tick);
    ASSERT_EQ(poll(), PollResult::Taken);
    EXPECT_TRUE(m_reader.seen());
    EXPECT_EQ(m_reader.frameTick(), tick);
    EXPECT_EQ(m_reader.width(), 960u);
    EXPECT_EQ(m_reader.height(), 720u);
    EXPECT_EQ(m_reader.stride(), 3840u);
    EXPECT_EQ(m_reader.payloadSize(), 2764800u);
    // No copy in between: the offered pixels are the region's own (a byte written there shows through).
    m_writer->pixels()[5] = std::byte{0xA5};
    EXPECT_EQ(m_owner.offered.pixels[5], std::byte{0xA5});
    m_writer->pixels()[5] = pixels[5];
    EXPECT_EQ(m_owner.offered.width, 960u);
    EXPECT_EQ(m_owner.offered.height, 720u);
    EXPECT_EQ(m_owner.offered.stride, 3840u);
    EXPECT_EQ(m_owner.offered.payloadSize, 2764800u);
    EXPECT_EQ(m_owner.offered.tick, tick);
    EXPECT_EQ(m_owner.picture, pixels);
}

TEST_F(SharedFrameReaderTest, BlackFrameUpdatesGeometryButIsNeverOffered) {
    m_writer->publishSolid(1280, 720, 0x10203040, now());
    ASSERT_EQ(poll(), PollResult::Taken);
    m_writer->publishBlack(720, 960);
    EXPECT_EQ(poll(), PollResult::None);
    EXPECT_EQ(m_owner.offers, 1);
    EXPECT_EQ(m_reader.frameTick(), 0u);
    EXPECT_TRUE(m_reader.seen());
    EXPECT_EQ(m_reader.width(), 720u);
    EXPECT_EQ(m_reader.height(), 960u);
}

TEST_F(SharedFrameReaderTest, FreshnessFollowsTheRegionTick) {
    struct Case {
        const char* name;
        std::int64_t age; // ms before now; negative is in the future
        bool fresh;
    };
    // The exact bounds are the contract's rule (platform-frame-rules); here the reader applies it.
    const Case cases[] = {
        {"young", 500, true}, {"1000_ms_old", 1000, false}, {"old", 60'000, false}, {"future", -5000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t base = now() + 100'000; // keeps the tick above 0 on a freshly booted clock
        m_writer->publishSolid(1280, 720, 0x01020304, static_cast<std::uint64_t>(base - 100'000 - c.age));
        EXPECT_EQ(poll(), c.fresh ? PollResult::Taken : PollResult::None);
        EXPECT_EQ(m_reader.frameTick() != 0, c.fresh);
    }
}

TEST_F(SharedFrameReaderTest, InvalidHeadersAreIgnored) {
    m_writer->publishSolid(1280, 720, 0xAABBCCDD, now());
    ASSERT_EQ(poll(), PollResult::Taken);
    struct Case {
        const char* name;
        void (*forge)(SharedFrameHeader&);
    };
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
        m_writer->publishSolid(640, 480, 0x11111111, now());
        m_writer->beginWrite();
        c.forge(m_writer->header());
        m_writer->endWrite();
        m_owner.offers = 0;
        EXPECT_EQ(poll(), PollResult::None);
        EXPECT_EQ(m_owner.offers, 0);
        EXPECT_EQ(m_reader.frameTick(), 0u);
        EXPECT_EQ(m_reader.width(), 1280u) << "geometry only follows valid headers";
    }
}

TEST_F(SharedFrameReaderTest, AFrameTheOwnerDeclinesIsNotTaken) {
    m_writer->publishSolid(720, 1280, 0x01020304, now());
    m_owner.accept = false;
    EXPECT_EQ(poll(), PollResult::None);
    EXPECT_EQ(m_owner.offers, 1);
    EXPECT_EQ(m_reader.frameTick(), 0u);
    EXPECT_TRUE(m_reader.seen());
    EXPECT_EQ(m_reader.width(), 720u);
}

TEST_F(SharedFrameReaderTest, WriterStuckMidWriteKeepsOnlyAFreshFrameTheOwnerTook) {
    SharedFrameReader unseen;
    CopyingOwner unseenOwner;
    m_writer->publishSolid(1280, 720, 0x55667788, now());
    ASSERT_EQ(poll(), PollResult::Taken);
    m_writer->beginWrite();
    std::memset(m_writer->pixels(), 0xEE, 64);
    EXPECT_EQ(poll(), PollResult::Kept) << "the previous frame is still young";
    EXPECT_EQ(m_owner.offers, 1) << "nothing is offered while the writer is inside a write";
    EXPECT_EQ(unseen.Poll(unseenOwner), PollResult::None) << "a reader with no previous frame has nothing";
    EXPECT_FALSE(unseen.seen());
    m_writer->endWrite();
}

// A write that lands while the owner converts: the torn conversion is never taken. The retry copies the
// frame first and converts the copy once it is whole, so writes that go on landing during conversions
// no longer matter; a writer left inside a write gives the owner nothing, not even its previous frame,
// since the owner's output was written over.
TEST_F(SharedFrameReaderTest, ATearDuringTheConversionIsRetriedFromACopyOrGivesNothing) {
    enum class Writer { OneWrite, WritesOn, LeftInsideAWrite };
    struct Case {
        const char* name;
        Writer writer;
        PollResult expected;
        int offers;
    };
    const Case cases[] = {{"one_write", Writer::OneWrite, PollResult::Taken, 2},
                          {"writes_during_every_conversion", Writer::WritesOn, PollResult::Taken, 2},
                          {"left_inside_a_write", Writer::LeftInsideAWrite, PollResult::None, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_writer->publishSolid(1280, 720, 0x01010101, now());
        ASSERT_EQ(poll(), PollResult::Taken);
        const std::uint64_t before = m_reader.frameTick();
        std::uint8_t value = 0x10;
        std::uint64_t firstTearTick = 0;
        // Each write lands half-way through the owner's pass.
        m_owner.hook = [&] {
            if (c.writer == Writer::LeftInsideAWrite) {
                m_writer->beginWrite();
                return;
            }
            if (c.writer == Writer::OneWrite && value > 0x10)
                return;
            ++value;
            m_writer->publishSolid(1280, 720, value * 0x01010101u, now());
            firstTearTick = firstTearTick ? firstTearTick : m_writer->header().tick;
        };
        m_owner.offers = 0;
        EXPECT_EQ(poll(), c.expected);
        m_owner.hook = nullptr;
        EXPECT_EQ(m_owner.offers, c.offers);
        if (c.expected == PollResult::Taken) {
            EXPECT_EQ(m_reader.frameTick(), firstTearTick) << "the frame the first tear left";
            for (const std::byte b : m_owner.picture)
                ASSERT_EQ(b, std::byte{0x11}) << "the whole frame, nothing of any other write";
        } else {
            EXPECT_EQ(m_reader.frameTick(), before) << "the tick stays; the owner knows its output is spoilt";
            m_writer->endWrite();
        }
    }
}

// A write that begins during the conversion and is still going when the check finds the tear: the reader
// waits for it to end and takes the frame it leaves, instead of spending its tries on the busy word.
TEST_F(SharedFrameReaderTest, AWriteStillGoingAfterATearIsWaitedOut) {
    m_writer->publishSolid(1280, 720, 0x01010101, now());
    std::thread slowWrite;
    m_owner.hook = [&] {
        m_owner.hook = nullptr;
        m_writer->beginWrite();
        slowWrite = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20)); // a write that takes its time
            std::memset(m_writer->pixels(), 0x42, 1280 * 720 * 4);
            m_writer->header().tick = now();
            m_writer->endWrite();
        });
    };
    const PollResult result = poll();
    slowWrite.join();
    ASSERT_EQ(result, PollResult::Taken);
    EXPECT_EQ(m_owner.offers, 2);
    for (const std::byte b : m_owner.picture)
        ASSERT_EQ(b, std::byte{0x42}) << "the frame the slow write left";
}

TEST_F(SharedFrameReaderTest, RestartedWriterReusesTheMappedRegion) {
    m_writer->publishSolid(1280, 720, 0x01010101, now());
    ASSERT_EQ(poll(), PollResult::Taken);
    m_writer.reset();
    m_writer = FrameRegionWriter::create();
    ASSERT_NE(m_writer, nullptr);
    m_writer->publishSolid(1280, 720, 0x02020202, now());
    ASSERT_EQ(poll(), PollResult::Taken);
    EXPECT_EQ(m_owner.picture[0], std::byte{0x02});
}

// A writer that starts its next write while the reader polls: every taken frame is exactly one write,
// never a mixture of two.
TEST_F(SharedFrameReaderTest, TakenFramesAreNeverMixturesOfTwoWrites) {
    constexpr std::uint32_t kWidth = 320, kHeight = 240;
    constexpr std::size_t kBytes = std::size_t{kWidth} * kHeight * 4;
    constexpr int kPolls = 400;
    std::atomic<int> polls{0};
    std::atomic<int> writes{0};
    std::atomic<bool> stop{false};
    std::atomic<int> pollsDone{0};
    std::thread writer([&] {
        for (std::uint32_t n = 1; !stop.load(); ++n) {
            const int before = polls.load();
            m_writer->publishSolid(kWidth, kHeight, (n & 0xFF) * 0x01010101u, now());
            writes.fetch_add(1);
            // Waits for the reader to begin another poll, so the next write crosses it.
            while (polls.load() == before && !stop.load())
                std::this_thread::yield();
            // Every other poll runs alone, so frames are taken however slow the conversion is (a slow
            // build can otherwise tear all three tries of every crossed poll).
            if (n % 2 == 0)
                while (pollsDone.load() != polls.load() && !stop.load())
                    std::this_thread::yield();
        }
    });
    int taken = 0;
    for (int poll = 0, seen = 0; poll < kPolls; ++poll) {
        // Each poll starts once a write has ended, just as the writer starts the next one.
        while (writes.load() == seen)
            std::this_thread::yield();
        seen = writes.load();
        polls.fetch_add(1);
        const PollResult result = m_reader.Poll(m_owner);
        pollsDone.fetch_add(1);
        if (result != PollResult::Taken)
            continue;
        ++taken;
        ASSERT_EQ(m_owner.picture.size(), kBytes);
        const std::byte first = m_owner.picture[0];
        for (std::size_t i = 0; i < kBytes; ++i)
            ASSERT_EQ(m_owner.picture[i], first) << "byte " << i << " of poll " << poll;
    }
    stop = true;
    writer.join();
    EXPECT_GT(taken, 0);
}

TEST(SharedFrameReaderClose, CloseIsFinalAndSafeToRepeat) {
    SharedFrameReader reader;
    reader.Close();
    reader.Close();
}

} // namespace
} // namespace zolte
