/*
 * Counts the pixels of a frame-shaped band round a box that differ between two pictures of one
 * size. The box is rounded outwards to whole pixels, and the band is cut to the picture while its
 * inner part, the hole, is skipped.
 */
#include "focus_pictures.h"

#include <QRect>
#include <cmath>
#include <cstdlib>

namespace {

bool clearlyApart(QRgb one, QRgb other, int clearly) {
    return std::abs(qRed(one) - qRed(other)) >= clearly || std::abs(qGreen(one) - qGreen(other)) >= clearly ||
           std::abs(qBlue(one) - qBlue(other)) >= clearly;
}

} // namespace

int clearlyChangedAround(const QImage& one, const QImage& other, const QRectF& box, int inside, int outside,
                         int clearly) {
    // Unusable or unequal pictures give 0, the same answer as "nothing changed".
    if (one.isNull() || one.size() != other.size())
        return 0;
    const QImage first = one.convertToFormat(QImage::Format_ARGB32);
    const QImage second = other.convertToFormat(QImage::Format_ARGB32);
    const int left = static_cast<int>(std::floor(box.left()));
    const int top = static_cast<int>(std::floor(box.top()));
    const int right = static_cast<int>(std::ceil(box.right()));
    const int bottom = static_cast<int>(std::ceil(box.bottom()));
    // QRect corners are inclusive, hence the -1: a box from 10 to 20 with `inside` 3 and `outside`
    // 6 gives band columns 4 to 25 and hole columns 13 to 16.
    const QRect band =
        QRect(QPoint(left - outside, top - outside), QPoint(right + outside - 1, bottom + outside - 1))
            .intersected(first.rect());
    const QRect hole(QPoint(left + inside, top + inside), QPoint(right - inside - 1, bottom - inside - 1));
    int count = 0;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(second.constScanLine(y));
        const bool rowInHole = y >= hole.top() && y <= hole.bottom();
        for (int x = band.left(); x <= band.right(); ++x) {
            if (rowInHole && x >= hole.left() && x <= hole.right()) {
                // Lands on the hole's last column; the loop's own step then leaves it.
                x = hole.right();
                continue;
            }
            if (clearlyApart(a[x], b[x], clearly))
                ++count;
        }
    }
    return count;
}
