/*
 * Checks the frame file's rules without touching a disk: a byte vector plays the mapped file. The
 * path, descriptor, key and header rules run as tables over plain functions. FrameFileImageTest
 * then lets the writer's image work on the vector and reads the header back out of the same bytes.
 * FrameFileSnapshotTest adds a reader over that vector and passes the clock in, so that a frame's
 * age is exact to the millisecond. The last test runs writer and reader on two threads.
 */
#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <vector>
#include <zolte/frame_file.h>
#include <zolte/frame_file_snapshot.h>

namespace zolte {
namespace {

constexpr FrameKey kKey{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
// Far above 1000, so that the unsigned subtractions below cannot wrap round.
constexpr std::uint64_t kNow = 9'000'000;

TEST(FrameFilePath, ComposedFromLocalAppDataAndKeyword) {
    const std::wstring base = L"C:\\Users\\Ann\\AppData\\Local";
    struct Case {
        int orientation;
        const wchar_t* file;
    };
    // -1 and 4 lie just outside the range 0 to 3 on either side, and both fall back to the
    // landscape name.
    const Case cases[] = {{0, L"landscape.frame"},  {1, L"portrait.frame"},   {2, L"landscape43.frame"},
                          {3, L"portrait34.frame"}, {-1, L"landscape.frame"}, {4, L"landscape.frame"}};
    for (const auto& c : cases)
        EXPECT_EQ(composeFrameFilePath(base, c.orientation), base + L"\\ZolteSystemCamera\\" + c.file)
            << c.orientation;
    EXPECT_EQ(composeFrameFileFolder(base), base + L"\\ZolteSystemCamera");
}

TEST(FrameFilePath, EmptyOrOverlongLocalAppDataGivesNoPath) {
    EXPECT_EQ(composeFrameFilePath(L"", 0), L"");
    // The limit falls on the base folder: 32767 characters still give a path, one more gives none.
    EXPECT_EQ(composeFrameFilePath(std::wstring(32768, L'a'), 0), L"");
    EXPECT_FALSE(composeFrameFilePath(std::wstring(32767, L'a'), 0).empty());
}

TEST(FrameFileSddl, GrantsSystemServiceUserAndFrameServerWhenKnown) {
    // P protects the list from inherited entries. System (SY) and the user get full access (GA),
    // local service (LS) and the last SID read access (GR) only.
    EXPECT_EQ(composeFrameFileSddl(L"S-1-5-21-1-2-3-1001", L"S-1-5-80-99"),
              L"D:P(A;;GA;;;SY)(A;;GR;;;LS)(A;;GA;;;S-1-5-21-1-2-3-1001)(A;;GR;;;S-1-5-80-99)");
    // Without the fourth SID its entry is left out whole and the other three stay as they are.
    EXPECT_EQ(composeFrameFileSddl(L"S-1-5-21-1-2-3-1001", std::nullopt),
              L"D:P(A;;GA;;;SY)(A;;GR;;;LS)(A;;GA;;;S-1-5-21-1-2-3-1001)");
}

// The header as it stands before a first frame: sequence 0 and tick 0, with a stride of 1280 * 4 =
// 5120. Tick 0 counts as black, so a test that needs a live frame has to set the tick itself.
FrameFileHeader validHeader() {
    return {kFrameFileMagic, kFrameFileVersion, 0, 1280, 720, 5120, 0, kKey};
}

// Whether a key is kept depends on the magic, the version and a key that is not all zero. The
// geometry has no say: width 720 no longer fits the stride of 5120, and the key is still kept.
TEST(FrameFileKey, KeptOnlyFromOneOfOurHeadersWithANonZeroKey) {
    struct Case {
        const char* name;
        FrameFileHeader header;
        bool kept;
    };
    auto h = validHeader;
    FrameFileHeader zeroKey = h(), version1 = h(), otherMagic = h(), otherSize = h();
    zeroKey.key = {};
    version1.version = 1;
    otherMagic.magic = 0x31505A53;
    otherSize.width = 720;
    const Case cases[] = {{"valid", h(), true},
                          {"zero_key", zeroKey, false},
                          {"version_1", version1, false},
                          {"other_magic", otherMagic, false},
                          {"other_size_keeps_key", otherSize, true},
                          {"all_zero_file", FrameFileHeader{}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto key = keptFrameKey(c.header);
        ASSERT_EQ(key.has_value(), c.kept);
        if (key) {
            EXPECT_EQ(*key, kKey);
        }
    }
}

TEST(FrameFileHeaderCheck, ReaderAcceptsOnlyItsOwnLiveFrame) {
    struct Case {
        const char* name;
        // A lambda without captures converts to this pointer; kNow can be used inside one because
        // it is a namespace constant.
        void (*change)(FrameFileHeader&);
        bool accepted;
    };
    // Each refused case changes a single field of an accepted header, so the refusal can come from
    // that field alone. The age limit is exclusive (999 ms passes, 1000 ms does not), and
    // other_key flips a bit in the last byte to catch a comparison that stops early.
    const Case cases[] = {
        {"live", [](FrameFileHeader&) {}, true},
        {"999_ms_old", [](FrameFileHeader& h) { h.tick = kNow - 999; }, true},
        {"1000_ms_old", [](FrameFileHeader& h) { h.tick = kNow - 1000; }, false},
        {"black", [](FrameFileHeader& h) { h.tick = 0; }, false},
        {"future", [](FrameFileHeader& h) { h.tick = kNow + 1; }, false},
        {"other_key", [](FrameFileHeader& h) { h.key[15] ^= 1; }, false},
        {"other_width", [](FrameFileHeader& h) { h.width = 960; }, false},
        {"other_height", [](FrameFileHeader& h) { h.height = 1280; }, false},
        {"stride", [](FrameFileHeader& h) { h.stride = 5124; }, false},
        {"version_1", [](FrameFileHeader& h) { h.version = 1; }, false},
        {"magic", [](FrameFileHeader& h) { h.magic = 0; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameFileHeader header = validHeader();
        // validHeader() has tick 0, which would have every case refused; 10 ms old is well inside
        // the limit.
        header.tick = kNow - 10;
        c.change(header);
        EXPECT_EQ(isAcceptableFrameHeader(header, kKey, 1280, 720, kNow), c.accepted);
    }
}

class FrameFileImageTest : public testing::Test {
protected:
    // Returns a copy, so a changed result never reaches the file; liveHeader() further down is the
    // way to alter it.
    FrameFileHeader header() const {
        FrameFileHeader h;
        std::memcpy(&h, m_file.data(), sizeof h);
        return h;
    }
    // Looks at the half-open range from `from` up to but not including `to`.
    bool allZero(std::size_t from, std::size_t to) const {
        for (std::size_t i = from; i < to; ++i)
            if (m_file[i] != std::byte{0})
                return false;
        return true;
    }
    // Filled with a non-zero byte, so that zeros found later must have been written by the image.
    std::vector<std::byte> m_file = std::vector<std::byte>(kFrameFileSize, std::byte{0x5A});
    // Works on the bytes of m_file, so it has to be declared after it: members are built in the
    // order of declaration.
    FrameFileImage m_image{m_file};
};

TEST_F(FrameFileImageTest, InitialiseWritesIdentityOverABlackFile) {
    m_image.initialise(1280, 720, kKey);
    // Pins the layout byte by byte, little-endian: magic, version 2, sequence 0, width 1280
    // (0x0500 as 00 05), height 720 (0x02D0 as D0 02), stride 5120 (0x1400 as 00 14). Reordered
    // fields would still agree with header(), but not with this.
    const unsigned char identity[] = {0x31, 0x50, 0x53, 0x5A, 2,    0, 0, 0, 0, 0,    0, 0,
                                      0x00, 0x05, 0,    0,    0xD0, 2, 0, 0, 0, 0x14, 0, 0};
    EXPECT_EQ(std::memcmp(m_file.data(), identity, sizeof identity), 0);
    EXPECT_EQ(header().tick, 0u);
    EXPECT_EQ(header().key, kKey);
    EXPECT_TRUE(allZero(kFrameFileHeaderSize, kFrameFileSize));
}

TEST_F(FrameFileImageTest, WriteFrameAndCloseFollowTheSequenceProtocol) {
    m_image.initialise(1280, 720, kKey);
    const std::vector<std::byte> frame(1280 * 720 * 4, std::byte{0x7F});
    m_image.writeFrame(frame, kNow);
    // A whole write moves the sequence on by two: odd while it runs, even once it is done.
    EXPECT_EQ(header().sequence, 2u);
    EXPECT_EQ(header().tick, kNow);
    EXPECT_EQ(std::memcmp(m_file.data() + kFrameFileHeaderSize, frame.data(), frame.size()), 0);
    EXPECT_TRUE(allZero(kFrameFileHeaderSize + kFrameFilePixelCapacity, kFrameFileSize));

    // Closing is a write like any other: the sequence goes on from 2 to 4 instead of back to 0, so
    // a reader in the middle of a copy notices. Only tick and pixels are cleared; the key stays
    // for the next writer to take over.
    m_image.writeClosingBlack();
    EXPECT_EQ(header().sequence, 4u);
    EXPECT_EQ(header().tick, 0u);
    EXPECT_EQ(header().magic, kFrameFileMagic);
    EXPECT_EQ(header().version, kFrameFileVersion);
    EXPECT_EQ(header().width, 1280u);
    EXPECT_EQ(header().stride, 5120u);
    EXPECT_EQ(header().key, kKey);
    EXPECT_TRUE(allZero(kFrameFileHeaderSize, kFrameFileSize));
}

TEST_F(FrameFileImageTest, Portrait34UsesPartOfTheCapacity) {
    const auto& info = orientationInfo(CameraOrientation::Portrait34);
    m_image.initialise(info.width, info.height, kKey);
    const std::vector<std::byte> frame(info.payloadSize(), std::byte{0xFF});
    m_image.writeFrame(frame, kNow);
    EXPECT_EQ(header().width, 720u);
    EXPECT_EQ(header().height, 960u);
    EXPECT_EQ(header().stride, 2880u);
    EXPECT_EQ(info.payloadSize(), 2764800u);
    // 720 * 960 * 4 = 2764800 bytes lie packed from the end of the header: the last of them holds
    // the frame's value and everything behind it is still zero.
    EXPECT_EQ(m_file[kFrameFileHeaderSize + info.payloadSize() - 1], std::byte{0xFF});
    EXPECT_TRUE(allZero(kFrameFileHeaderSize + info.payloadSize(), kFrameFileSize));
}

// ---- The reader: FrameFileSnapshot over a file written with the writer's protocol ------------------------

class FrameFileSnapshotTest : public FrameFileImageTest {
protected:
    static constexpr std::uint32_t kWidth = 960, kHeight = 720;

    // Each test starts with one finished frame in the file, 10 ms old, at sequence 2.
    FrameFileSnapshotTest() {
        m_image.initialise(kWidth, kHeight, kKey);
        writeSolid(0x42, kNow - 10);
    }
    void writeSolid(std::uint8_t value, std::uint64_t tick) {
        m_image.writeFrame(std::vector<std::byte>(std::size_t{kWidth} * kHeight * 4, std::byte{value}), tick);
    }
    // Refers to the file's own bytes, so a test can change sequence or tick behind the writer's
    // back.
    FrameFileHeader& liveHeader() { return *reinterpret_cast<FrameFileHeader*>(m_file.data()); }
    // Refreshes once and asks for the result at the same time. The snapshot lives on between
    // calls, so true may also mean that an earlier frame was kept.
    bool read(std::uint64_t now = kNow, const FrameKey& key = kKey) {
        m_snapshot.refresh(m_file, key, kWidth, kHeight, [now] { return now; });
        return m_snapshot.usable(kWidth, kHeight, now);
    }

    FrameFileSnapshot m_snapshot;
};

TEST_F(FrameFileSnapshotTest, TakesAFreshFrameOfItsKeyAndSize) {
    ASSERT_TRUE(read());
    EXPECT_EQ(m_snapshot.tick(), kNow - 10);
    EXPECT_EQ(m_snapshot.pixels()[0], 0x42);
    EXPECT_EQ(m_snapshot.pixels()[std::size_t{kWidth} * kHeight * 4 - 1], 0x42);
    EXPECT_FALSE(m_snapshot.usable(1280, 720, kNow)) << "another size is never usable";
}

TEST_F(FrameFileSnapshotTest, AppliesTheAcceptanceRule) {
    FrameKey other = kKey;
    other[0] ^= 1;
    // The wrong key comes first, while the snapshot is still empty, so no kept frame can hide the
    // refusal.
    EXPECT_FALSE(read(kNow, other));
    EXPECT_FALSE(read(kNow - 10 + 1000)) << "1000 ms old";
    EXPECT_TRUE(read(kNow - 10 + 999));
    writeSolid(0x42, 0);
    EXPECT_FALSE(read()) << "the writer's black frame";
}

TEST_F(FrameFileSnapshotTest, AViewTooShortForTheFrameIsNeverRead) {
    // The header in this half is acceptable; only the length of the view can make the reader
    // refuse it.
    m_snapshot.refresh(std::span(m_file).first(kFrameFileSize / 2), kKey, kWidth, kHeight,
                       [] { return kNow; });
    EXPECT_FALSE(m_snapshot.usable(kWidth, kHeight, kNow));
}

TEST_F(FrameFileSnapshotTest, WriterBusyForEveryTryKeepsThePreviousFrameWhileFresh) {
    ASSERT_TRUE(read());
    liveHeader().sequence += 1; // odd: a write in progress
    // Changes a pixel as a half-done write would, so that a copy taken now differs from the kept
    // 0x42.
    m_file[kFrameFileHeaderSize] = std::byte{0xFF};
    // The kept frame is 510 ms old here and exactly 1000 ms at the next read, which ends its use
    // although the writer is still busy.
    EXPECT_TRUE(read(kNow + 500));
    EXPECT_EQ(m_snapshot.pixels()[0], 0x42) << "the kept frame, not the half-written one";
    EXPECT_FALSE(read(kNow - 10 + 1000)) << "the kept frame grew 1000 ms old";
}

TEST_F(FrameFileSnapshotTest, StableUnacceptableHeaderDropsTheKeptFrame) {
    ASSERT_TRUE(read());
    writeSolid(0x42, 0);
    EXPECT_FALSE(read());
    // Makes the header acceptable again except for the odd sequence (4 becomes 5), so only a frame
    // kept from the first read could still give true.
    liveHeader().tick = kNow - 10;
    liveHeader().sequence += 1;
    EXPECT_FALSE(read()) << "a busy writer, and nothing kept any more";
}

// A writer lands a frame just after the reader has read the clock, stamped with the next millisecond: the
// reader takes it, never counting it as a frame from the future and showing black.
TEST_F(FrameFileSnapshotTest, AFrameWrittenJustAfterTheClockReadingIsTaken) {
    std::uint64_t clock = kNow;
    bool written = false;
    // The clock itself lets the write happen: its first call notes kNow, writes a frame stamped
    // kNow + 1 and still returns kNow. Judged by that reading alone the frame would lie in the
    // future; `written` keeps later calls from writing again, so they return kNow + 1.
    m_snapshot.refresh(m_file, kKey, kWidth, kHeight, [&] {
        const std::uint64_t reading = clock;
        if (!written) {
            written = true;
            clock = kNow + 1;
            writeSolid(0x43, clock);
        }
        return reading;
    });
    ASSERT_TRUE(m_snapshot.usable(kWidth, kHeight, clock));
    EXPECT_EQ(m_snapshot.tick(), kNow + 1);
    EXPECT_EQ(m_snapshot.pixels()[0], 0x43);
}

TEST_F(FrameFileSnapshotTest, ForgetDropsTheKeptFrame) {
    ASSERT_TRUE(read());
    m_snapshot.forget();
    EXPECT_FALSE(m_snapshot.usable(kWidth, kHeight, kNow));
}

TEST_F(FrameFileImageTest, ConcurrentReaderNeverSeesAMixture) {
    constexpr std::uint32_t kWidth = 720, kHeight = 960;
    m_image.initialise(kWidth, kHeight, kKey);
    std::atomic<bool> stop{false};
    std::atomic<int> writes{0};
    std::thread writer([&] {
        std::vector<std::byte> frame(std::size_t{kWidth} * kHeight * 4);
        for (int n = 1; !stop.load(); ++n) {
            // Every byte of a frame has the same value and consecutive frames differ, so a mixture
            // of two shows up as unequal bytes.
            std::memset(frame.data(), n & 0xFF, frame.size());
            m_image.writeFrame(frame, kNow);
            writes.fetch_add(1);
        }
    });
    FrameFileSnapshot snapshot;
    int accepted = 0;
    // Runs on past 300 rounds until two writes are done, in case the writer thread starts late.
    for (int i = 0; i < 300 || writes.load() < 2; ++i) {
        snapshot.forget(); // only a frame taken by this refresh counts
        snapshot.refresh(m_file, kKey, kWidth, kHeight, [] { return kNow; });
        // After forget() a tick of 0 means that this refresh took nothing, which is no failure
        // while the writer is busy.
        if (snapshot.tick() == 0)
            continue;
        ++accepted;
        const std::uint8_t* pixels = snapshot.pixels();
        for (std::size_t b = 0; b < std::size_t{kWidth} * kHeight * 4; ++b)
            ASSERT_EQ(pixels[b], pixels[0]);
    }
    // Has to come before the join, since the writer loops until it sees the flag.
    stop = true;
    writer.join();
    SUCCEED() << accepted << " whole frames read";
}

} // namespace
} // namespace zolte
