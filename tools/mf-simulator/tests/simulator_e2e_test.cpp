// The whole Media Foundation path under Wine: a region writer publishes the AI picture, the real
// ZolteFrameHub copies it into the frame file, and the Frame Server simulator activates ZolteMfLandscape
// with that file's path and key and reads it through the platform's source reader.
#include <windows.h>

#include "mf_test_support.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <mfapi.h>
#include <mfidl.h>
#include <string>
#include <thread>
#include <vector>
#include <zolte/frame_file.h>
#include <zolte/pixels/bt601.h>
#include <zolte/platform/tick.h>
#include <zolte/platform/win/unicode.h>
#include <zolte/testing/child_process.h>
#include <zolte/tools/frame_region_writer.h>

namespace zolte::mfsim {
namespace {

using namespace std::chrono_literals;
using zolte::testing::ChildProcess;
using zolte::testing::siblingProgram;

std::string hex(std::initializer_list<int> bytes) {
    std::string text;
    for (int b : bytes) {
        text += "0123456789abcdef"[(b >> 4) & 0xF];
        text += "0123456789abcdef"[b & 0xF];
    }
    return text;
}

struct Colour {
    const char* name;
    std::uint8_t r, g, b;
};

// Publishes one solid colour about every 100 ms, as the bridge publishes the AI picture.
class Publisher {
public:
    explicit Publisher(tools::FrameRegionWriter& writer)
        : m_writer(writer)
        , m_thread([this] { loop(); }) {}
    ~Publisher() {
        m_stop = true;
        m_thread.join();
    }
    Publisher(const Publisher&) = delete;
    Publisher& operator=(const Publisher&) = delete;

    // The writer takes a colour as 0xRRGGBBAA.
    void show(const Colour& colour) {
        m_rgba = static_cast<std::uint32_t>(colour.r) << 24 | colour.g << 16 | colour.b << 8 | 0xFFu;
    }

private:
    void loop() {
        while (!m_stop) {
            m_writer.publishSolid(1280, 720, m_rgba, platform::monotonicMilliseconds());
            // Well inside the region's 1000 ms freshness, and seldom enough that the hub rarely meets a
            // write in progress (a torn read gives black for that one frame).
            std::this_thread::sleep_for(100ms);
        }
    }

    tools::FrameRegionWriter& m_writer;
    std::atomic<std::uint32_t> m_rgba{0x000000FF};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

class FramePath : public ::testing::Test {
protected:
    void SetUp() override {
        // The hub and the simulator build the frame path from this folder.
        ::SetEnvironmentVariableW(L"LOCALAPPDATA", folder.root().c_str());
        region = tools::FrameRegionWriter::create();
        ASSERT_TRUE(region);
        publisher = std::make_unique<Publisher>(*region);
        hub = ChildProcess::start(siblingProgram("ZolteFrameHub"), {"landscape", "ai", "0"});
        ASSERT_TRUE(hub);
        hub->write("live\n");
    }
    void TearDown() override {
        if (hub) {
            hub->closeInput();
            EXPECT_EQ(hub->wait(10s), 0);
        }
        publisher.reset();
        ::SetEnvironmentVariableW(L"LOCALAPPDATA", nullptr);
    }

    // Shows `colour` and waits until the hub has put it into the frame file.
    void showAndWait(const Colour& colour) {
        publisher->show(colour);
        const std::uint8_t expected[4] = {colour.b, colour.g, colour.r, 255};
        for (int i = 0; i < 500; ++i) {
            if (auto mapping = FrameFileMapping::open(framePath());
                mapping && mapping->bytes().size() == kFrameFileSize &&
                std::memcmp(mapping->bytes().data() + kFrameFileHeaderSize, expected, 4) == 0)
                return;
            std::this_thread::sleep_for(10ms);
        }
        FAIL() << "the hub never wrote " << colour.name;
    }

    [[nodiscard]] std::wstring framePath() const { return folder.file(L"landscape.frame"); }

    // Runs the simulator program and returns its output lines.
    std::vector<std::string> simulate(const wchar_t* module, const char* keyword, const char* format,
                                      const std::wstring& path, int* exitCode = nullptr) {
        auto child = ChildProcess::start(siblingProgram("ZolteMfSimulator"),
                                         {platform::win::narrow(mftest::modulePath(module)), keyword, format,
                                          "3", platform::win::narrow(path)});
        EXPECT_TRUE(child);
        std::vector<std::string> lines;
        if (!child)
            return lines;
        child->closeInput();
        const auto code = child->wait(60s);
        if (exitCode)
            *exitCode = code.value_or(-1);
        while (auto line = child->readLine(1s))
            lines.push_back(*line);
        return lines;
    }

    mftest::StandInInSystemFolder standIn;
    mftest::FrameFolder folder;
    std::unique_ptr<tools::FrameRegionWriter> region;
    std::unique_ptr<Publisher> publisher;
    std::unique_ptr<ChildProcess> hub;
};

TEST_F(FramePath, ColoursReachTheReaderInBothFormats) {
    const Colour colours[] = {
        {"white", 255, 255, 255}, {"red", 255, 0, 0}, {"green", 0, 255, 0}, {"blue", 0, 0, 255}};
    for (const Colour& colour : colours) {
        showAndWait(colour);
        const LONGLONG before = ::MFGetSystemTime();
        for (const char* format : {"rgb32", "nv12"}) {
            int exitCode = -1;
            const auto lines = simulate(L"ZolteMfLandscape", "landscape", format, framePath(), &exitCode);
            EXPECT_EQ(exitCode, 0) << colour.name << " " << format;
            ASSERT_EQ(lines.size(), 3u) << colour.name << " " << format;
            const std::string pixel = std::string(format) == "rgb32"
                                          ? hex({colour.b, colour.g, colour.r, 255})
                                          : hex({bt601::luma(colour.r, colour.g, colour.b),
                                                 bt601::chromaU(colour.r, colour.g, colour.b),
                                                 bt601::chromaV(colour.r, colour.g, colour.b)});
            const std::string black = std::string(format) == "rgb32" ? "000000ff" : "108080";
            int coloured = 0;
            for (const auto& line : lines) {
                EXPECT_NE(line.find(" duration=333333 "), std::string::npos) << line;
                // The hub and the publisher run freely beside the reader: a frame the hub met mid-write is
                // black, never anything else.
                const bool isColour = line.find("first=" + pixel + " centre=" + pixel) != std::string::npos;
                coloured += isColour;
                EXPECT_TRUE(isColour || line.find("first=" + black + " centre=" + black) != std::string::npos)
                    << colour.name << ": " << line;
                const auto timeAt = line.find("time=") + 5;
                const long long time = std::stoll(line.substr(timeAt));
                EXPECT_GE(time, before) << line;
                EXPECT_LE(time, ::MFGetSystemTime()) << line;
            }
            // How many of the three the hub meets whole depends on the machine's pace, not on the path.
            EXPECT_GE(coloured, 1) << colour.name << " " << format;
        }
    }
}

TEST_F(FramePath, OtherBuildSizeGivesBlack) {
    showAndWait({"white", 255, 255, 255});
    const auto lines = simulate(L"ZolteMfLandscape43", "landscape43", "rgb32", framePath());
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines)
        EXPECT_NE(line.find("first=000000ff centre=000000ff"), std::string::npos) << line;
}

TEST_F(FramePath, PathWithAParentStepIsRefused) {
    showAndWait({"red", 255, 0, 0});
    int exitCode = -1;
    const auto lines =
        simulate(L"ZolteMfLandscape", "landscape", "rgb32",
                 folder.root() + L"\\ZolteSystemCamera\\..\\ZolteSystemCamera\\landscape.frame", &exitCode);
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(lines, std::vector<std::string>{"error activate 0x80070005"});
}

} // namespace
} // namespace zolte::mfsim
