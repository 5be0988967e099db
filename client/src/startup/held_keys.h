#pragma once

#include <QHash>
#include <QObject>

namespace startup {

// Makes a held Return, Enter or Space one press on every platform. Windows sends a held key's repeats as
// presses marked as repeats; X11 sends each repeat as a release and a press with one timestamp, and Qt
// marks them as repeats only when it sees the press before it hands on the release, which a busy
// machine often prevents. Marked repeats are taken here; so is an unmarked press that carries the
// timestamp of the key's release before it, once the key was down longer than a tap takes: a release
// and a press at one instant are no person's doing. The release of such a pair has gone on already;
// the buttons take no release of a key they did not see go down. Installed on the application, it
// looks at what reaches the windows only.
class HeldKeys : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Below the shortest delay before a key repeats on the desktops: a key down this long was held.
    static constexpr quint64 kHeldAfterMs = 200;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Hold {
        quint64 downAt = 0;
        quint64 releasedAt = 0;
        bool releasedWhileHeld = false;
    };
    QHash<int, Hold> m_holds;
};

// Installs the filter on the running application.
void installHeldKeys();

} // namespace startup
