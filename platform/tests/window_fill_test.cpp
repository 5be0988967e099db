/*
 * Checks that fillWindowBlack turns a real window black and returns false for an id that names no
 * window. The platform picks one of two sets of tests: Win32 windows on a desktop of their own, or
 * an X window on a private Xvfb server. The painting tests follow one path: make the window white,
 * read pixels back to prove it, fill, then read again. Without the white step, a window that was
 * black from the start would pass. The desktop or server has to exist before the first window is
 * created.
 */
#include "zolte/platform/window_fill.h"

#include <gtest/gtest.h>

#ifdef _WIN32
// Real windows under Wine need an X display: the test runs on a private one (with-private-display).
#include <windows.h>

#include <string>

namespace {

// Windows of a desktop of the test's own: other Wine processes of the prefix, started without a display,
// may hold the default desktop, whose windows then have no display driver.
struct OwnDesktop {
    HDESK handle = nullptr;
    // SetThreadDesktop fails for a thread that already owns windows, so this has to run before the
    // thread creates its first one. The process id in the name keeps test processes running side
    // by side on separate desktops.
    OwnDesktop() {
        const std::wstring name = L"ZolteWindowFillTest" + std::to_wstring(::GetCurrentProcessId());
        handle = ::CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
        if (handle)
            ::SetThreadDesktop(handle);
    }
};

struct TestWindow {
    HWND handle = nullptr;
    TestWindow() {
        // Static, so the desktop is made once, by the first TestWindow, and shared by later ones.
        // It stands ahead of CreateWindowExW because a window belongs to the desktop its thread is
        // on at creation.
        static const OwnDesktop desktop;
        // The second TestWindow of a process registers the same name again. That call fails and
        // its result is ignored, since the class from the first is still registered.
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = L"ZolteWindowFillTest";
        ::RegisterClassW(&windowClass);
        // A WS_POPUP window without border or caption styles has no frame, so the client area is
        // the full 160 by 120 that the pixel checks count on.
        handle = ::CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 160, 120, nullptr,
                                   nullptr, windowClass.hInstance, nullptr);
    }
    ~TestWindow() {
        // A test that destroys the window itself sets the handle to null, and the destructor then
        // leaves it alone.
        if (handle)
            ::DestroyWindow(handle);
    }
};

COLORREF pixelAt(HWND window, int x, int y) {
    HDC context = ::GetDC(window);
    // GetPixel returns CLR_INVALID for a point it cannot read, which equals neither the white nor
    // the black the tests compare with.
    const COLORREF colour = ::GetPixel(context, x, y);
    ::ReleaseDC(window, context);
    return colour;
}

} // namespace

TEST(WindowFill, PaintsTheWholeClientAreaBlack) {
    TestWindow window;
    ASSERT_NE(window.handle, nullptr);
    ::ShowWindow(window.handle, SW_SHOWNOACTIVATE);
    HDC context = ::GetDC(window.handle);
    // Right and bottom are exclusive: this covers x 0 to 159 and y 0 to 119.
    RECT all{0, 0, 160, 120};
    ::FillRect(context, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::ReleaseDC(window.handle, context);
    // Proves that the window can be drawn on and read back before the fill is judged.
    ASSERT_EQ(pixelAt(window.handle, 5, 5), RGB(255, 255, 255));

    ASSERT_TRUE(zolte::platform::fillWindowBlack(reinterpret_cast<std::uintptr_t>(window.handle)));
    // Two opposite corners and the middle: a fill one pixel short would leave (159, 119) white.
    for (const POINT point : {POINT{0, 0}, POINT{80, 60}, POINT{159, 119}})
        EXPECT_EQ(pixelAt(window.handle, point.x, point.y), RGB(0, 0, 0)) << point.x << "," << point.y;
}

TEST(WindowFill, RefusesAMissingWindow) {
    EXPECT_FALSE(zolte::platform::fillWindowBlack(0));
    TestWindow window;
    // The number is kept past DestroyWindow, so the function gets a handle that was real but no
    // longer names a window.
    const auto gone = reinterpret_cast<std::uintptr_t>(window.handle);
    ::DestroyWindow(window.handle);
    // Cleared so that the destructor does not destroy the window a second time.
    window.handle = nullptr;
    EXPECT_FALSE(zolte::platform::fillWindowBlack(gone));
}

#else
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// A private X server for the test, so it runs the same on a desktop and on a headless machine.
class PrivateXServer {
public:
    // Starts Xvfb in a child and learns its display through a pipe. With -displayfd the server
    // picks a free display number itself and writes it once it accepts connections, so no number
    // is hard-coded and no sleep is needed.
    PrivateXServer() {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            // The child keeps the write end open across exec and names it to Xvfb by its number.
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                     "320x240x24", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // Reads up to the newline: "99" becomes ":99". If Xvfb cannot be started, the child exits,
        // the last write end closes, read returns 0 and the number stays empty. This relies on the
        // parent closing its own write end first; otherwise the read would block forever.
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (!number.empty())
            m_display = ":" + number;
    }
    ~PrivateXServer() {
        // The check matters for a failed fork too: kill with a pid of -1 would signal every
        // process the user may signal. The wait reaps the child so that no zombie is left.
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    // A copy would make two destructors stop and reap the same process.
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
    [[nodiscard]] const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    // Empty means that no server came up; the test then skips itself.
    std::string m_display;
};

} // namespace

TEST(WindowFill, PaintsAnXWindowBlack) {
    // Declared first so that it is destroyed last, after the connection to it has been closed.
    PrivateXServer server;
    if (server.display().empty())
        GTEST_SKIP() << "Xvfb is not available";
    ::setenv("DISPLAY", server.display().c_str(), 1);

    xcb_connection_t* connection = xcb_connect(server.display().c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(connection));
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    // White as the background lets the server paint the window white when it is mapped, so the
    // later black can only come from the fill.
    const uint32_t background = screen->white_pixel;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 10, 10, 64, 48, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &background);
    xcb_map_window(connection, window);
    // A round trip: the map (and its background paint) is done before the fill arrives.
    std::free(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));

    // Fetches the raw pixels of the whole 64 by 48 window. A failed request gives an empty string,
    // which the callers have to tell apart from black. The bytes are copied because the reply is
    // malloc'd and freed here.
    auto pixels = [&] {
        auto* image = xcb_get_image_reply(
            connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, 64, 48, ~0u),
            nullptr);
        std::string bytes;
        if (image)
            bytes.assign(reinterpret_cast<const char*>(xcb_get_image_data(image)),
                         static_cast<std::size_t>(xcb_get_image_data_length(image)));
        std::free(image);
        return bytes;
    };
    ASSERT_NE(pixels().find('\xff'), std::string::npos) << "the window starts white";

    EXPECT_FALSE(zolte::platform::fillWindowBlack(0));
    // A non-zero id that this test did not create must be refused as well.
    EXPECT_FALSE(zolte::platform::fillWindowBlack(0x7fffff0));
    ASSERT_TRUE(zolte::platform::fillWindowBlack(window));
    const std::string after = pixels();
    // An empty string holds no non-zero byte either, so a failed read would pass the next check
    // without this one.
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.find_first_not_of('\0'), std::string::npos) << "every pixel is black";
    xcb_disconnect(connection);
}
#endif
