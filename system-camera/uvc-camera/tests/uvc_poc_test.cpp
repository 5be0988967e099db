#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <usbferry/asio.h>
#include <usbip_test/camera.h>
#include <usbip_test/client.h>
#include <zolte/frame_convert.h>
#include <zolte/platform/tick.h>
#include <zolte/testing/child_process.h>
#include <zolte/testing/test_main.h>
#include <zolte/tools/frame_region_writer.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <zolte/platform/named_object.h>
#endif

namespace zolte {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;

constexpr auto kExitWait = 15s;
constexpr auto kLineWait = 15s;

unsigned long ownPid() {
#ifdef _WIN32
    return ::GetCurrentProcessId();
#else
    return static_cast<unsigned long>(::getpid());
#endif
}

// A port nobody listens on right now (the system picks it).
std::uint16_t freePort() {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address_v4("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

// Waits until `port` can be listened on again, at most a minute: the camera that quit last may not have
// let go of it yet (a loaded machine, Wine's server closing the socket after the process).
bool portFree(std::uint16_t port) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    for (;;) {
        asio::io_context io;
        asio::ip::tcp::acceptor probe(io);
        std::error_code ec;
        probe.open(asio::ip::tcp::v4(), ec);
        if (!ec)
            probe.bind({asio::ip::make_address_v4("127.0.0.1"), port}, ec);
        if (!ec)
            probe.listen(asio::socket_base::max_listen_connections, ec);
        if (!ec)
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(50ms);
    }
}

std::unique_ptr<ChildProcess> startCamera(const std::vector<std::string>& arguments) {
    return ChildProcess::start(testing::siblingProgram("ZolteUvcPoc"), arguments);
}

// The ready line, skipping the libraries' log lines before it.
std::optional<std::string> readyLine(ChildProcess& camera) {
    while (auto line = camera.readLine(kLineWait))
        if (line->rfind("Zolte UVC ready", 0) == 0)
            return line;
    return std::nullopt;
}

// Each test names its objects (the frame region, the writer mutex) in a fresh folder of its own, which
// the cameras it starts inherit: whatever an earlier test or an earlier run left at the region's name (a
// planted FIFO, a file of another owner) never reaches the next one.
class UvcPoc : public ::testing::Test {
protected:
#ifndef _WIN32
    void SetUp() override {
        const char* inherited = std::getenv("ZOLTE_IPC_DIR");
        if (inherited != nullptr)
            m_inherited = inherited;
        const auto base =
            m_inherited.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(m_inherited);
        std::string pattern = (base / "uvc-poc-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << base;
        m_folder = pattern;
        ::setenv("ZOLTE_IPC_DIR", m_folder.c_str(), 1);
    }
    void TearDown() override {
        if (m_inherited.empty())
            ::unsetenv("ZOLTE_IPC_DIR");
        else
            ::setenv("ZOLTE_IPC_DIR", m_inherited.c_str(), 1);
        std::error_code ignored;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ignored);
    }

private:
    std::string m_inherited;
    std::filesystem::path m_folder;
#endif
};

// (The usbip tool's view of the camera is checked by e2e/usbip_list_check.sh.)
TEST_F(UvcPoc, ReadyLineOnTheClientsCommandLine) {
    struct Case {
        std::vector<std::string> arguments;
        std::string ready;
    };
    const std::string port = std::to_string(freePort());
    const Case cases[] = {
        {{"landscape", "ai", "0", port, std::to_string(ownPid())},
         "Zolte UVC ready: 127.0.0.1:" + port + " bus 1-1 1280x720 @30 ai"},
        // No port argument: the default port 3247.
        {{"portrait", "ai"}, "Zolte UVC ready: 127.0.0.1:3247 bus 1-1 720x1280 @30 ai"},
        {{"portrait34", "ai", "0", "3247"}, "Zolte UVC ready: 127.0.0.1:3247 bus 1-1 720x960 @30 ai"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ready);
        if (c.ready.find(":3247 ") != std::string::npos) {
            ASSERT_TRUE(portFree(3247)) << "port 3247 still taken";
        }
        auto camera = startCamera(c.arguments);
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(readyLine(*camera), c.ready);
        camera->write("quit\n");
        EXPECT_EQ(camera->wait(kExitWait), 0);
    }
}

std::vector<std::byte> twoColumnPicture(std::uint32_t width, std::uint32_t height, std::uint32_t even,
                                        std::uint32_t odd) {
    std::vector<std::byte> rgba(std::size_t{width} * height * 4);
    for (std::size_t px = 0; px < std::size_t{width} * height; ++px) {
        const std::uint32_t v = px % 2 ? odd : even;
        for (int b = 0; b < 4; ++b)
            rgba[px * 4 + b] = std::byte(v >> (24 - 8 * b));
    }
    return rgba;
}

bool everyPairIs(const std::vector<std::uint8_t>& frame, Yuy2Pair pair) {
    for (std::size_t i = 0; i < frame.size(); i += 4)
        if (Yuy2Pair{frame[i], frame[i + 1], frame[i + 2], frame[i + 3]} != pair)
            return false;
    return true;
}

// Publishes one picture at 50 frames a second with fresh ticks; the picture can change on the way.
class RegionFeed {
public:
    explicit RegionFeed(tools::FrameRegionWriter& writer)
        : m_thread([this, &writer] {
            while (!m_stop.load()) {
                {
                    std::lock_guard lock(m_mutex);
                    if (!m_picture.empty())
                        writer.publish(1280, 720, m_picture, platform::monotonicMilliseconds());
                }
                std::this_thread::sleep_for(20ms);
            }
        }) {}
    ~RegionFeed() {
        m_stop = true;
        m_thread.join();
    }
    void show(std::vector<std::byte> picture) {
        std::lock_guard lock(m_mutex);
        m_picture = std::move(picture);
    }

private:
    std::mutex m_mutex;
    std::vector<std::byte> m_picture;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The region fed a white picture by a writer of its own, and the camera started on a free port.
struct FedCamera {
    [[nodiscard]] bool start() {
        if (!writer)
            return false;
        feed.emplace(*writer);
        feed->show(twoColumnPicture(1280, 720, 0xFFFFFFFF, 0xFFFFFFFF));
        camera = startCamera({"landscape", "ai", "0", std::to_string(port)});
        return camera && readyLine(*camera);
    }

    std::unique_ptr<tools::FrameRegionWriter> writer = tools::FrameRegionWriter::create();
    std::optional<RegionFeed> feed;
    std::uint16_t port = freePort();
    std::unique_ptr<ChildProcess> camera;
};

TEST_F(UvcPoc, StreamsBlackUntilLiveThenTheRegionPictureAsYuy2) {
    FedCamera fed;
    ASSERT_TRUE(fed.start());
    auto& camera = fed.camera;
    auto& feed = *fed.feed;
    usbip_test::Connection connection("127.0.0.1", fed.port);
    const auto imported = connection.import_device("1-1");
    ASSERT_EQ(imported.status, 0u);
    ASSERT_TRUE(imported.device);
    EXPECT_EQ(imported.device->vendor_id, 0x1234);
    EXPECT_EQ(imported.device->product_id, 0x5683);
    const auto info = usbip_test::enumerate_camera(connection);
    EXPECT_EQ(info.width, 1280);
    EXPECT_EQ(info.height, 720);
    EXPECT_EQ(info.frame_size, 1280u * 720u * 2u);
    (void)usbip_test::probe_and_commit(connection, info);
    usbip_test::set_interface(connection, info.streaming_interface, 1);
    constexpr std::size_t kFrameBytes = 1280 * 720 * 2;
    // Whole, well-formed frames of one streaming run. The run before left its last URB to be drained,
    // which may have taken the start of the next frame: the first frame of a run is not counted.
    auto streamFrames = [&](std::size_t count) {
        const auto result = usbip_test::stream_frames(connection, info, count + 1, 32, 1);
        std::vector<std::vector<std::uint8_t>> frames;
        for (std::size_t i = 1; i < result.frames.size(); ++i)
            if (result.frames[i].header_ok && result.frames[i].bytes.size() == kFrameBytes)
                frames.push_back(result.frames[i].bytes);
        return frames;
    };
    const auto first = usbip_test::stream_frames(connection, info, 1, 32, 1);
    ASSERT_EQ(first.frames.size(), 1u);
    EXPECT_TRUE(first.frames[0].header_ok);
    ASSERT_EQ(first.frames[0].bytes.size(), kFrameBytes);
    EXPECT_TRUE(everyPairIs(first.frames[0].bytes, kYuy2Black)) << "black before live";

    camera->write("live\n");
    struct Case {
        const char* name;
        std::uint32_t even, odd;
        Yuy2Pair expected;
    };
    const Case cases[] = {
        {"white", 0xFFFFFFFF, 0xFFFFFFFF, {235, 128, 235, 128}},
        {"red", 0xFF0000FF, 0xFF0000FF, {82, 90, 82, 240}},
        {"green", 0x00FF00FF, 0x00FF00FF, {144, 54, 144, 34}},
        {"blue", 0x0000FFFF, 0x0000FFFF, {41, 240, 41, 110}},
        {"red_blue_pair", 0xFF0000FF, 0x0000FFFF, {82, 165, 41, 175}},
    };
    // The camera shows a new picture within a few frames: the last frames of a run must all show it. A
    // loaded machine can delay the picture by more than one run of frames, so a few runs are streamed.
    auto showsAtTheEnd = [&](const std::vector<std::vector<std::uint8_t>>& frames, Yuy2Pair pair) {
        return frames.size() >= 8 && everyPairIs(frames.back(), pair) &&
               everyPairIs(frames[frames.size() - 2], pair);
    };
    auto comesToShow = [&](Yuy2Pair pair) {
        for (int run = 0; run < 10; ++run)
            if (showsAtTheEnd(streamFrames(10), pair))
                return true;
        return false;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        feed.show(twoColumnPicture(1280, 720, c.even, c.odd));
        EXPECT_TRUE(comesToShow(c.expected));
    }
    camera->write("black\n");
    EXPECT_TRUE(comesToShow(kYuy2Black));

    // Streaming on for more than five seconds brings a statistics line: it streams on until the line
    // comes, for at most a minute.
    std::optional<std::string> statistics;
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (!statistics && std::chrono::steady_clock::now() < until) {
        ASSERT_FALSE(streamFrames(15).empty());
        while (auto line = camera->readLine(0ms))
            if (line->rfind("{\"sampleMs\":", 0) == 0)
                statistics = line;
    }
    ASSERT_TRUE(statistics);
    EXPECT_NE(statistics->find(",\"blackFrames\":"), std::string::npos) << *statistics;
    EXPECT_NE(statistics->find(",\"mode\":\"ai-only\"}"), std::string::npos) << *statistics;
    connection.close();

    camera->closeInput(); // the end of standard input ends the camera like "quit"
    EXPECT_EQ(camera->wait(kExitWait), 0);
}

#ifndef _WIN32
// Streams `count` frames after the first (which may have begun before) and tells whether every one
// is whole and black.
bool streamsOnly(usbip_test::Connection& connection, const usbip_test::CameraInfo& info, std::size_t count,
                 Yuy2Pair pair) {
    const auto result = usbip_test::stream_frames(connection, info, count + 1, 32, 1);
    bool only = result.frames.size() == count + 1;
    for (std::size_t i = 1; i < result.frames.size(); ++i)
        only = only && result.frames[i].header_ok && result.frames[i].bytes.size() == 1280u * 720u * 2u &&
               everyPairIs(result.frames[i].bytes, pair);
    return only;
}

bool streamsBlack(usbip_test::Connection& connection, const usbip_test::CameraInfo& info, std::size_t count) {
    return streamsOnly(connection, info, count, kYuy2Black);
}

// Whether the camera comes to stream only `pair` after a command or a change of its region. It takes
// one within a few frames, a loaded machine later: up to ten runs of frames are streamed.
bool comesToStreamOnly(usbip_test::Connection& connection, const usbip_test::CameraInfo& info,
                       Yuy2Pair pair) {
    for (int run = 0; run < 10; ++run)
        if (streamsOnly(connection, info, 3, pair))
            return true;
    return false;
}

// The camera imported, committed and streaming, "live".
usbip_test::CameraInfo startStreaming(ChildProcess& camera, usbip_test::Connection& connection) {
    EXPECT_EQ(connection.import_device("1-1").status, 0u);
    const auto info = usbip_test::enumerate_camera(connection);
    (void)usbip_test::probe_and_commit(connection, info);
    usbip_test::set_interface(connection, info.streaming_interface, 1);
    camera.write("live\n");
    return info;
}

// Waits for the camera's standard error to name the refusal.
bool logsRefusal(ChildProcess& camera, const std::string& reason) {
    const std::string line = "shared frame region not used: " + reason;
    const auto deadline = std::chrono::steady_clock::now() + kLineWait;
    while (std::chrono::steady_clock::now() < deadline) {
        if (camera.errorText().find(line) != std::string::npos)
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

std::filesystem::path regionFile() {
    return platform::namedObjectFile(kSharedFrameRegionName, "section");
}

// Whatever another process put at the region's name before the client: the camera does not use it,
// says why, shows black and still ends at once on "quit".
TEST_F(UvcPoc, ARegionPlantedBeforeTheClientIsRefused) {
    struct Case {
        const char* name;
        int (*plant)(const char* path);
        const char* reason;
    };
    const Case cases[] = {
        {"fifo", [](const char* path) { return ::mkfifo(path, 0600); }, "not a regular file"},
        {"open_to_others",
         [](const char* path) {
             std::ofstream(path) << std::string(kSharedFrameRegionSize, '\0');
             return ::chmod(path, 0666);
         },
         "open to other users"},
        {"other_owner",
         [](const char* path) {
             std::ofstream(path) << std::string(kSharedFrameRegionSize, '\0');
             return ::geteuid() == 0 ? ::chown(path, 65534, 65534) : -1; // another user needs root
         },
         "owned by another user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = regionFile();
        std::filesystem::remove(path);
        if (c.plant(path.c_str()) != 0) {
            std::cout << "skipped " << c.name << ": it cannot be planted here\n";
            continue;
        }
        const std::uint16_t port = freePort();
        auto camera = startCamera({"landscape", "ai", "0", std::to_string(port)});
        ASSERT_NE(camera, nullptr);
        ASSERT_TRUE(readyLine(*camera));
        usbip_test::Connection connection("127.0.0.1", port);
        const auto info = startStreaming(*camera, connection);
        EXPECT_TRUE(streamsBlack(connection, info, 3));
        EXPECT_TRUE(logsRefusal(*camera, c.reason)) << camera->errorText();
        connection.close();
        camera->write("quit\n");
        EXPECT_EQ(camera->wait(kExitWait), 0) << "a region waited on would hold the camera for ever";
        std::filesystem::remove(path);
    }
}

// The region's file cut short while the camera streams from it: no crash, black frames, the reason
// in the log, and "quit" still ends the camera at once.
TEST_F(UvcPoc, ARegionCutShortUnderTheCameraGivesBlack) {
    FedCamera fed;
    ASSERT_TRUE(fed.start());
    auto& camera = fed.camera;
    usbip_test::Connection connection("127.0.0.1", fed.port);
    const auto info = startStreaming(*camera, connection);
    ASSERT_TRUE(comesToStreamOnly(connection, info, {235, 128, 235, 128})) << "live picture first";

    ASSERT_EQ(::truncate(regionFile().c_str(), 4096), 0);
    EXPECT_TRUE(comesToStreamOnly(connection, info, kYuy2Black));
    EXPECT_TRUE(logsRefusal(*camera, "cut short while in use")) << camera->errorText();
    connection.close();
    camera->write("quit\n");
    EXPECT_EQ(camera->wait(kExitWait), 0);
}
#endif

#ifdef _WIN32
constexpr const char* kLineEnd = "\r\n"; // standard error is a text stream
#else
constexpr const char* kLineEnd = "\n";
#endif

TEST_F(UvcPoc, ExitCodesOfBadStarts) {
    const std::string usage = std::string("Usage: ZolteUvcPoc portrait|landscape ai [seconds]") + kLineEnd;
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int code;
        std::string error;
    };
    const Case cases[] = {
        {"no_arguments", {}, 2, usage},
        {"keyword_only", {"landscape"}, 2, usage},
        {"capital_keyword", {"Landscape", "ai"}, 2, ""},
        {"not_ai", {"landscape", "camera"}, 2, ""},
        {"port_80", {"landscape", "ai", "0", "80"}, 2, ""},
        {"port_1023", {"landscape", "ai", "0", "1023"}, 2, ""},
        {"port_65536", {"landscape", "ai", "0", "65536"}, 2, ""},
        {"port_70000", {"landscape", "ai", "0", "70000"}, 2, ""},
        {"unopenable_parent", {"landscape", "ai", "0", "3300", "4294967292"}, 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto camera = startCamera(c.arguments);
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->wait(kExitWait), c.code);
        EXPECT_EQ(camera->readLine(1s), std::nullopt);
        EXPECT_EQ(camera->pendingOutput(), "");
        EXPECT_EQ(camera->errorText(), c.error);
    }
}

TEST_F(UvcPoc, BusyPortIsReportedWithoutReadyLine) {
    asio::io_context io;
    asio::ip::tcp::acceptor holder(io, {asio::ip::make_address_v4("127.0.0.1"), 0});
    const std::uint16_t port = holder.local_endpoint().port();
    auto camera = startCamera({"landscape", "ai", "0", std::to_string(port)});
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->wait(kExitWait), 4);
    EXPECT_EQ(readyLine(*camera), std::nullopt);
    EXPECT_FALSE(camera->errorText().empty());
    EXPECT_EQ(camera->errorText().back() == '\n', false) << "the error text has no line end";
}

TEST_F(UvcPoc, EndsWhenItsParentEndsOrItsLifetimeRunsOut) {
    auto parent = testing::startStandInParent();
    ASSERT_NE(parent, nullptr);
    auto camera =
        startCamera({"landscape", "ai", "0", std::to_string(freePort()), std::to_string(parent->pid())});
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(readyLine(*camera));
    parent->closeInput();
    ASSERT_EQ(parent->wait(kExitWait), testing::kWaitForInputExit);
    EXPECT_EQ(camera->wait(kExitWait), 0);

    auto shortLived = startCamera({"landscape", "ai", "1", std::to_string(freePort())});
    ASSERT_NE(shortLived, nullptr);
    ASSERT_TRUE(readyLine(*shortLived));
    EXPECT_EQ(shortLived->wait(kExitWait), 0);
}

#ifndef _WIN32
// A console interrupt (SIGINT here) lets the current pass finish, stops the server and exits 0.
TEST_F(UvcPoc, ConsoleInterruptEndsItNormally) {
    auto camera = startCamera({"landscape", "ai", "0", std::to_string(freePort())});
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(readyLine(*camera));
    ASSERT_TRUE(camera->interrupt());
    EXPECT_EQ(camera->wait(kExitWait), 0);
}
#endif

} // namespace
} // namespace zolte
