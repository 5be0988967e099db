/*
 * Computes the scale and centred crop with which a source fills a target, building the result
 * locally so that a refused input leaves the caller's copy alone.
 */
#include "pixels/cover_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zolte::dshow {
namespace {

constexpr bool sideInRange(int v) {
    return v >= 16 && v <= 4096;
}

} // namespace

bool CoverFit(int sw, int sh, int rotation, int dw, int dh, double limit, CoverFitResult& out) {
    // The product is taken in 64 bits; both sides can be in range while their area is still too
    // large.
    if (!sideInRange(sw) || !sideInRange(sh) || std::int64_t{sw} * sh > 3840 * 2160)
        return false;
    if (rotation != 0 && rotation != 90 && rotation != 180 && rotation != 270)
        return false;
    if (!sideInRange(dw) || !sideInRange(dh))
        return false;
    if (!std::isfinite(limit) || limit < 0.0 || limit > 100.0)
        return false;

    CoverFitResult r;
    r.sourceWidth = sw;
    r.sourceHeight = sh;
    r.rotation = rotation;
    const bool quarterTurn = rotation == 90 || rotation == 270;
    r.rotatedWidth = quarterTurn ? sh : sw;
    r.rotatedHeight = quarterTurn ? sw : sh;
    r.targetWidth = dw;
    r.targetHeight = dh;

    const double rw = r.rotatedWidth;
    const double rh = r.rotatedHeight;
    // The larger ratio covers both axes: 1280 x 720 onto 640 x 480 gives max(0.667, 0.5), so 960
    // columns stay visible, cropX is 160 and cropPercent 25.
    r.scale = std::max(dh / rh, dw / rw);
    const double visibleWidth = dw / r.scale;
    const double visibleHeight = dh / r.scale;
    r.cropX = std::max(0.0, (rw - visibleWidth) * 0.5);
    r.cropY = std::max(0.0, (rh - visibleHeight) * 0.5);
    r.cropPercent = std::max(0.0, (1.0 - visibleHeight * visibleWidth / (rw * rh)) * 100.0);
    // The small tolerance keeps rounding from rejecting a crop that sits exactly on the limit.
    r.withinLimit = r.cropPercent <= limit + 0.0000001;
    out = r;
    return true;
}

} // namespace zolte::dshow
