#pragma once

#include "bridge_fixture.h"
#include "region_reader.h"

#include <rtc_sdk/standin_control.h>

namespace zolte::testing {

// A handle with an engine whose USB camera previews at 1920x1080, ready for a session with the
// stand-in's loopback AI peer ("ai-peer").
class SessionTest : public BridgeHandleTest {
protected:
    static constexpr std::uint64_t kLocalWindow = 0x1001;
    static constexpr std::uint64_t kRemoteWindow = 0x1002;

    void SetUp() override;
    void TearDown() override;
    // Starts previewing the camera with that id and waits for its capture size.
    void preview(const std::string& cameraId, int width, int height);
    // Fills in the scripted details a test leaves alone.
    void script(const std::function<void(rtc_standin::Script&)>& change);
    int start(double fps = 30, int width = 1920, int height = 1080, std::uint64_t timestamp = 0,
              int transform = 0, const char* token = "token-1");
    [[nodiscard]] std::string usbCamera() const { return m_usbCamera; }
    [[nodiscard]] bool lastLogEntryIs(const std::string& entry) const;
    [[nodiscard]] std::string lastLogEntry() const;

    std::string m_usbCamera;
};

} // namespace zolte::testing
