#include "engine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <xcb/xcb.h>

// On X11 a window id names a server object that any client may draw into: the engine paints each
// picture into the window it was given over a connection of its own, scaled to the window's size as the
// Windows slice does. Without a display, or for an id that names no window, nothing is drawn.
namespace zolte::rtc_standin {
namespace {

struct Display {
    xcb_connection_t* connection = nullptr;
    std::uint32_t maxRequestBytes = 0;
};

std::mutex displayLock; // one connection, drawn into from the engine's camera and AI peer threads

// Opened once and never closed: a program may end (exit() on a lost display, say) while an engine still
// draws, and the engine's threads must not meet a connection its finalizers freed. The system closes it
// with the process.
Display* display() {
    static Display* const shared = [] {
        auto* opened = new Display;
        const char* name = std::getenv("DISPLAY");
        if (!name || !*name)
            return opened;
        xcb_connection_t* connection = xcb_connect(name, nullptr);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            return opened;
        }
        opened->connection = connection;
        opened->maxRequestBytes = xcb_get_maximum_request_length(connection) * 4;
        return opened;
    }();
    return shared->connection ? shared : nullptr;
}

// 32 bits per pixel, least significant byte first, for windows of depth 24 or 32 (true colour).
bool drawable(const xcb_setup_t* setup, std::uint8_t depth) {
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || (depth != 24 && depth != 32))
        return false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel == 32;
    return false;
}

// The RGBA picture scaled (nearest sample) to `width` x `height` as B, G, R, X pixels.
FrameBuffer scaledBgrx(const Picture& picture, int width, int height) {
    FrameBuffer pixels = framePool().acquire(static_cast<std::size_t>(width) * height * 4);
    const auto sourceX = std::make_unique_for_overwrite<int[]>(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        sourceX[x] = static_cast<int>(static_cast<std::int64_t>(x) * picture.width / width) * 4;
    const std::uint8_t* const source = picture.bytes.data();
    std::uint8_t* const target = pixels.data();
    for (int y = 0; y < height; ++y) {
        const int sy = static_cast<int>(static_cast<std::int64_t>(y) * picture.height / height);
        const std::uint8_t* row = source + static_cast<std::size_t>(sy) * picture.stride;
        std::uint8_t* out = target + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, out += 4) {
            const std::uint8_t* in = row + sourceX[x];
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            out[3] = 0xff;
        }
    }
    return pixels;
}

// Errors of the drawing requests (a window that has gone) are not waited for; they are read and dropped.
void dropPendingEvents(xcb_connection_t* connection) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
        std::free(event);
}

} // namespace

void drawIntoWindow(void* window, const Picture& picture) {
    const auto id = reinterpret_cast<std::uintptr_t>(window);
    if (id == 0 || id > UINT32_MAX || picture.width <= 0 || picture.height <= 0)
        return;
    const std::lock_guard guard(displayLock);
    Display* shared = display();
    if (!shared)
        return;
    xcb_connection_t* connection = shared->connection;
    const auto target = static_cast<xcb_window_t>(id);
    xcb_generic_error_t* error = nullptr;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, target), &error);
    std::free(error);
    if (!geometry)
        return;
    const int width = geometry->width;
    const int height = geometry->height;
    const std::uint8_t depth = geometry->depth;
    std::free(geometry);
    if (width <= 0 || height <= 0 || !drawable(xcb_get_setup(connection), depth))
        return;

    const FrameBuffer pixels = scaledBgrx(picture, width, height);
    const xcb_gcontext_t context = xcb_generate_id(connection);
    xcb_create_gc(connection, context, target, 0, nullptr);
    // One request carries at most the server's maximum length: the picture goes in bands of rows.
    const int rowBytes = width * 4;
    const int rowsPerBand = std::max(1, static_cast<int>((shared->maxRequestBytes - 64) / rowBytes));
    for (int top = 0; top < height; top += rowsPerBand) {
        const int rows = std::min(rowsPerBand, height - top);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, target, context,
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(rows), 0,
                      static_cast<std::int16_t>(top), 0, depth, static_cast<std::uint32_t>(rows) * rowBytes,
                      &pixels[static_cast<std::size_t>(top) * rowBytes]);
    }
    xcb_free_gc(connection, context);
    xcb_flush(connection);
    dropPendingEvents(connection);
}

} // namespace zolte::rtc_standin
