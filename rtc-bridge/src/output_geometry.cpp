#include "output_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <zolte/camera_contract.h>

namespace zolte {

std::optional<AspectFillCrop> ComputeAspectFillCrop(int sw, int sh, int rotation, int ow, int oh,
                                                    double limit) {
    const auto sideOk = [](int v) { return v > 15 && v <= 4096; };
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
    c.scale = std::max(ow / rw, oh / rh);
    const double visibleW = ow / c.scale;
    const double visibleH = oh / c.scale;
    c.cropX = std::max(0.0, (rw - visibleW) / 2);
    c.cropY = std::max(0.0, (rh - visibleH) / 2);
    c.cropPercent = std::max(0.0, (1 - visibleW * visibleH / (rw * rh)) * 100);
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
    const bool wide = 100 * std::llabs(3 * longSide - 4 * shortSide) > 8 * shortSide;
    if (wide)
        return size(dw >= dh ? CameraOrientation::Landscape : CameraOrientation::Portrait);
    return size(dw >= dh ? CameraOrientation::Landscape43 : CameraOrientation::Portrait34);
}

std::vector<BilinearTap> BuildBilinearTable(int outputSize, int rotatedSize, double scale, double crop) {
    std::vector<BilinearTap> taps(static_cast<std::size_t>(std::max(0, outputSize)));
    for (int i = 0; i < outputSize; ++i) {
        const double src =
            std::clamp((i + 0.5) / scale + crop - 0.5, 0.0, static_cast<double>(rotatedSize - 1));
        const int lo = static_cast<int>(std::floor(src));
        taps[static_cast<std::size_t>(i)] = {lo, std::min(lo + 1, rotatedSize - 1),
                                             static_cast<int>(std::lround((src - lo) * 256))};
    }
    return taps;
}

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
    // A point (x, y) of the rotated picture is the frame pixel at byte offset base + x * dx + y * dy
    // (rotation clockwise), so each output pixel costs four table look-ups and no branch.
    const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(w) * 4;
    std::ptrdiff_t base = 0, dx = 4, dy = row;
    switch (rotation) {
    case 90:
        base = (h - 1) * row, dx = -row, dy = 4;
        break;
    case 180:
        base = (h - 1) * row + (w - 1) * 4, dx = -4, dy = -row;
        break;
    case 270:
        base = (w - 1) * 4, dx = row, dy = -4;
        break;
    default:
        break;
    }
    std::vector<std::ptrdiff_t> columnLo(static_cast<std::size_t>(ow)),
        columnHi(static_cast<std::size_t>(ow));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        columnLo[i] = columns[i].lo * dx;
        columnHi[i] = columns[i].hi * dx;
    }
    for (int oy = 0; oy < oh; ++oy) {
        const auto& ry = rows[static_cast<std::size_t>(oy)];
        const unsigned wy1 = static_cast<unsigned>(ry.f);
        const unsigned wy0 = 256 - wy1;
        const std::uint8_t* lo = src + base + ry.lo * dy;
        const std::uint8_t* hi = src + base + ry.hi * dy;
        std::uint8_t* out = dst + static_cast<std::size_t>(oy) * ow * 4;
        for (int ox = 0; ox < ow; ++ox) {
            const auto i = static_cast<std::size_t>(ox);
            const unsigned wx1 = static_cast<unsigned>(columns[i].f);
            const unsigned wx0 = 256 - wx1;
            const std::uint8_t* a = lo + columnLo[i];
            const std::uint8_t* b = hi + columnLo[i];
            const std::uint8_t* c = lo + columnHi[i];
            const std::uint8_t* d = hi + columnHi[i];
            const unsigned w00 = wx0 * wy0, w01 = wx0 * wy1, w10 = wx1 * wy0, w11 = wx1 * wy1;
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = static_cast<std::uint8_t>(
                    (a[ch] * w00 + b[ch] * w01 + c[ch] * w10 + d[ch] * w11 + 32768) / 65536);
            out[3] = 255;
            out += 4;
        }
    }
    return true;
}

} // namespace zolte
