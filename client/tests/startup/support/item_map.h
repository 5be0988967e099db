#pragma once

#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <optional>

// The item map a test build of the client keeps while ZOLTE_ITEM_MAP names its file: where each visible
// item with an object name is on the screen, so tests drive the real program by item names.
//
//   ItemMap map;
//   ClientRun run(x, home, {}, map.environment());
//   const std::optional<QRect> close = map.waitFor(QStringLiteral("windowClose"), 30000);
//   x.click(close->center());
class ItemMap {
public:
    ItemMap();

    [[nodiscard]] QString path() const { return m_folder.filePath(QStringLiteral("items.json")); }
    // `base` with ZOLTE_ITEM_MAP set to this map's file.
    [[nodiscard]] QProcessEnvironment environment(QProcessEnvironment base = {}) const;
    // The item's place on the screen now; none while the item is not shown.
    [[nodiscard]] std::optional<QRect> item(const QString& name) const;
    [[nodiscard]] bool enabled(const QString& name) const;
    // What a label or button says; empty while it is not shown.
    [[nodiscard]] QString text(const QString& name) const;
    // Waits until the item says `text`.
    [[nodiscard]] bool waitForText(const QString& name, const QString& text, int timeoutMs) const;
    // Waits (driving the event loop) until the item is shown and enabled.
    [[nodiscard]] std::optional<QRect> waitFor(const QString& name, int timeoutMs) const;
    // Waits until the item is no longer shown.
    [[nodiscard]] bool waitGone(const QString& name, int timeoutMs) const;

private:
    QTemporaryDir m_folder;
};
