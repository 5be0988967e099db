#pragma once

#include "zolte_rtc_bridge.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zolte::live_demo {

struct CameraEntry {
    std::string id;
    std::string name;
    bool usb = false;
};

struct CaptureSize {
    int width = 0;
    int height = 0;
};

// The figures of one media snapshot that the demo prints.
struct SessionFigures {
    bool active = false;
    std::int64_t captureFps = 0;
    std::int64_t sentFps = 0;
    std::int64_t decodeFps = 0;
    std::int64_t renderFps = 0;
    std::int64_t outputWidth = 0;
    std::int64_t outputHeight = 0;
    std::int64_t outputWrittenFrames = 0;
    std::int64_t joinResult = 0;
    std::int64_t connectionStatus = 0;
    std::int64_t errorCode = 0;
};

// One bridge handle, used from one thread as the C interface asks. Every step checks its result and
// throws DemoFailure naming the step; the destructor stops a session still running and destroys the
// handle.
class BridgeSession {
public:
    BridgeSession();
    ~BridgeSession();
    BridgeSession(const BridgeSession&) = delete;
    BridgeSession& operator=(const BridgeSession&) = delete;

    void initialize(const std::filesystem::path& sdkLogFolder);
    [[nodiscard]] std::vector<CameraEntry> cameras();
    // Starts the camera's preview and waits until it captures; returns the capture size.
    CaptureSize preview(const std::string& cameraId, std::chrono::milliseconds timeout);
    void armVirtualOutput();
    void start(const CaptureSize& size, double frameRate, const std::string& aiPeer);
    void waitForAiPicture(std::chrono::milliseconds timeout);
    [[nodiscard]] SessionFigures figures();
    void stop();

private:
    [[noreturn]] void fail(const std::string& step) const;
    [[nodiscard]] std::string snapshotText();

    zolte_rtc_handle m_handle = nullptr;
    bool m_started = false;
};

} // namespace zolte::live_demo
