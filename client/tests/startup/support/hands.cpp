#include "support/hands.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <optional>

namespace {

int remaining(const QDeadlineTimer& deadline) {
    return static_cast<int>(deadline.remainingTime());
}

} // namespace

bool Hands::clickUntil(const std::function<std::optional<QPoint>(const QDeadlineTimer&)>& aim, int presses,
                       const std::function<bool()>& took, const QString& what) const {
    QDeadlineTimer deadline(kWaitMs);
    while (!took()) {
        const std::optional<QPoint> at = aim(deadline);
        if (!at)
            return took();
        // X gives a click to the window under the pointer: one that is not the client's never reaches
        // it (the window is not there yet, or another lies over it), and is made again.
        if (!m_x.pointerOverWindowOf(*at, m_items.clientPid())) {
            if (deadline.hasExpired()) {
                qWarning().noquote() << what << "found no window of the client under the pointer";
                return false;
            }
            qWarning().noquote() << what << "would go to another window than the client's: once more";
            continue;
        }
        const ItemMap::Clicks before = m_items.clicks();
        if (presses == 2)
            m_x.doubleClick(*at);
        else
            m_x.click(*at);
        // The client has had the click once its map counts it there. A click it had and did not act on
        // is the client's fault: it is named, never made again.
        const bool had = waitUntil(
            [&] {
                const ItemMap::Clicks now = m_items.clicks();
                return (now.count >= before.count + presses && now.last == *at) || took();
            },
            remaining(deadline));
        if (!had) {
            qWarning().noquote() << what << "went to the client's window, and the client never had it";
            return false;
        }
        if (waitUntil(took, remaining(deadline)))
            return true;
        qWarning().noquote() << what << "reached the client (its map counted it) and did not take";
        return false;
    }
    return true;
}

bool Hands::clickAt(QPoint at, const std::function<bool()>& took, int presses) const {
    return clickUntil([at](const QDeadlineTimer&) { return std::optional(at); }, presses, took,
                      QStringLiteral("the click at %1,%2").arg(at.x()).arg(at.y()));
}

bool Hands::click(const QString& name, const std::function<bool()>& took, int presses) const {
    const auto itemPlace = [&](const QDeadlineTimer& deadline) -> std::optional<QPoint> {
        std::optional<QRect> place;
        waitUntil([&] { return took() || (place = m_items.stillPlace(name)); }, remaining(deadline));
        return place ? std::optional(place->center()) : std::nullopt;
    };
    return clickUntil(
        itemPlace, presses, took,
        (presses == 2 ? QStringLiteral("the double click on ") : QStringLiteral("the click on ")) + name);
}

bool Hands::choose(const QString& name) const {
    return click(name, [&] { return m_items.checked(name).value_or(false); });
}

bool Hands::enter(const QString& name, const QString& text) const {
    QDeadlineTimer deadline(kWaitMs);
    const auto focused = [&] { return m_items.focused(name); };
    // Keys go where the keyboard focus is. While the field keeps it, what is typed reaches it, and
    // what does not show is the client's fault; keys typed while it lost the focus (the window manager
    // gave it elsewhere) went elsewhere, and are typed again.
    while (!deadline.hasExpired()) {
        if (!click(name, focused))
            return false;
        if (!m_items.holds(name, QString())) {
            m_x.key(QStringLiteral("ctrl+a"));
            m_x.key(QStringLiteral("BackSpace"));
            if (!waitUntil([&] { return m_items.holds(name, QString()) || !focused(); }, remaining(deadline)))
                break;
            if (!focused())
                continue;
        }
        type(text);
        if (!waitUntil([&] { return m_items.holds(name, text) || !focused(); }, remaining(deadline)))
            break;
        if (m_items.holds(name, text))
            return true;
        qWarning().noquote() << name << "lost the keyboard focus while typed into: once more";
    }
    qWarning().noquote() << "the keys typed into" << name
                         << "reached it (it kept the focus), and it does not hold what was typed";
    return false;
}

void Hands::type(const QString& text) const {
    m_x.tool(QStringLiteral("xdotool"),
             {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}
