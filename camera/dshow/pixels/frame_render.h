#pragma once

#include "pixels/bilinear.h"
#include "pixels/video_formats.h"

#include <cstddef>
#include <cstdint>
#include <vector>
#include <zolte/camera_contract.h>

namespace zolte::dshow {

// A fresh RGBA frame, top-down, as it lies in the shared frame region.
struct FramePicture {
    const std::uint8_t* pixels = nullptr;
    std::size_t payload = 0;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};

// What the renderer does with a fresh frame while it still lies in the region: converts it into the
// sample (or its scratch) and returns true, or returns false without writing anything.
class FrameConsumer {
public:
    virtual bool Consume(const FramePicture& frame) = 0;

protected:
    ~FrameConsumer() = default;
};

// Where the renderer gets its picture: asked once per sample.
class FrameSupplier {
public:
    virtual ~FrameSupplier() = default;
    // Offers the newest fresh frame to `consumer`; true when the consumer took it and nothing disturbed
    // the read. False leaves the consumer's output unusable: the renderer then makes the sample black.
    virtual bool PollFresh(FrameConsumer& consumer) = 0;
};

// The output format of a sample, from the current media type.
struct RenderTarget {
    VideoSubtype subtype = VideoSubtype::Other;
    std::int32_t width = 0;
    std::int32_t height = 0; // biHeight: negative for top-down RGB
    std::uint16_t bitCount = 0;
};

// Storage reused from frame to frame so that rendering does not allocate once it reached its size.
struct RenderScratch {
    std::vector<std::uint8_t> scaled;
    pixels::BilinearScratch bilinear;
    std::vector<BilinearTap> xTaps;
    std::vector<BilinearTap> yTaps;
    std::vector<std::int32_t> columns;
};

// Fills `buffer` with the supplier's fresh frame in the target format (NV12: direct or bilinear cover fit;
// RGB24/RGB32: nearest-pixel cover fit, either row order), converted straight from where the supplier
// holds it, or black when there is none. May throw std::bad_alloc.
void RenderFrame(const RenderTarget& target, std::uint8_t* buffer, std::size_t size, FrameSupplier& supplier,
                 RenderScratch& scratch);

} // namespace zolte::dshow
