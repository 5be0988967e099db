#include "strike_faults.h"

#include "fit_faults.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>

namespace {

// A row counts as a strike when this share of the text's width is in its colour: the gaps between glyphs
// keep every row of glyphs alone well below it.
constexpr double kStrikeShare = 0.9;
// How far a pixel may be from the text's colour, per channel, and still count as that colour.
constexpr int kColourSlack = 48;

bool meantStruck(const QQuickItem* item) {
    return item->property("struck").toBool() || item->property("font").value<QFont>().strikeOut();
}

bool inColour(QRgb pixel, const QColor& colour) {
    return std::abs(qRed(pixel) - colour.red()) <= kColourSlack &&
           std::abs(qGreen(pixel) - colour.green()) <= kColourSlack &&
           std::abs(qBlue(pixel) - colour.blue()) <= kColourSlack;
}

// Whether some row of `area` (window pixels) is in `colour` over nearly all its width.
bool holdsStrike(const QImage& image, const QRect& area, const QColor& colour) {
    const QRect inside = area.intersected(image.rect());
    if (inside.width() < 2)
        return true; // nothing to tell a strike by
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        int matching = 0;
        for (int x = inside.left(); x <= inside.right(); ++x)
            matching += inColour(image.pixel(x, y), colour) ? 1 : 0;
        if (matching >= kStrikeShare * inside.width())
            return true;
    }
    return false;
}

void collect(const QQuickItem* item, const QImage& image, QStringList& found) {
    if (!shown(item))
        return;
    if (isText(item) && meantStruck(item)) {
        // The painted text, less a pixel at each side, where antialiasing fades the line's ends.
        const QRectF painted = item->mapRectToScene(item->boundingRect());
        const QRect area(QPoint(int(std::ceil(painted.left())) + 1, int(std::floor(painted.top()))),
                         QPoint(int(std::floor(painted.right())) - 2, int(std::ceil(painted.bottom())) - 1));
        const QColor colour = item->property("color").value<QColor>();
        if (!holdsStrike(image, area, colour))
            found.append(describe(item) + QStringLiteral(" drawn without its strike"));
    }
    for (const QQuickItem* child : item->childItems())
        collect(child, image, found);
}

} // namespace

QStringList unstruckTexts(const QQuickItem* root) {
    QStringList found;
    if (!root || !root->window())
        return found;
    const QImage image = root->window()->grabWindow();
    collect(root, image, found);
    return found;
}
