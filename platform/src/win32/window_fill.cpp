/*
 * Paints a window's client area black once, directly on its device context, and reports whether
 * that worked.
 */
#include "zolte/platform/window_fill.h"

#include <windows.h>

namespace zolte::platform {

bool fillWindowBlack(std::uintptr_t nativeWindow) noexcept {
    const auto window = reinterpret_cast<HWND>(nativeWindow);
    if (!window || !::IsWindow(window))
        return false;
    RECT client{};
    if (!::GetClientRect(window, &client))
        return false;
    HDC context = ::GetDC(window);
    if (!context)
        return false;
    // Stock brushes need no deletion. The result is kept so that the context is released either
    // way.
    const bool filled = ::FillRect(context, &client, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH))) != 0;
    ::ReleaseDC(window, context);
    return filled;
}

} // namespace zolte::platform
