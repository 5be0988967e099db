/*
 * Computes where the camera and remote pictures lie inside the item, from sizes alone and without
 * stored state. Both start from the size after rotation and scale by the smallest of the side
 * ratios, which keeps the proportions and fits the whole picture. A size that is not positive
 * gives an empty rectangle.
 */
#include "native/video_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

QSize SourceGeometry::displaySize() const {
    if (rotation == 90 || rotation == 270)
        return {height, width};
    return {width, height};
}

bool isFourByThree(QSize display) {
    // The tolerance is 8 % of the short side: 650x480 gives 100 x 30 = 3000 <= 3840 and counts as
    // 4:3, while 660x480 gives 6000 and does not.
    const qint64 longSide = std::max(display.width(), display.height());
    const qint64 shortSide = std::min(display.width(), display.height());
    return 100 * std::llabs(3 * longSide - 4 * shortSide) <= 8 * shortSide;
}

QSize outputSizeFor(QSize display) {
    const bool portrait = display.height() > display.width();
    if (isFourByThree(display))
        return portrait ? QSize(720, 960) : QSize(960, 720);
    return portrait ? QSize(720, 1280) : QSize(1280, 720);
}

QRectF localPictureRect(const SourceGeometry& source, QSizeF item, bool pictureInPicture) {
    const QSize display = source.displaySize();
    if (display.width() <= 0 || display.height() <= 0 || item.width() <= 0 || item.height() <= 0)
        return {};
    const double displayWidth = display.width();
    const double displayHeight = display.height();
    if (pictureInPicture) {
        const bool narrow = item.width() < 600;
        const double boxWidth = narrow ? 144 : 192;
        const double boxHeight = narrow ? 128 : 160;
        // The floor of 1 keeps the scale positive in a tiny item. For 1280x720 in an 800x600 item
        // the box width decides: 192 / 1280 = 0.15 gives 192x108 at x = 800 - 192 - 12 = 596.
        const double scale = std::min({boxWidth / displayWidth, boxHeight / displayHeight,
                                       std::max(item.width() - 26, 1.0) / displayWidth,
                                       std::max(item.height() - 50, 1.0) / displayHeight});
        const double width = displayWidth * scale;
        const double height = displayHeight * scale;
        return {std::max(item.width() - width - 12, 1.0), 12, width, height};
    }
    const double scale = std::min(item.height() / displayHeight, item.width() / displayWidth);
    const double width = displayWidth * scale;
    const double height = displayHeight * scale;
    return {(item.width() - width) / 2, (item.height() - height) / 2, width, height};
}

QRectF remotePictureRect(const SourceGeometry& source, QSizeF item) {
    if (source.width <= 0 || source.height <= 0)
        return {};
    const QSize output = outputSizeFor(source.displaySize());
    const int itemWidth = static_cast<int>(item.width());
    const int itemHeight = static_cast<int>(item.height());
    if (itemWidth < 1 || itemHeight < 1)
        return {};
    const double scale = std::min(static_cast<double>(itemHeight) / output.height(),
                                  static_cast<double>(itemWidth) / output.width());
    // The clamp keeps a rounded side within the item. A 1280x720 output in 801x600 scales by 801 /
    // 1280 to 801x451, and the integer halving below puts it at y = 74.
    const int width = std::clamp(static_cast<int>(std::lround(output.width() * scale)), 1, itemWidth);
    const int height = std::clamp(static_cast<int>(std::lround(output.height() * scale)), 1, itemHeight);
    return QRectF((itemWidth - width) / 2, (itemHeight - height) / 2, width, height);
}
