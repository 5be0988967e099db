#pragma once

#include <cstdint>

namespace zolte::platform {

// Paints the whole client area of a native window black, from outside the toolkit that owns it (video
// windows that another engine renders into). Windows: an HWND filled with the stock black brush through
// GDI. X11: a window id filled on the display named by DISPLAY. False when there is no such window or no
// display.
bool fillWindowBlack(std::uintptr_t nativeWindow) noexcept;

} // namespace zolte::platform
