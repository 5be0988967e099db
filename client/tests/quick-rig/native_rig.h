#pragma once

#include <QColor>
#include <QImage>
#include <QObject>

class QWindow;

// The context property `nativeRig`: what the live page's tests need below QML. Key presses marked as
// auto-repeats; the controller's calls on a NativeViewport (its source geometry and shown flags); and,
// on an X display, native windows filled with a colour the X server keeps drawing (as the video engine
// keeps drawing into them) and grabs of the whole screen, native windows included.
class NativeRig : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Sends a key press to `window` (a window or an item's window), as a held key's repeat when asked.
    Q_INVOKABLE void pressKey(QObject* window, int key, bool autoRepeat) const;
    // Holds `key` down on `window` as X11 sends it: a press, `repeats` repeats 500 ms on and 40 ms apart,
    // each a release and a press with one timestamp, and the release 20 ms after the last, by the events'
    // own times. The repeats are marked as repeats in turn, first unmarked, as on a busy machine.
    Q_INVOKABLE void holdKey(QObject* window, int key, int repeats);
    // Clicks the middle of `item` `count` times, `gapMs` apart by the events' own times, the first
    // `afterMs` after the last press sent here. The events take the platform's path, so double clicks
    // arise from those times as they do from a real pointer, however long the test takes to send them.
    Q_INVOKABLE void clickBurst(QObject* item, int count, int gapMs, int afterMs);
    Q_INVOKABLE bool setViewportSource(QObject* viewport, int width, int height, int rotation) const;
    Q_INVOKABLE bool showViews(QObject* viewport, bool local, bool remote) const;
    // Gives the native window `window` the background `colour` and clears it to that colour; false when
    // it has no native window or there is no X display.
    Q_INVOKABLE bool paintWindow(QObject* window, const QColor& colour) const;
    // Grabs the whole screen, keeps it for grabbedColour and saves it as <screenshots>/<name>.png; the path.
    Q_INVOKABLE QString grabScreen(const QString& name);
    // The colour at (x, y) of the last grab, "#rrggbb" (empty outside it).
    Q_INVOKABLE QString grabbedColour(int x, int y) const;

private:
    QImage m_grab;
    int m_pointerTime = 1000000; // the time of the last press sent, in ms
    quint64 m_keyTime = 1000000; // the time of the last key event holdKey sent, in ms
};
