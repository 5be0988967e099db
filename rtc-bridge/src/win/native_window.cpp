/*
 * Visibility, client size and repaint for a window passed as a 64-bit number, each checking first
 * that the handle still names a window.
 */
#include <windows.h>

#include "../os_slice.h"

namespace zolte::os {
namespace {

HWND hwndOf(std::uint64_t window) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}

} // namespace

bool windowVisible(std::uint64_t window) {
    return ::IsWindow(hwndOf(window)) && ::IsWindowVisible(hwndOf(window));
}

bool windowClientSize(std::uint64_t window, int& width, int& height) {
    RECT client{};
    if (!::IsWindow(hwndOf(window)) || !::GetClientRect(hwndOf(window), &client))
        return false;
    width = client.right - client.left;
    height = client.bottom - client.top;
    return true;
}

void repaintWindow(std::uint64_t window) {
    // The two NOW flags have erasing and painting done before the call returns.
    if (::IsWindow(hwndOf(window)))
        ::RedrawWindow(hwndOf(window), nullptr, nullptr,
                       RDW_ERASE | RDW_INVALIDATE | RDW_ERASENOW | RDW_UPDATENOW);
}

} // namespace zolte::os
