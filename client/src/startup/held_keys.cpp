/*
 * Drops repeats of a held Return, Enter or Space by remembering, for each key, when it last went
 * down and up.
 */
#include "startup/held_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace startup {
namespace {

bool isPressKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

bool HeldKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWindowType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!isPressKey(key->key()))
        return false;
    if (key->isAutoRepeat())
        return true;
    Hold& hold = m_holds[key->key()];
    const quint64 at = key->timestamp();
    if (type == QEvent::KeyRelease) {
        hold.releasedAt = at;
        // After a press at 1000, a release at 1200 counts as held, one at 1199 as a tap.
        hold.releasedWhileHeld = at >= hold.downAt + kHeldAfterMs;
        return false;
    }
    if (hold.releasedWhileHeld && at == hold.releasedAt) {
        // downAt stays at the first press, so the next release in the same hold still passes the
        // 200 ms test.
        hold.releasedWhileHeld = false;
        return true;
    }
    hold.downAt = at;
    hold.releasedWhileHeld = false;
    return false;
}

void installHeldKeys() {
    QCoreApplication* application = QCoreApplication::instance();
    // The application must already exist; as the parent it deletes the filter.
    application->installEventFilter(new HeldKeys(application));
}

} // namespace startup
