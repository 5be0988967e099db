/*
 * Paints a picture into a window, stretched to its client area. The pixels are converted into a
 * pooled buffer, described by a bitmap header and drawn with GDI. An invalid window, an empty
 * picture or an empty client area draws nothing.
 */
#include <windows.h>

#include "engine.h"

namespace zolte::rtc_standin {

void drawIntoWindow(void* window, const Picture& picture) {
    const HWND hwnd = static_cast<HWND>(window);
    if (!::IsWindow(hwnd) || picture.width <= 0 || picture.height <= 0)
        return;
    RECT client{};
    if (!::GetClientRect(hwnd, &client) || client.right <= 0 || client.bottom <= 0)
        return;
    // GDI takes bottom-up rows of B, G, R, X: convert once per draw.
    FrameBuffer bgr = framePool().acquire(static_cast<std::size_t>(picture.width) * picture.height * 4);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* s = &picture.bytes[static_cast<std::size_t>(y) * picture.stride];
        // Flips the rows: at height 480, source row 0 lands in row 479.
        std::uint8_t* d = &bgr[static_cast<std::size_t>(picture.height - 1 - y) * picture.width * 4];
        for (int x = 0; x < picture.width; ++x) {
            d[x * 4] = s[x * 4 + 2];
            d[x * 4 + 1] = s[x * 4 + 1];
            d[x * 4 + 2] = s[x * 4];
            d[x * 4 + 3] = 255;
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = picture.width;
    // A positive height declares bottom-up rows, matching the flip above.
    info.bmiHeader.biHeight = picture.height;
    info.bmiHeader.biPlanes = 1;
    // With 4 bytes a pixel, rows need no alignment padding.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    if (HDC dc = ::GetDC(hwnd)) {
        ::SetStretchBltMode(dc, HALFTONE);
        ::StretchDIBits(dc, 0, 0, client.right, client.bottom, 0, 0, picture.width, picture.height,
                        bgr.data(), &info, DIB_RGB_COLORS, SRCCOPY);
        ::ReleaseDC(hwnd, dc);
    }
}

} // namespace zolte::rtc_standin
