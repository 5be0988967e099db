#include "live_demo.h"

#include "ai_picture_watcher.h"
#include "bridge_session.h"
#include "demo_failure.h"

#include <algorithm>
#include <rtc_sdk/standin_control.h>
#include <thread>

namespace zolte::live_demo {
namespace {

using namespace std::chrono_literals;

// 33 ms gives about 30.3 polls a second, the nearest whole millisecond to that rate.
constexpr auto kFramePeriod = 33ms; // the virtual cameras poll at 30 frames a second
constexpr auto kPreviewTimeout = 10s;
constexpr auto kAiPictureTimeout = 10s;
constexpr auto kLastFrameTimeout = 1s;
// Well inside the reader's 1000 ms freshness: a region that merely stopped changing would still look live.
constexpr auto kBlackTimeout = 500ms;
constexpr double kFrameRate = 30;
constexpr const char* kAiPeer = "ai-peer";

void prepareFolderOf(const std::filesystem::path& file) {
    // Made absolute first, so a bare name such as a.png yields the current folder and not an empty
    // parent path.
    const auto folder = std::filesystem::absolute(file).parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder))
        throw DemoFailure("cannot create the folder " + folder.string() + " for the PNG" +
                          (ec ? ": " + ec.message() : std::string()));
}

CameraEntry listCameras(BridgeSession& bridge, std::ostream& out) {
    const auto cameras = bridge.cameras();
    out << "Cameras (" << cameras.size() << "):\n";
    for (const auto& camera : cameras)
        out << "  " << (camera.usb ? "[usb]      " : "[built-in] ") << camera.name << "  " << camera.id
            << "\n";
    // The first USB camera in the list wins. The list is printed before this search, so the
    // console shows what was found even when none qualifies.
    const auto usb = std::find_if(cameras.begin(), cameras.end(), [](const auto& c) { return c.usb; });
    if (usb == cameras.end())
        throw DemoFailure("the camera list has no USB camera to preview");
    return *usb;
}

// Polls once per frame period until `done` holds or the time is up.
template <class Condition>
bool pollFrames(AiPictureWatcher& watcher, std::chrono::milliseconds timeout, Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Polling comes before both checks, so done judges fresh state and gets at least one try.
        // With a timeout of 500 ms and pauses of at least 33 ms, there are at most 17 polls.
        watcher.poll();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kFramePeriod);
    }
}

void printSummary(int second, const SessionFigures& f, const AiPictureWatcher& watcher, std::ostream& out) {
    out << "  " << second << " s | capture " << f.captureFps << " fps, sent " << f.sentFps
        << " fps, AI decode " << f.decodeFps << " fps, render " << f.renderFps << " fps | output "
        << f.outputWidth << "x" << f.outputHeight << ", " << f.outputWrittenFrames
        << " frames written | cameras' reader " << watcher.newFrames() << " frames read" << std::endl;
}

// Runs the session for `seconds`, the reader polling each frame period, one summary line a second.
void runSession(BridgeSession& bridge, AiPictureWatcher& watcher, int seconds, std::ostream& out) {
    const auto begin = std::chrono::steady_clock::now();
    auto nextPoll = begin;
    for (int second = 1; second <= seconds;) {
        watcher.poll();
        if (std::chrono::steady_clock::now() >= begin + std::chrono::seconds(second)) {
            const SessionFigures f = bridge.figures();
            if (!f.active)
                throw DemoFailure("the session ended by itself after " + std::to_string(second) +
                                  " s (connection status " + std::to_string(f.connectionStatus) +
                                  ", engine error " + std::to_string(f.errorCode) + ")");
            printSummary(second++, f, watcher, out);
        }
        // Steps along a fixed schedule instead of sleeping a full period after the work. After a
        // slow pass the time is already past, sleep_until returns at once and the loop catches up.
        nextPoll += kFramePeriod;
        std::this_thread::sleep_until(nextPoll);
    }
}

} // namespace

void runLiveDemo(const DemoOptions& options, std::ostream& out) {
    // Done first, so an unusable PNG path fails before a camera or session is started.
    prepareFolderOf(options.png);
    // The stand-in engine reports statistics every second, so every summary line has fresh rates.
    auto script = rtc_standin::script();
    // Changes one field of the current script and hands the whole back, which leaves the other
    // settings as they were. It happens before the bridge handle exists.
    script.statsIntervalMs = 1000;
    rtc_standin::setScript(script);

    // When a later step throws, leaving this scope stops a running session and destroys the
    // handle.
    BridgeSession bridge;
    out << "RTC engine " << zolte_rtc_sdk_version() << " (stand-in, loopback AI peer)\n";
    bridge.initialize(std::filesystem::absolute(options.png).parent_path() / "rtc-sdk-log");
    const CameraEntry camera = listCameras(bridge, out);

    const CaptureSize size = bridge.preview(camera.id, kPreviewTimeout);
    out << "Preview: " << camera.name << " captures " << size.width << "x" << size.height << "\n";
    bridge.armVirtualOutput();
    out << "Virtual camera output armed: the AI picture goes to the shared frame region\n";

    AiPictureWatcher watcher;
    // Uses the size the preview measured, so the session is started with what the camera really
    // captures.
    bridge.start(size, kFrameRate, kAiPeer);
    bridge.waitForAiPicture(kAiPictureTimeout);
    out << "AI live session running with \"" << kAiPeer << "\" for " << options.seconds << " s" << std::endl;
    runSession(bridge, watcher, options.seconds, out);

    // The last poll in runSession may have ended without a fresh frame, so the reader gets up to a
    // second more. If a frame is there, the first poll returns without waiting.
    if (!pollFrames(watcher, kLastFrameTimeout, [&] { return watcher.holdsFreshFrame(); }))
        throw DemoFailure("the virtual cameras' reader found no fresh AI frame in the shared frame region");
    out << "The virtual cameras see the AI picture: " << watcher.width() << "x" << watcher.height()
        << ", frame tick " << watcher.ageMs() << " ms old (" << watcher.newFrames() << " frames read)\n";
    // Must come before the stop: savePng throws unless a fresh frame is held, and after the stop
    // the region is expected to go black.
    watcher.savePng(options.png);
    out << "Saved it to " << options.png.string() << "\n";

    bridge.stop();
    // The same check turned round: success now means the watcher has lost its fresh frame.
    if (!pollFrames(watcher, kBlackTimeout, [&] { return !watcher.holdsFreshFrame(); }))
        throw DemoFailure("the virtual cameras still get AI frames after the session stopped");
    out << "Session stopped: the virtual cameras get black again" << std::endl;
}

} // namespace zolte::live_demo
