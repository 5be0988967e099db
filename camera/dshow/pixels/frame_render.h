#pragma once

#include "pixels/bilinear.h"
#include "pixels/video_formats.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>
#include <zolte/camera_contract.h>

namespace zolte::dshow {

// A fresh RGBA frame, top-down, as the shared-frame reader holds it after a successful poll.
struct FramePicture {
    const std::uint8_t* pixels = nullptr;
    std::size_t payload = 0;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};

// Where the renderer gets its picture: asked once per sample, after the sample was made black.
class FrameSupplier {
public:
    virtual ~FrameSupplier() = default;
    // The newest fresh frame, or nullopt when there is none (the sample stays black).
    virtual std::optional<FramePicture> PollFresh() = 0;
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
    std::vector<std::uint16_t> blendedRow;
    std::vector<BilinearTap> xTaps;
    std::vector<BilinearTap> yTaps;
    std::vector<std::int32_t> columns;
};

// Fills `buffer` with the supplier's fresh frame in the target format (NV12: direct or bilinear cover fit;
// RGB24/RGB32: nearest-pixel cover fit, either row order), or black. May throw std::bad_alloc.
void RenderFrame(const RenderTarget& target, std::uint8_t* buffer, std::size_t size, FrameSupplier& supplier,
                 RenderScratch& scratch);

} // namespace zolte::dshow
