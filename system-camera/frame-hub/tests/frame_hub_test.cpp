/*
 * Runs the hub as a child process and judges it from outside, by its exit code, its output and the
 * frame file it writes. The fixture points LOCALAPPDATA at a new folder before a hub starts, and
 * the hub inherits it. Pictures reach the hub through the shared region, published over and over
 * by a thread of the test, while commands go through its standard input. Nothing synchronises hub
 * and test, so checks on the file are polled with eventually.
 */
#include <windows.h>

#include "virtual_output_writer.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <zolte/frame_file.h>
#include <zolte/frame_file_snapshot.h>
#include <zolte/platform/win/unicode.h>
#include <zolte/testing/child_process.h>
#include <zolte/testing/test_main.h>
#include <zolte/tools/frame_region_writer.h>

namespace zolte {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;

constexpr auto kExitWait = 10s;

// A region picture with distinct R, G and B in every pixel and a non-opaque alpha.
constexpr std::uint32_t kRgba = 0x12345608;

std::unique_ptr<ChildProcess> startHub(std::vector<std::string> arguments) {
    return ChildProcess::start(testing::siblingProgram("ZolteFrameHub"), arguments);
}

// Polls a condition on the frame file: the file has no event to wait on. Generous, as a loaded machine
// can hold the hub under Wine for seconds; only a failing check waits that long.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 20s) {
    // The condition is tried before the clock is looked at, so it runs at least once, and one that
    // turns true during the last sleep still counts.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Publishes the same picture at 50 frames a second with fresh ticks, as the bridge does while live.
class RegionFeed {
public:
    // Publishing starts in the constructor, and the writer is held by reference, so it must
    // outlive the feed.
    RegionFeed(tools::FrameRegionWriter& writer, std::uint32_t width, std::uint32_t height)
        : m_thread([this, &writer, width, height] {
            while (!m_stop.load()) {
                const std::uint64_t tick = ::GetTickCount64();
                writer.publishSolid(width, height, kRgba, tick);
                m_lastTick = tick;
                std::this_thread::sleep_for(20ms);
            }
        }) {}
    ~RegionFeed() { stop(); }
    // After the return nothing more is published and lastTick() is final. A second call finds the
    // thread no longer joinable, so the destructor may follow an explicit stop.
    void stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // The tick of the last picture published.
    [[nodiscard]] std::uint64_t lastTick() const { return m_lastTick.load(); }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<std::uint64_t> m_lastTick{0};
    // Declared last: the thread starts as soon as this member is built, and its loop uses both
    // atomics above.
    std::thread m_thread;
};

class FrameHubTest : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH + 1];
        ::GetTempPathW(MAX_PATH + 1, temp);
        // Process id and tick keep the folder apart from those of other runs, where a frame file
        // left behind would hand on its key.
        m_localAppData = std::wstring(temp) + L"zolte-hub-" + std::to_wstring(::GetCurrentProcessId()) +
                         L"-" + std::to_wstring(::GetTickCount64());
        ::CreateDirectoryW(m_localAppData.c_str(), nullptr);
        // The hub inherits this environment.
        ::SetEnvironmentVariableW(L"LOCALAPPDATA", m_localAppData.c_str());
    }
    void TearDown() override {
        std::error_code ignored; // a file still mapped stays; the next run uses a folder of its own
        std::filesystem::remove_all(std::filesystem::path(m_localAppData), ignored);
    }

    // Must match the path the hub builds, since the tests find the file by name: "landscape" gives
    // ZolteSystemCamera\landscape.frame below the test's folder.
    std::wstring framePath(const char* keyword) const {
        return m_localAppData + L"\\ZolteSystemCamera\\" + platform::win::widen(keyword) + L".frame";
    }
    // The header of the frame file, once it exists.
    std::optional<FrameFileHeader> header(const char* keyword = "landscape") const {
        // The file is mapped anew for each call and only a copy leaves the function, so a caller
        // that wants the current state has to call again.
        auto mapping = FrameFileMapping::open(framePath(keyword));
        if (!mapping || mapping->bytes().size() < kFrameFileHeaderSize)
            return std::nullopt;
        FrameFileHeader h;
        std::memcpy(&h, mapping->bytes().data(), sizeof h);
        return h;
    }
    // A live frame as the camera's source reads it (the hub writes 30 times a second).
    bool readLiveFrame(const FrameKey& key, std::vector<std::byte>& pixels) const {
        auto mapping = FrameFileMapping::open(framePath("landscape"));
        if (!mapping)
            return false;
        FrameFileSnapshot snapshot;
        snapshot.refresh(mapping->bytes(), key, 1280, 720, [] { return ::GetTickCount64(); });
        // A black or aged frame is not usable, so the caller's eventually simply tries again.
        if (!snapshot.usable(1280, 720, ::GetTickCount64()))
            return false;
        std::memcpy(pixels.data(), snapshot.pixels(), std::min<std::size_t>(pixels.size(), 1280 * 720 * 4));
        return true;
    }
    bool hubHasStarted() const {
        return eventually([&] {
            const auto h = header();
            // initialise zeroes the sequence and each write adds 2, so magic plus a sequence of 2
            // or more stands for a finished frame. The tests rely on this wait before they
            // dereference header() without a check.
            return h && h->magic == kFrameFileMagic && h->sequence >= 2;
        });
    }

    std::wstring m_localAppData;
};

TEST_F(FrameHubTest, WithoutClientItWritesBlackAndEndsOnQuit) {
    auto hub = startHub({"landscape", "ai", "0", "3247"});
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hubHasStarted());
    const auto first = header();
    EXPECT_EQ(first->version, kFrameFileVersion);
    EXPECT_EQ(first->width, 1280u);
    EXPECT_EQ(first->height, 720u);
    // 1280 pixels of 4 bytes each.
    EXPECT_EQ(first->stride, 5120u);
    EXPECT_EQ(first->tick, 0u);
    EXPECT_TRUE(keptFrameKey(*first).has_value());
    // Ten sequence steps are five frames, about 167 ms at full pace.
    EXPECT_TRUE(eventually([&] { return header()->sequence >= first->sequence + 10; }))
        << "30 frames a second";
    EXPECT_EQ(header()->tick, 0u);

    hub->write("live\n"); // no region: still black
    EXPECT_TRUE(eventually([&] { return header()->sequence >= first->sequence + 20; }));
    EXPECT_EQ(header()->tick, 0u);

    hub->write("quit\n");
    EXPECT_EQ(hub->wait(kExitWait), 0);
    // The hub has exited, so this header is final: black, with the key unchanged, and the even
    // sequence shows that the last write was completed.
    const auto closed = header();
    EXPECT_EQ(closed->tick, 0u);
    EXPECT_EQ(closed->key, first->key);
    EXPECT_EQ(closed->sequence % 2, 0u);
    EXPECT_EQ(hub->pendingOutput(), "");
    EXPECT_EQ(hub->errorText(), "");
}

TEST_F(FrameHubTest, LiveFramesBecomeOpaqueBgraAndBlackFollowsTheClient) {
    // Taken before the feed starts, so it is a lower bound for any tick seen later.
    const std::uint64_t started = ::GetTickCount64();
    auto writer = tools::FrameRegionWriter::create();
    ASSERT_NE(writer, nullptr);
    RegionFeed feed(*writer, 1280, 720);
    auto hub = startHub({"landscape", "ai", "0", "3247", std::to_string(::GetCurrentProcessId())});
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hubHasStarted());
    EXPECT_EQ(header()->tick, 0u) << "black until live";

    hub->write("live\n");
    const FrameKey key = header()->key;
    std::vector<std::byte> pixels(1280 * 720 * 4);
    ASSERT_TRUE(eventually([&] { return readLiveFrame(key, pixels); }));
    // kRgba holds R 12, G 34, B 56 and A 08 from its high byte down. In BGRA order with the alpha
    // forced opaque that is 56 34 12 FF.
    const std::byte expected[4] = {std::byte{0x56}, std::byte{0x34}, std::byte{0x12}, std::byte{0xFF}};
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        ASSERT_EQ(std::memcmp(&pixels[i], expected, 4), 0) << "pixel " << i / 4;
    // A live frame carries the tick of a picture the feed published: on the system's tick, since the start.
    const auto live = header();
    // copyFrames stamps a live frame with the hub's own tickMilliseconds() at the write, not with
    // the picture's tick. The two bounds check that this clock agrees with GetTickCount64.
    EXPECT_GE(live->tick, started);
    EXPECT_LE(live->tick, ::GetTickCount64());

    hub->write("black\n");
    // The feed is still publishing here, so it is the command and not a missing picture that
    // should turn the file black.
    EXPECT_TRUE(eventually([&] { return header()->tick == 0; }));

    hub->write("live\n");
    // Live has to be seen again first, or the tick 0 left by "black" would already satisfy the
    // next wait.
    ASSERT_TRUE(eventually([&] { return header()->tick != 0; }));
    // The writer stopping: its last frame ages out and the hub turns black, not before the frame is a
    // second old (a loaded machine can only make the black later, so no upper bound is checked closely).
    feed.stop();
    ASSERT_TRUE(eventually([&] { return header()->tick == 0; }));
    // A last picture with tick 50000 is still fresh at 50999, so a black file before 51000 would
    // mean the hub gave it up too early.
    EXPECT_GE(::GetTickCount64() - feed.lastTick(), 1000u);

    hub->closeInput(); // the end of standard input ends the hub like "quit"
    EXPECT_EQ(hub->wait(kExitWait), 0);
}

// The real producer of the region, the bridge's output writer, feeding the hub.
TEST_F(FrameHubTest, CarriesTheBridgeWritersFramesIntoTheFile) {
    VirtualOutputWriter bridge;
    ASSERT_TRUE(bridge.Start(1280, 720));
    std::vector<std::uint8_t> picture(1280 * 720 * 4);
    for (std::size_t i = 0; i < picture.size(); i += 4) {
        picture[i] = 0x20;     // R
        picture[i + 1] = 0x80; // G
        picture[i + 2] = 0xE0; // B
        picture[i + 3] = 0x40; // A
    }
    std::atomic<bool> stop{false};
    std::thread feed([&] {
        // The picture is submitted again and again because a single one would be stale after 1000
        // ms, perhaps before a slowly starting hub is told to go live.
        while (!stop.load()) {
            (void)bridge.Submit(picture.data(), 1280, 720, 1280 * 4, 0, bridge.generation());
            std::this_thread::sleep_for(20ms);
        }
    });
    auto hub = startHub({"landscape", "ai", "0", "3247", std::to_string(::GetCurrentProcessId())});
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hubHasStarted());
    hub->write("live\n");
    const FrameKey key = header()->key;
    std::vector<std::byte> pixels(1280 * 720 * 4);
    // The result is kept and asserted only after the join: a failing ASSERT returns from the test,
    // and destroying a std::thread that is still joinable ends the whole program.
    const bool live = eventually([&] { return readLiveFrame(key, pixels); });
    stop = true;
    feed.join();
    ASSERT_TRUE(live);
    // R 20, G 80, B E0 in BGRA order, with the submitted alpha of 40 replaced by FF.
    const std::byte expected[4] = {std::byte{0xE0}, std::byte{0x80}, std::byte{0x20}, std::byte{0xFF}};
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        ASSERT_EQ(std::memcmp(&pixels[i], expected, 4), 0) << "pixel " << i / 4;

    bridge.StopThread(); // publishes black
    EXPECT_TRUE(eventually([&] { return header()->tick == 0; }));
    hub->write("quit\n");
    EXPECT_EQ(hub->wait(kExitWait), 0);
}

// The feed publishes 1280 x 720 while the portrait hub expects a width of 720. HubPicture::refresh
// refuses a frame of another size and falls back to black.
TEST_F(FrameHubTest, FramesOfAnotherOrientationGiveBlack) {
    auto writer = tools::FrameRegionWriter::create();
    ASSERT_NE(writer, nullptr);
    RegionFeed feed(*writer, 1280, 720);
    auto hub = startHub({"portrait", "ai", "0"});
    ASSERT_NE(hub, nullptr);
    // hubHasStarted looks at the landscape file, so the wait is spelled out here for the portrait
    // one.
    ASSERT_TRUE(eventually([&] {
        const auto h = header("portrait");
        return h && h->sequence >= 2;
    }));
    hub->write("live\n");
    const std::uint32_t from = header("portrait")->sequence;
    // Twenty steps are ten frames written since the header was read after "live", which gives a
    // wrongly accepted picture time to show as a non-zero tick.
    EXPECT_TRUE(eventually([&] { return header("portrait")->sequence >= from + 20; }));
    EXPECT_EQ(header("portrait")->tick, 0u);
    EXPECT_EQ(header("portrait")->width, 720u);
    hub->write("quit\n");
    EXPECT_EQ(hub->wait(kExitWait), 0);
}

TEST_F(FrameHubTest, KeySurvivesRestartsAndASecondHubIsRefused) {
    auto first = startHub({"landscape", "ai", "0"});
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(hubHasStarted());
    const FrameKey key = header()->key;

    auto second = startHub({"landscape", "ai", "0"});
    ASSERT_NE(second, nullptr);
    // 4 is kFrameHubFileFailed: the first hub is still running and holds the same landscape file.
    EXPECT_EQ(second->wait(kExitWait), 4);

    first->write("quit\n");
    ASSERT_EQ(first->wait(kExitWait), 0);
    auto restarted = startHub({"landscape", "ai", "0"});
    ASSERT_NE(restarted, nullptr);
    ASSERT_TRUE(eventually([&] { return header()->sequence >= 2; }));
    // A reader accepts only headers with the key it knows. A restarted hub must therefore take
    // over the key in the file, or such a reader would refuse all its frames.
    EXPECT_EQ(header()->key, key);
    restarted->write("quit\n");
    EXPECT_EQ(restarted->wait(kExitWait), 0);
}

TEST_F(FrameHubTest, EndsWhenItsParentEnds) {
    auto parent = testing::startStandInParent();
    ASSERT_NE(parent, nullptr);
    // The id belongs to a process that is really running, as the hub exits with 3 when it cannot
    // open its parent.
    auto hub = startHub({"landscape", "ai", "0", "3247", std::to_string(parent->pid())});
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hubHasStarted());
    // Only the parent is told to end. The hub gets no command and its own input stays open, so its
    // exit has to come from watching the parent.
    parent->closeInput();
    ASSERT_EQ(parent->wait(kExitWait), testing::kWaitForInputExit);
    EXPECT_EQ(hub->wait(kExitWait), 0);
    EXPECT_EQ(header()->tick, 0u);
}

// The third argument is the lifetime in seconds. No "quit" is sent, so the hub has to end by
// itself, and running out of time counts as a normal end with code 0.
TEST_F(FrameHubTest, LifetimeEndsTheHub) {
    auto hub = startHub({"landscape", "ai", "1"});
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->wait(kExitWait), 0);
}

TEST_F(FrameHubTest, ExitCodesOfFailedStarts) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int code;
    };
    // Code 2 is kFrameHubUsage and 3 is kFrameHubNoParentOrPath. Keyword and "ai" are matched with
    // their case, so "Landscape" and "AI" are refused. The last row gets through the parser and
    // fails only when the parent is opened.
    const Case cases[] = {
        {"no_arguments", {}, 2},
        {"keyword_only", {"landscape"}, 2},
        {"capital_keyword", {"Landscape", "ai"}, 2},
        {"not_ai", {"landscape", "AI"}, 2},
        {"unopenable_parent", {"landscape", "ai", "0", "3247", "4294967292"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto hub = startHub(c.arguments);
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->wait(kExitWait), c.code);
        EXPECT_EQ(hub->pendingOutput(), "");
        EXPECT_EQ(hub->errorText(), "");
    }
    ::SetEnvironmentVariableW(L"LOCALAPPDATA", nullptr);
    // The variable is removed after the table has run because it affects every hub started from
    // then on; SetUp sets it again for the next test. No parent id is passed, so this 3 comes from
    // opening the frame file and not from the parent.
    auto noPath = startHub({"landscape", "ai", "0"});
    ASSERT_NE(noPath, nullptr);
    EXPECT_EQ(noPath->wait(kExitWait), 3);
}

} // namespace
} // namespace zolte
