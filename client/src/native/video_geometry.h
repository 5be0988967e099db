#pragma once

#include <QRectF>
#include <QSize>

// Where the two video pictures appear inside the live video area. Pure functions of the geometry, so the
// rules are testable without windows.

struct SourceGeometry {
    int width = 0;
    int height = 0;
    int rotation = 0; // degrees; 90 and 270 swap width and height

    // The camera picture as displayed (after rotation).
    [[nodiscard]] QSize displaySize() const;
};

// True when the picture counts as 4:3 (or 3:4): 100 x |3 x long - 4 x short| <= 8 x short.
[[nodiscard]] bool isFourByThree(QSize display);

// The output picture for a display size: 1280x720 / 720x1280 (16:9) or 960x720 / 720x960 (4:3); a
// square counts as landscape.
[[nodiscard]] QSize outputSizeFor(QSize display);

// The local camera picture: letterboxed into the item, or as a picture-in-picture inset in the top-right
// corner.
[[nodiscard]] QRectF localPictureRect(const SourceGeometry& source, QSizeF item, bool pictureInPicture);

// The remote AI picture: the output size letterboxed into the item, in whole pixels.
[[nodiscard]] QRectF remotePictureRect(const SourceGeometry& source, QSizeF item);
