#pragma once

#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <optional>

// The item map a test build of the client keeps while ZOLTE_ITEM_MAP names its file: where each visible
// item with an object name is on the screen and what it shows, and the clicks the window took, so tests
// drive the real program by item names and see what their input did.
//
//   ItemMap map;
//   ClientRun run(x, home, {}, map.environment());
//   const std::optional<QRect> close = map.waitFor(QStringLiteral("windowClose"), 30000);
//   x.click(close->center());
class ItemMap {
public:
    // The left-button releases the window took, and where the last was (screen coordinates).
    struct Clicks {
        int count = 0;
        QPoint last;
    };

    ItemMap();

    [[nodiscard]] QString path() const { return m_folder.filePath(QStringLiteral("items.json")); }
    // `base` with ZOLTE_ITEM_MAP set to this map's file.
    [[nodiscard]] QProcessEnvironment environment(QProcessEnvironment base = {}) const;
    // The item's place on the screen now; none while the item is not shown.
    [[nodiscard]] std::optional<QRect> item(const QString& name) const;
    [[nodiscard]] bool enabled(const QString& name) const;
    // What a label or button says; empty while it is not shown.
    [[nodiscard]] QString text(const QString& name) const;
    // Whether a field holds `text`: its text, or for a password field (whose text stays out of the map)
    // as many characters.
    [[nodiscard]] bool holds(const QString& name, const QString& text) const;
    // Whether the item has the keyboard focus (the window has it, and the item has it there).
    [[nodiscard]] bool focused(const QString& name) const;
    // Whether a choice is made (a box ticked, a card or channel chosen); none for what is no choice.
    [[nodiscard]] std::optional<bool> checked(const QString& name) const;
    [[nodiscard]] Clicks clicks() const;
    // The process that keeps the map: the client (0 before its first map).
    [[nodiscard]] qint64 clientPid() const;
    // Waits until the item says `text`.
    [[nodiscard]] bool waitForText(const QString& name, const QString& text, int timeoutMs) const;
    // Waits (driving the event loop) until the item is shown and enabled.
    [[nodiscard]] std::optional<QRect> waitFor(const QString& name, int timeoutMs) const;
    // Where the item is when it is shown, enabled and still: at the same place in two looks a refresh of
    // the map apart, so a click aimed at it does not land where it was while it moved. None otherwise.
    [[nodiscard]] std::optional<QRect> stillPlace(const QString& name) const;
    // Waits until the item is no longer shown.
    [[nodiscard]] bool waitGone(const QString& name, int timeoutMs) const;

private:
    QTemporaryDir m_folder;
};
