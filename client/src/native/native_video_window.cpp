/*
 * Keeps a blank video window black by repainting it after the base class has handled an expose or
 * resize.
 */
#include "native/native_video_window.h"

#include "zolte/platform/window_fill.h"

NativeVideoWindow::NativeVideoWindow(QWindow* parent)
    : QWindow(parent) {}

void NativeVideoWindow::paintBlack() {
    // Checked first because winId() would itself create the native window.
    if (handle())
        zolte::platform::fillWindowBlack(static_cast<std::uintptr_t>(winId()));
}

void NativeVideoWindow::exposeEvent(QExposeEvent* event) {
    QWindow::exposeEvent(event);
    if (m_blank && isExposed())
        paintBlack();
}

void NativeVideoWindow::resizeEvent(QResizeEvent* event) {
    QWindow::resizeEvent(event);
    if (m_blank && isExposed())
        paintBlack();
}
