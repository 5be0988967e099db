#include "pixels/frame_render.h"

#include "pixels/cover_fit.h"
#include "pixels/rgba_to_nv12.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zolte::dshow {
namespace {

void renderNv12(const RenderTarget& target, std::uint8_t* buffer, std::size_t size, FrameSupplier& supplier,
                RenderScratch& scratch) {
    const int w = target.width;
    const int h = target.height;
    if (!buffer || w < 2 || h < 2 || w > 4096 || h > 4096 || w % 2 != 0 || h % 2 != 0)
        return;
    const std::size_t nv12Size = std::size_t(w) * std::size_t(h) * 3 / 2;
    if (size < nv12Size)
        return;
    FillNv12Black(buffer, w, h);

    const std::optional<FramePicture> frame = supplier.PollFresh();
    if (!frame)
        return;
    if (frame->width == w && frame->height == h) {
        (void)ConvertRgbaToNv12(frame->pixels, frame->payload, w, h, frame->stride, buffer, size);
        return;
    }
    CoverFitResult fit;
    if (!CoverFit(frame->width, frame->height, 0, w, h, kCoverCropLimitPercent, fit) || !fit.withinLimit)
        return;

    const std::size_t scaledSize = std::size_t(w) * std::size_t(h) * 4;
    scratch.scaled.resize(scaledSize);
    BuildBilinearTaps(w, fit.rotatedWidth, fit.cropX, fit.scale, scratch.xTaps);
    BuildBilinearTaps(h, fit.rotatedHeight, fit.cropY, fit.scale, scratch.yTaps);
    const RgbaView source{frame->pixels, frame->width, frame->height, frame->stride};
    ResizeBilinearRgba(source, scratch.xTaps, scratch.yTaps, scratch.scaled.data(), scratch.blendedRow);
    (void)ConvertRgbaToNv12(scratch.scaled.data(), scaledSize, w, h, std::size_t(w) * 4, buffer, size);
}

void renderRgb(const RenderTarget& target, std::uint8_t* buffer, std::size_t size, FrameSupplier& supplier,
               RenderScratch& scratch) {
    if (!buffer)
        return;
    const int w = target.width;
    const int rows = static_cast<int>(std::min<std::int64_t>(std::llabs(target.height), 4096));
    const std::size_t bytesPerPixel = target.bitCount / 8;
    const std::uint64_t rowBytes = BitmapRowBytes(target.bitCount, w);
    std::memset(buffer, 0, size);
    // Never write past the buffer, whatever the type claims.
    if (w <= 0 || w > 4096 || std::uint64_t(rows) * rowBytes > size)
        return;
    if (target.bitCount == 32)
        for (int y = 0; y < rows; ++y) {
            std::uint8_t* row = buffer + std::size_t(y) * rowBytes;
            for (int x = 0; x < w; ++x)
                row[std::size_t(x) * 4 + 3] = 255;
        }

    const std::optional<FramePicture> frame = supplier.PollFresh();
    if (!frame)
        return;
    CoverFitResult fit;
    if (!CoverFit(frame->width, frame->height, 0, w, rows, kCoverCropLimitPercent, fit) || !fit.withinLimit)
        return;

    scratch.columns.resize(std::size_t(w));
    for (int x = 0; x < w; ++x) {
        const auto sx = static_cast<std::int64_t>((x + 0.5) / fit.scale + fit.cropX);
        scratch.columns[std::size_t(x)] =
            static_cast<std::int32_t>(std::clamp<std::int64_t>(sx, 0, frame->width - 1) * 4);
    }
    const bool bottomUp = target.height > 0;
    const bool withAlpha = target.bitCount == 32;
    for (int y = 0; y < rows; ++y) {
        const auto sy = std::clamp<std::int64_t>(static_cast<std::int64_t>((y + 0.5) / fit.scale + fit.cropY),
                                                 0, frame->height - 1);
        const std::uint8_t* src = frame->pixels + std::size_t(sy) * frame->stride;
        const int destinationRow = bottomUp ? rows - 1 - y : y;
        std::uint8_t* dst = buffer + std::size_t(destinationRow) * rowBytes;
        for (int x = 0; x < w; ++x, dst += bytesPerPixel) {
            const std::uint8_t* p = src + scratch.columns[std::size_t(x)];
            dst[0] = p[2];
            dst[1] = p[1];
            dst[2] = p[0];
            if (withAlpha)
                dst[3] = 255;
        }
    }
}

} // namespace

void RenderFrame(const RenderTarget& target, std::uint8_t* buffer, std::size_t size, FrameSupplier& supplier,
                 RenderScratch& scratch) {
    switch (target.subtype) {
    case VideoSubtype::Nv12:
        renderNv12(target, buffer, size, supplier, scratch);
        return;
    case VideoSubtype::Rgb24:
    case VideoSubtype::Rgb32:
        renderRgb(target, buffer, size, supplier, scratch);
        return;
    case VideoSubtype::Other:
        return;
    }
}

} // namespace zolte::dshow
