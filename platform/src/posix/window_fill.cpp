#include "zolte/platform/window_fill.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <xcb/xcb.h>

// X11 windows are server objects: any client connection may draw into them, so the fill uses a
// connection of its own rather than reaching into the toolkit's.
namespace zolte::platform {
namespace {

struct Display {
    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
    ~Display() {
        if (connection)
            xcb_disconnect(connection);
    }
};

// Opened once on first use; calls are serialised because one xcb connection is shared by every caller.
std::mutex displayLock;

Display* display() {
    static std::unique_ptr<Display> shared = [] {
        auto opened = std::make_unique<Display>();
        const char* name = std::getenv("DISPLAY");
        if (!name || !*name)
            return opened;
        int screenNumber = 0;
        opened->connection = xcb_connect(name, &screenNumber);
        if (xcb_connection_has_error(opened->connection))
            return opened;
        auto screens = xcb_setup_roots_iterator(xcb_get_setup(opened->connection));
        for (int i = 0; i < screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        opened->screen = screens.rem ? screens.data : nullptr;
        return opened;
    }();
    return shared->screen ? shared.get() : nullptr;
}

} // namespace

bool fillWindowBlack(std::uintptr_t nativeWindow) noexcept {
    if (nativeWindow == 0 || nativeWindow > UINT32_MAX)
        return false;
    const std::lock_guard guard(displayLock);
    Display* shared = display();
    if (!shared)
        return false;
    xcb_connection_t* connection = shared->connection;
    const auto window = static_cast<xcb_window_t>(nativeWindow);

    xcb_generic_error_t* error = nullptr;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), &error);
    std::free(error);
    if (!geometry)
        return false;
    const xcb_rectangle_t area{0, 0, geometry->width, geometry->height};
    std::free(geometry);

    const xcb_gcontext_t context = xcb_generate_id(connection);
    const uint32_t foreground = shared->screen->black_pixel;
    xcb_create_gc(connection, context, window, XCB_GC_FOREGROUND, &foreground);
    const xcb_void_cookie_t filled = xcb_poly_fill_rectangle_checked(connection, window, context, 1, &area);
    xcb_free_gc(connection, context);
    error = xcb_request_check(connection, filled);
    const bool ok = error == nullptr;
    std::free(error);
    return ok;
}

} // namespace zolte::platform
