// The stand-in engine paints into the native windows the bridge is given, as the vendor engine does: the
// camera preview into the local window, the AI peer's answer (the picture inverted, in a magenta frame)
// into the remote one, each scaled to its window. Runs on a private X display.

#include "bridge_fixture.h"

#include <array>
#include <cstdlib>
#include <rtc_sdk/standin_control.h>
#include <set>
#include <xcb/xcb.h>

namespace zolte::testing {
namespace {

// Windows of the test's own on the display the engine draws to (DISPLAY).
class XWindows {
public:
    // xcb_connect returns a connection object even when it fails, so the outcome has to be asked
    // through connected().
    XWindows()
        : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~XWindows() { xcb_disconnect(m_connection); }
    XWindows(const XWindows&) = delete;
    XWindows& operator=(const XWindows&) = delete;

    [[nodiscard]] bool connected() const { return !xcb_connection_has_error(m_connection); }

    // A mapped white window.
    xcb_window_t create(int x, int y, int width, int height) {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const xcb_window_t window = xcb_generate_id(m_connection);
        const std::uint32_t background = screen->white_pixel;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, screen->root,
                          static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                          static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &background);
        xcb_map_window(m_connection, window);
        // Requests are buffered, and the engine may draw over a connection of its own. Waiting for
        // a reply makes the server handle the create and map first, so the window exists for
        // others when its id is returned. The reply is heap memory for the caller to free.
        std::free(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
        return window;
    }
    void destroy(xcb_window_t window) {
        xcb_destroy_window(m_connection, window);
        // The window is gone, so this query gets an error and a null reply, which free accepts.
        // The round trip still ensures that the destroy has been carried out before returning.
        std::free(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    }

    // The window's pixel as 0xRRGGBB.
    std::uint32_t pixel(xcb_window_t window, int x, int y) {
        auto* image = xcb_get_image_reply(m_connection,
                                          xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                                                        static_cast<std::int16_t>(x),
                                                        static_cast<std::int16_t>(y), 1, 1, ~0u),
                                          nullptr);
        // Has bits above the 24 colour bits, so a failed read equals neither kWhite nor kMagenta.
        std::uint32_t value = 0xffffffff;
        if (image && xcb_get_image_data_length(image) >= 4) {
            const std::uint8_t* bgrx = xcb_get_image_data(image);
            // The bytes come as blue, green, red and a filler: ff 00 ff gives 0xff00ff.
            value = (std::uint32_t(bgrx[2]) << 16) | (std::uint32_t(bgrx[1]) << 8) | bgrx[0];
        }
        std::free(image);
        return value;
    }

private:
    xcb_connection_t* m_connection;
};

constexpr std::uint32_t kWhite = 0xffffff;
constexpr std::uint32_t kMagenta = 0xff00ff;

// Gives each test two windows and a running camera preview, but no session; tests that need one
// call start(). The X connection is a member, so it outlives TearDown and the windows are still
// there while the bridge stops.
class NativeViewsTest : public BridgeHandleTest {
protected:
    void SetUp() override {
        // Leaves before the base SetUp, so no bridge work is done without a display.
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display (the test runs under with-private-display)";
        ASSERT_TRUE(m_windows.connected());
        BridgeHandleTest::SetUp();
        rtc_standin::Script script;
        script.statsIntervalMs = 50;
        script.callbackDelayMs = 2;
        rtc_standin::setScript(script);
        m_local = m_windows.create(0, 0, 320, 180);
        // The local window covers x 0 to 319 and this one begins at 330. They must not overlap,
        // since the contents of a covered part cannot be read back reliably.
        m_remote = m_windows.create(330, 0, 240, 135);
        initialize(m_local, m_remote);
        rtc_standin::Camera usb;
        ASSERT_TRUE(rtc_standin::cameraAt(0, &usb));
        ASSERT_EQ(zolte_rtc_preview(m_handle, usb.id, 1, 0, 0), 0);
        ASSERT_TRUE(waitFor("sourceWidth", 1920)); // the capture runs
    }
    void TearDown() override {
        // gtest runs TearDown even after SetUp skipped or failed, so there may be no handle to
        // stop.
        if (m_handle)
            (void)zolte_rtc_stop(m_handle, 2000);
        BridgeHandleTest::TearDown();
    }
    // Tells that the start call was accepted; pictures arrive later, so the tests then wait on
    // viewDraws.
    bool start() {
        return zolte_rtc_start(m_handle, "app-1", "channel-1", "user-1", "nonce-1", "token-1", "",
                               "session-1", "", "ai-peer", 1700000000, 1920, 1080, 30, 0, 0) == 0;
    }
    // The distinct colours along the window's middle row.
    std::set<std::uint32_t> middleRowColours(xcb_window_t window, int width, int height) {
        std::set<std::uint32_t> colours;
        // One sample every 8 pixels: x = 4, 12, ... 316 makes 40 samples for a width of 320. A
        // window filled with one colour yields a set of size 1.
        for (int x = 4; x < width; x += 8)
            colours.insert(m_windows.pixel(window, x, height / 2));
        return colours;
    }

    XWindows m_windows;
    xcb_window_t m_local = 0;
    xcb_window_t m_remote = 0;
};

TEST_F(NativeViewsTest, PreviewFillsTheLocalWindow) {
    ASSERT_TRUE(waitUntil([&] { return rtc_standin::viewDraws(m_local) >= 3; }));
    // The four corner pixels, with 319 and 179 being the last column and row of 320x180. The
    // window's background is white, so another colour there means the picture was scaled to the
    // full size.
    for (const auto& [x, y] : std::array<std::pair<int, int>, 4>{{{0, 0}, {319, 0}, {0, 179}, {319, 179}}})
        EXPECT_NE(m_windows.pixel(m_local, x, y), kWhite) << x << "," << y << ": the whole window is painted";
    EXPECT_GE(middleRowColours(m_local, 320, 180).size(), 4u) << "the colour bars of the test picture";
    // The middle of the 240x135 window still shows its background.
    EXPECT_EQ(m_windows.pixel(m_remote, 120, 67), kWhite) << "nothing remote before a session";
}

TEST_F(NativeViewsTest, AiPictureFillsTheRemoteWindow) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(waitUntil([&] { return rtc_standin::viewDraws(m_remote) >= 3; }));
    // The corners lie on the magenta frame, so the match shows that the frame reaches the window's
    // edges and is not cut off.
    for (const auto& [x, y] : std::array<std::pair<int, int>, 4>{{{0, 0}, {239, 0}, {0, 134}, {239, 134}}})
        EXPECT_EQ(m_windows.pixel(m_remote, x, y), kMagenta) << x << "," << y << ": the AI frame's edge";
    EXPECT_GE(middleRowColours(m_remote, 240, 135).size(), 4u) << "the inverted camera picture inside";
    EXPECT_GE(middleRowColours(m_local, 320, 180).size(), 4u) << "the preview goes on beside it";
}

TEST_F(NativeViewsTest, AWindowThatWentAwayIsLeftAlone) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(waitUntil([&] { return rtc_standin::viewDraws(m_remote) >= 1; }));
    // Destroyed while the engine is drawing into it. Both counters are read afterwards, so the
    // progress checked below happened without the window.
    m_windows.destroy(m_remote);
    const std::uint64_t local = rtc_standin::viewDraws(m_local);
    const std::uint64_t returned = rtc_standin::remoteFramesReturned();
    // Waits for ten more remote frames, for at most 20 seconds.
    EXPECT_TRUE(rtc_standin::waitRemoteFramesReturned(returned + 10, 20000)) << "the session goes on";
    EXPECT_GT(rtc_standin::viewDraws(m_local), local);
    EXPECT_GE(middleRowColours(m_local, 320, 180).size(), 4u);
}

} // namespace
} // namespace zolte::testing
