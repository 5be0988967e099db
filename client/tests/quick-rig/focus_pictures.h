#pragma once

#include <QImage>
#include <QRectF>

// How clearly the window's picture changes round a control: the pixels of the band from `inside` pixels
// within the edge of `box` to `outside` pixels beyond it (clipped to the pictures) whose colour differs
// between `one` and `other` by at least `clearly` (0-255) in a channel. A focus ring, a frame or a fill
// the control draws when it takes the focus shows there; a change smaller than `clearly` (antialiasing,
// a shade) does not count.
int clearlyChangedAround(const QImage& one, const QImage& other, const QRectF& box, int inside, int outside,
                         int clearly);
