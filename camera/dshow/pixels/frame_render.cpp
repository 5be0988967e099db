/*
 * Renders one sample by handing the supplier a consumer that reads the frame in place, and paints
 * black when no usable picture results. RGB output and NV12 of the frame's own size go into the
 * sample during Consume; NV12 of another size is first resized into scratch and converted by
 * finish() once PollFresh has succeeded. Both scaling paths take their geometry from CoverFit
 * under the same crop limit. The scratch vectors are overwritten by each scaled frame, so one
 * RenderScratch must not serve two renders at once.
 */
#include "pixels/frame_render.h"

#include "pixels/cover_fit.h"
#include "pixels/rgba_to_nv12.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zolte::dshow {
namespace {

// NV12 straight from the frame when the sizes match; otherwise the cover fit's bilinear resize from the
// frame into the scratch picture, whose conversion waits until the read is known to be whole.
class Nv12Consumer final : public FrameConsumer {
public:
    Nv12Consumer(int w, int h, std::uint8_t* buffer, std::size_t size, RenderScratch& scratch)
        : m_w(w)
        , m_h(h)
        , m_buffer(buffer)
        , m_size(size)
        , m_scratch(scratch) {}

    bool Consume(const FramePicture& frame) override {
        // Cleared first so that a direct or refused frame leaves finish() nothing to convert.
        m_scaled = false;
        if (frame.width == m_w && frame.height == m_h)
            return ConvertRgbaToNv12(frame.pixels, frame.payload, m_w, m_h, frame.stride, m_buffer, m_size);
        CoverFitResult fit;
        // CoverFit also succeeds when the crop exceeds the limit, so withinLimit needs its own
        // test.
        if (!CoverFit(frame.width, frame.height, 0, m_w, m_h, kCoverCropLimitPercent, fit) ||
            !fit.withinLimit)
            return false;
        m_scratch.scaled.resize(scaledSize());
        // The rotation passed was 0, so the rotated sizes equal the frame's and the taps index its
        // pixels directly.
        BuildBilinearTaps(m_w, fit.rotatedWidth, fit.cropX, fit.scale, m_scratch.xTaps);
        BuildBilinearTaps(m_h, fit.rotatedHeight, fit.cropY, fit.scale, m_scratch.yTaps);
        const RgbaView source{frame.pixels, frame.width, frame.height, frame.stride};
        ResizeBilinearRgba(source, m_scratch.xTaps, m_scratch.yTaps, m_scratch.scaled.data(),
                           m_scratch.bilinear);
        m_scaled = true;
        return true;
    }

    // The second half of a scaled frame: the scratch picture into the sample.
    bool finish() {
        // Touches only scratch and the sample, never the frame, so it can run after PollFresh has
        // returned. Without a scaled picture it reports success, because Consume has already
        // filled the sample.
        return !m_scaled || ConvertRgbaToNv12(m_scratch.scaled.data(), scaledSize(), m_w, m_h,
                                              std::size_t(m_w) * 4, m_buffer, m_size);
    }

private:
    [[nodiscard]] std::size_t scaledSize() const { return std::size_t(m_w) * std::size_t(m_h) * 4; }

    int m_w, m_h;
    std::uint8_t* m_buffer;
    std::size_t m_size;
    RenderScratch& m_scratch;
    bool m_scaled = false;
};

void renderNv12(const RenderTarget& target, std::uint8_t* buffer, std::size_t size, FrameSupplier& supplier,
                RenderScratch& scratch) {
    const int w = target.width;
    const int h = target.height;
    // NV12 stores one U, V pair per 2 x 2 block, hence the even sizes. A return here or at the
    // size check leaves the buffer untouched instead of black.
    if (!buffer || w < 2 || h < 2 || w > 4096 || h > 4096 || w % 2 != 0 || h % 2 != 0)
        return;
    // One luma byte per pixel plus half as many chroma bytes: 1280 x 720 needs 921600 + 460800 =
    // 1382400.
    if (size < std::size_t(w) * std::size_t(h) * 3 / 2)
        return;
    Nv12Consumer consumer(w, h, buffer, size, scratch);
    // Black only when no fresh frame made it into the sample.
    if (!supplier.PollFresh(consumer) || !consumer.finish())
        FillNv12Black(buffer, w, h);
}

// Nearest-pixel cover fit straight from the frame into the sample rows, in either row order; every byte
// of the buffer is written, padding and tail as zeros.
class RgbConsumer final : public FrameConsumer {
public:
    RgbConsumer(const RenderTarget& target, int rows, std::uint64_t rowBytes, std::uint8_t* buffer,
                std::size_t size, RenderScratch& scratch)
        : m_target(target)
        , m_rows(rows)
        , m_rowBytes(std::size_t(rowBytes))
        , m_buffer(buffer)
        , m_size(size)
        , m_scratch(scratch) {}

    bool Consume(const FramePicture& frame) override {
        const int w = m_target.width;
        CoverFitResult fit;
        if (!CoverFit(frame.width, frame.height, 0, w, m_rows, kCoverCropLimitPercent, fit) ||
            !fit.withinLimit)
            return false;
        // Source byte offsets are worked out once per frame and reused for every row.
        m_scratch.columns.resize(std::size_t(w));
        for (int x = 0; x < w; ++x) {
            // Samples at the target pixel's centre: with scale 2/3 and cropX 160, x = 0 gives 0.75
            // + 160, so source column 160 and byte offset 640. The clamp catches rounding at the
            // edges.
            const auto sx = static_cast<std::int64_t>((x + 0.5) / fit.scale + fit.cropX);
            m_scratch.columns[std::size_t(x)] =
                static_cast<std::int32_t>(std::clamp<std::int64_t>(sx, 0, frame.width - 1) * 4);
        }
        // A positive height means the bottom row comes first in memory: with 480 rows, picture row
        // 0 lands in buffer row 479.
        const bool bottomUp = m_target.height > 0;
        for (int y = 0; y < m_rows; ++y) {
            const auto sy = std::clamp<std::int64_t>(
                static_cast<std::int64_t>((y + 0.5) / fit.scale + fit.cropY), 0, frame.height - 1);
            const int destinationRow = bottomUp ? m_rows - 1 - y : y;
            writeRow(frame.pixels + std::size_t(sy) * frame.stride,
                     m_buffer + std::size_t(destinationRow) * m_rowBytes);
        }
        // The unsigned difference cannot wrap, because renderRgb has checked that all rows fit in
        // the buffer.
        std::memset(m_buffer + std::size_t(m_rows) * m_rowBytes, 0,
                    m_size - std::size_t(m_rows) * m_rowBytes);
        return true;
    }

private:
    void writeRow(const std::uint8_t* src, std::uint8_t* dst) const {
        const int w = m_target.width;
        const std::size_t bytesPerPixel = m_target.bitCount / 8;
        const bool withAlpha = m_target.bitCount == 32;
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = src + m_scratch.columns[std::size_t(x)];
            std::uint8_t* out = dst + std::size_t(x) * bytesPerPixel;
            // The sample wants B, G, R while the frame holds R, G, B, so the outer two swap.
            out[0] = p[2];
            out[1] = p[1];
            out[2] = p[0];
            if (withAlpha)
                out[3] = 255;
        }
        // m_rowBytes must be at least the bytes used by pixels, or this unsigned subtraction would
        // wrap.
        const std::size_t used = std::size_t(w) * bytesPerPixel;
        std::memset(dst + used, 0, m_rowBytes - used);
    }

    // Held by reference, like the scratch, so both must outlive the consumer.
    const RenderTarget& m_target;
    int m_rows;
    std::size_t m_rowBytes;
    std::uint8_t* m_buffer;
    std::size_t m_size;
    RenderScratch& m_scratch;
};

// Zeros, and for RGB32 opaque alpha in every pixel of every row.
void fillRgbBlack(const RenderTarget& target, int rows, std::size_t rowBytes, std::uint8_t* buffer,
                  std::size_t size) {
    // Covers padding and tail too, and overwrites anything a failed read left behind.
    std::memset(buffer, 0, size);
    if (target.bitCount != 32)
        return;
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* row = buffer + std::size_t(y) * rowBytes;
        for (int x = 0; x < target.width; ++x)
            row[std::size_t(x) * 4 + 3] = 255;
    }
}

void renderRgb(const RenderTarget& target, std::uint8_t* buffer, std::size_t size, FrameSupplier& supplier,
               RenderScratch& scratch) {
    if (!buffer)
        return;
    const int w = target.width;
    // llabs works in 64 bits, so even the lowest 32-bit height has a valid absolute value. Height
    // 0 gives no rows, which CoverFit refuses, and the buffer ends up zeroed.
    const int rows = static_cast<int>(std::min<std::int64_t>(std::llabs(target.height), 4096));
    const std::uint64_t rowBytes = BitmapRowBytes(target.bitCount, w);
    // Never write past the buffer, whatever the type claims.
    if (w <= 0 || w > 4096 || std::uint64_t(rows) * rowBytes > size) {
        // Without a usable layout no alpha can be placed, so the whole buffer becomes plain zeros.
        std::memset(buffer, 0, size);
        return;
    }
    RgbConsumer consumer(target, rows, rowBytes, buffer, size, scratch);
    if (!supplier.PollFresh(consumer))
        fillRgbBlack(target, rows, std::size_t(rowBytes), buffer, size);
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
        // An unsupported subtype leaves the sample as it came.
        return;
    }
}

} // namespace zolte::dshow
