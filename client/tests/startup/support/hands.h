#pragma once

#include "support/item_map.h"
#include "support/x_session.h"

#include <QDeadlineTimer>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

// A person's hands on the window of a client whose test build keeps an item map (ItemMap): pointer and
// keyboard through xdotool, as a person on a slow machine uses them. They act on an item once it can
// take the input (shown, enabled and still; a field once it has the keyboard focus) and see that the
// click or the text took. They act again only on input the client did not get: a click X gave to
// another window than the client's, keys typed while the field had lost the keyboard focus. A click the
// client had (the map counts the clicks the window takes) and did not act on, or a text typed into the
// field that kept the focus and does not show, fails the action and is named in the log.
class Hands {
public:
    Hands(const XSession& x, const ItemMap& items)
        : m_x(x)
        , m_items(items) {}

    // Clicks at `at` (twice, for a double click) until `took` says it took; true at once when it already
    // says so.
    [[nodiscard]] bool clickAt(QPoint at, const std::function<bool()>& took, int presses = 1) const;
    // Clicks an item by its name (twice, for a double click) until `took` says the click took (a form
    // changed, a panel came).
    [[nodiscard]] bool click(const QString& name, const std::function<bool()>& took, int presses = 1) const;
    // Clicks a choice (a box, a card, a channel) until it is made.
    [[nodiscard]] bool choose(const QString& name) const;
    // Puts `text` into a field: focuses it, empties it, types, and sees it hold the text.
    [[nodiscard]] bool enter(const QString& name, const QString& text) const;
    // Types into whatever has the keyboard focus.
    void type(const QString& text) const;

    // How long an action may take in all.
    static constexpr int kWaitMs = 30000;

private:
    // Clicks `presses` times at the place `aim` finds (none once `took` holds or time is up) until `took`
    // holds; `what` names the click in the log when it is made again or did not take.
    [[nodiscard]] bool clickUntil(const std::function<std::optional<QPoint>(const QDeadlineTimer&)>& aim,
                                  int presses, const std::function<bool()>& took, const QString& what) const;

    const XSession& m_x;
    const ItemMap& m_items;
};
