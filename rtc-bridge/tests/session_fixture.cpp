#include "session_fixture.h"

namespace zolte::testing {

void SessionTest::SetUp() {
    BridgeHandleTest::SetUp();
    script([](rtc_standin::Script&) {});
    rtc_standin::Camera usb;
    ASSERT_TRUE(rtc_standin::cameraAt(0, &usb));
    m_usbCamera = usb.id;
    initialize(kLocalWindow, kRemoteWindow);
    preview(m_usbCamera, 1920, 1080);
}

void SessionTest::TearDown() {
    (void)zolte_rtc_stop(m_handle, 2000);
    BridgeHandleTest::TearDown();
}

void SessionTest::preview(const std::string& cameraId, int width, int height) {
    ASSERT_EQ(zolte_rtc_preview(m_handle, cameraId.c_str(), 1, 0, 0), 0);
    // A zero result does not show that capture has begun, so the size is polled from the snapshot.
    ASSERT_TRUE(waitUntil([&] {
        const auto s = snapshot();
        return s["sourceWidth"].integer() == width && s["sourceHeight"].integer() == height;
    }));
}

void SessionTest::script(const std::function<void(rtc_standin::Script&)>& change) {
    rtc_standin::Script s;
    s.statsIntervalMs = 50;
    s.callbackDelayMs = 2;
    change(s);
    rtc_standin::setScript(s);
}

int SessionTest::start(double fps, int width, int height, std::uint64_t timestamp, int transform,
                       const char* token) {
    return zolte_rtc_start(m_handle, "app-1", "channel-1", "user-1", "nonce-1", token, "", "session-1", "",
                           "ai-peer", timestamp, width, height, fps, 0, transform);
}

bool SessionTest::lastLogEntryIs(const std::string& entry) const {
    return lastLogEntry() == entry;
}

std::string SessionTest::lastLogEntry() const {
    const auto entries = logEntries();
    return entries.empty() ? std::string() : entries.back();
}

} // namespace zolte::testing
