/*
 * Turns the shown items of a tree into a flat list of text entries and compares two such lists. A
 * snapshot walks the tree parent first, so the order of entries carries meaning: the comparison
 * steps through both lists side by side and uses that order to tell a moved item from one that
 * came or went. Entries stay plain strings between the two calls and are split up again for the
 * comparison.
 */
#include "layout_snapshot.h"

#include "fit_faults.h"

#include <QQuickItem>
#include <QRectF>
#include <cmath>

namespace {

// Entries are `what` and the rect's four figures, joined by a character no text of the interface holds.
constexpr QChar kSeparator = QChar(0x1F);

void collect(const QQuickItem* item, QStringList& entries) {
    // A hidden item takes its whole subtree out of the snapshot.
    if (!shown(item))
        return;
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    entries.append(QStringList{describe(item), QString::number(rect.x()), QString::number(rect.y()),
                               QString::number(rect.width()), QString::number(rect.height())}
                       .join(kSeparator));
    for (const QQuickItem* child : item->childItems())
        collect(child, entries);
}

struct Entry {
    QString what;
    QRectF rect;
};

Entry parse(const QString& entry) {
    const QStringList parts = entry.split(kSeparator);
    return {parts.value(0), QRectF(parts.value(1).toDouble(), parts.value(2).toDouble(),
                                   parts.value(3).toDouble(), parts.value(4).toDouble())};
}

// Whether an entry from `from` on names `what`.
bool namesLater(const QStringList& entries, qsizetype from, const QString& what) {
    // Looks ahead from the current place, so entries already paired do not count as a match.
    for (qsizetype i = from; i < entries.size(); ++i)
        if (entries.at(i).section(kSeparator, 0, 0) == what)
            return true;
    return false;
}

bool same(const QRectF& a, const QRectF& b) {
    constexpr qreal slack = 0.5;
    return std::abs(a.x() - b.x()) <= slack && std::abs(a.y() - b.y()) <= slack &&
           std::abs(a.width() - b.width()) <= slack && std::abs(a.height() - b.height()) <= slack;
}

QString place(const QRectF& rect) {
    return QStringLiteral("%1,%2 %3 x %4")
        .arg(rect.x(), 0, 'f', 1)
        .arg(rect.y(), 0, 'f', 1)
        .arg(rect.width(), 0, 'f', 1)
        .arg(rect.height(), 0, 'f', 1);
}

} // namespace

QStringList layoutSnapshot(const QQuickItem* root) {
    QStringList entries;
    if (root)
        collect(root, entries);
    return entries;
}

QStringList layoutDifferences(const QStringList& fresh, const QStringList& now) {
    QStringList found;
    qsizetype f = 0;
    qsizetype n = 0;
    while (f < fresh.size() || n < now.size()) {
        const Entry before = f < fresh.size() ? parse(fresh.at(f)) : Entry{};
        const Entry after = n < now.size() ? parse(now.at(n)) : Entry{};
        // Equal names pair up in list order, so several items of one name are matched first with
        // first. The text is part of the name: a changed text shows up as one item gone and one
        // come.
        if (f < fresh.size() && n < now.size() && before.what == after.what) {
            if (!same(before.rect, after.rect))
                found.append(after.what + QStringLiteral(" at ") + place(after.rect) +
                             QStringLiteral(", fresh ") + place(before.rect));
            ++f;
            ++n;
        } else if (n < now.size() && !namesLater(fresh, f, after.what)) {
            // With A, B, C now and A, C when fresh, B is not found further on in `fresh`, so it is
            // new and `now` alone moves on.
            found.append(after.what + QStringLiteral(" shown, not when fresh"));
            ++n;
        } else {
            // Either `now` has run out or its item comes later in `fresh`, so the fresh item is
            // the one missing.
            found.append(before.what + QStringLiteral(" not shown, shown when fresh"));
            ++f;
        }
    }
    return found;
}
