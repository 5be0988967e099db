/*
 * Works out how a captured picture fills an output of fixed size, and does that fill on the CPU.
 * ComputeAspectFillCrop checks the geometry and gives the scale and the centred crop;
 * SoftwareScale turns these into one sample table per axis and resizes through a grid that walks
 * the frame in turned order. Crop figures count pixels of the rotated picture, so tables and grid
 * have to agree on the same clockwise rotation.
 */
#include "output_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <span>
#include <zolte/camera_contract.h>

namespace zolte {

std::optional<AspectFillCrop> ComputeAspectFillCrop(int sw, int sh, int rotation, int ow, int oh,
                                                    double limit) {
    const auto sideOk = [](int v) { return v > 15 && v <= 4096; };
    // Valid sides can still be too many pixels: 3840 x 2160 is exactly the limit and passes, 4096
    // x 2160 is refused.
    if (!sideOk(sw) || !sideOk(sh) || static_cast<long long>(sw) * sh > 8'294'400)
        return std::nullopt;
    if (rotation != 0 && rotation != 90 && rotation != 180 && rotation != 270)
        return std::nullopt;
    if (ow < 16 || ow > 4096 || oh < 16 || oh > 4096 || !std::isfinite(limit) || limit < 0 || limit > 100)
        return std::nullopt;
    AspectFillCrop c;
    const bool swap = rotation == 90 || rotation == 270;
    c.rotatedWidth = swap ? sh : sw;
    c.rotatedHeight = swap ? sw : sh;
    const double rw = c.rotatedWidth;
    const double rh = c.rotatedHeight;
    // The larger ratio covers both axes and the other axis overflows. For 640 x 480 into 1280 x
    // 720 the ratios are 2 and 1.5: scale 2 shows 640 x 360, so cropY is 60 and 25 percent is
    // lost.
    c.scale = std::max(ow / rw, oh / rh);
    const double visibleW = ow / c.scale;
    const double visibleH = oh / c.scale;
    c.cropX = std::max(0.0, (rw - visibleW) / 2);
    c.cropY = std::max(0.0, (rh - visibleH) / 2);
    c.cropPercent = std::max(0.0, (1 - visibleW * visibleH / (rw * rh)) * 100);
    // The small tolerance keeps rounding from refusing a crop that equals the limit. A crop beyond
    // it still returns figures, so callers must check `within`.
    c.within = c.cropPercent <= limit + 0.0000001;
    return c;
}

OutputSize OutputModeForCapture(int captureWidth, int captureHeight, int rotation) {
    const auto size = [](CameraOrientation o) {
        const auto& info = orientationInfo(o);
        return OutputSize{static_cast<int>(info.width), static_cast<int>(info.height)};
    };
    if (captureWidth < 1 || captureHeight < 1)
        return size(CameraOrientation::Landscape);
    const bool swap = rotation == 90 || rotation == 270;
    const std::int64_t dw = swap ? captureHeight : captureWidth;
    const std::int64_t dh = swap ? captureWidth : captureHeight;
    const std::int64_t longSide = std::max(dw, dh);
    const std::int64_t shortSide = std::min(dw, dh);
    // True when the ratio is more than 2 percent off 4:3: 1280 x 720 gives 96000 > 5760, 640 x 480
    // gives 0. A square counts as wide too.
    const bool wide = 100 * std::llabs(3 * longSide - 4 * shortSide) > 8 * shortSide;
    if (wide)
        return size(dw >= dh ? CameraOrientation::Landscape : CameraOrientation::Portrait);
    return size(dw >= dh ? CameraOrientation::Landscape43 : CameraOrientation::Portrait34);
}

std::vector<BilinearTap> BuildBilinearTable(int outputSize, int rotatedSize, double scale, double crop) {
    std::vector<BilinearTap> taps;
    // The helper takes crop before scale, the reverse of this function; both are doubles, so a
    // mix-up would compile.
    pixels::buildBilinearTaps(outputSize, rotatedSize, crop, scale, taps);
    return taps;
}

namespace {

// A point (x, y) of the clockwise-turned picture is the frame pixel at byte offset x * dx + y * dy from the
// origin, so the resize reads the frame in place whatever the rotation.
pixels::PixelGrid turnedGrid(const std::uint8_t* src, int w, int h, int rotation) {
    const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(w) * 4;
    switch (rotation) {
    case 90:
        // Turned by 90, the picture starts at the frame's bottom left: a step right climbs one
        // row, a step down moves one pixel right.
        return {src + (h - 1) * row, -row, 4};
    case 180:
        return {src + (h - 1) * row + (w - 1) * 4, -4, -row};
    case 270:
        return {src + (w - 1) * 4, row, -4};
    default:
        return {src, 4, row};
    }
}

} // namespace

bool SoftwareScale(const std::uint8_t* src, int w, int h, int rotation, std::uint8_t* dst, int ow, int oh,
                   double limitPercent) {
    if (rotation == 0 && w == ow && h == oh) {
        std::memcpy(dst, src, static_cast<std::size_t>(w) * h * 4);
        return true;
    }
    const auto crop = ComputeAspectFillCrop(w, h, rotation, ow, oh, limitPercent);
    if (!crop || !crop->within)
        return false;
    const auto columns = BuildBilinearTable(ow, crop->rotatedWidth, crop->scale, crop->cropX);
    const auto rows = BuildBilinearTable(oh, crop->rotatedHeight, crop->scale, crop->cropY);
    pixels::BilinearScratch scratch;
    pixels::resizeBilinearOnCpu(turnedGrid(src, w, h, rotation), columns, rows, dst,
                                static_cast<std::size_t>(ow) * 4, scratch);
    return true;
}

} // namespace zolte
