/*
 * Sends keys and clicks to windows, drives a viewport, and paints and reads real X windows. Key
 * and pointer events carry made-up times from two counters that run on from call to call, so gaps
 * between presses do not depend on how fast a test runs. A screen grab is kept in the object, and
 * colours are read from it until the next grab replaces it.
 */
#include "native_rig.h"

#include "native/native_viewport.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QWindow>
#include <QtTest/qtestmouse.h>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

QWindow* windowOf(QObject* object) {
    if (auto* window = qobject_cast<QWindow*>(object))
        return window;
    if (auto* item = qobject_cast<QQuickItem*>(object))
        return item->window();
    return nullptr;
}

// The background of an X window is drawn by the server on every expose, so the colour stays put while the
// window moves, hides and shows again.
bool fillWithBackground(xcb_window_t window, const QColor& colour) {
    // A connection of its own to the default display. xcb_connect returns an object even on
    // failure, which has to be asked for its error and still be disconnected.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    const uint32_t pixel = colour.rgb() & 0xFFFFFFu;
    xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXEL, &pixel);
    // A width and height of 0 reach to the window's far edges. Checking this request waits for the
    // server's answer, so the background set before it has been handled too when the connection
    // closes.
    const xcb_void_cookie_t cleared = xcb_clear_area_checked(connection, 0, window, 0, 0, 0, 0);
    xcb_generic_error_t* error = xcb_request_check(connection, cleared);
    const bool ok = error == nullptr;
    std::free(error);
    xcb_disconnect(connection);
    return ok;
}

} // namespace

void NativeRig::pressKey(QObject* window, int key, bool autoRepeat) const {
    QWindow* target = windowOf(window);
    if (!target)
        return;
    // Sends the press alone, with no release after it, and leaves the event's time unset.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(target, &press);
}

void NativeRig::holdKey(QObject* window, int key, int repeats) {
    QWindow* target = windowOf(window);
    if (!target)
        return;
    const auto send = [target, key](QEvent::Type type, quint64 at, bool marked) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), marked);
        event.setTimestamp(at);
        QCoreApplication::sendEvent(target, &event);
    };
    // Keeps a second between this hold and the last event of the one before.
    m_keyTime += 1000;
    send(QEvent::KeyPress, m_keyTime, false);
    // The first round of the loop adds the other 40 ms. With two repeats the events fall at 0,
    // 500, 540 and 560 ms after the press.
    m_keyTime += 460;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        m_keyTime += 40;
        send(QEvent::KeyRelease, m_keyTime, repeat % 2 == 1);
        send(QEvent::KeyPress, m_keyTime, repeat % 2 == 1);
    }
    m_keyTime += 20;
    send(QEvent::KeyRelease, m_keyTime, false);
}

void NativeRig::clickBurst(QObject* item, int count, int gapMs, int afterMs) {
    auto* target = qobject_cast<QQuickItem*>(item);
    QWindow* window = target ? target->window() : nullptr;
    if (!window)
        return;
    const QPointF local = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    const QPointF global = window->mapToGlobal(local);
    // Counted from the last press of the previous burst: from 1000000, three clicks with `afterMs`
    // 1000 and `gapMs` 100 are pressed at 1001000, 1001100 and 1001200.
    m_pointerTime += afterMs;
    for (int press = 0; press < count; ++press) {
        if (press > 0)
            m_pointerTime += gapMs;
        qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, m_pointerTime);
        // The release's extra millisecond is not added to the counter, so `gapMs` runs from press
        // to press.
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, m_pointerTime + 1);
    }
}

bool NativeRig::setViewportSource(QObject* viewport, int width, int height, int rotation) const {
    auto* native = qobject_cast<NativeViewport*>(viewport);
    if (native)
        native->setSource(width, height, rotation);
    return native != nullptr;
}

bool NativeRig::showViews(QObject* viewport, bool local, bool remote) const {
    auto* native = qobject_cast<NativeViewport*>(viewport);
    if (native)
        native->setViewsShown(local, remote);
    return native != nullptr;
}

bool NativeRig::paintWindow(QObject* window, const QColor& colour) const {
    auto* native = qobject_cast<QWindow*>(window);
    // The handle is checked before winId() is called, because winId() would create a native window
    // that is not there yet. The platform check makes that id an X window's.
    if (!native || !native->handle() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    return fillWithBackground(static_cast<xcb_window_t>(native->winId()), colour);
}

QString NativeRig::grabScreen(const QString& name) {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Replaces the kept grab even when saving fails later; without a screen it becomes a null
    // image, in which no point is valid.
    m_grab = screen ? screen->grabWindow(0).toImage() : QImage();
    const QString folder = qEnvironmentVariable("ZOLTE_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return !m_grab.isNull() && m_grab.save(path) ? path : QString();
}

QString NativeRig::grabbedColour(int x, int y) const {
    if (!m_grab.valid(x, y))
        return {};
    return QColor(m_grab.pixel(x, y)).name();
}
