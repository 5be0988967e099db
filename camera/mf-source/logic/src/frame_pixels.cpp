#include "zolte/mf/frame_pixels.h"

#include <cstring>
#include <zolte/pixels/bt601.h>

namespace zolte::mf {

void fillOpaqueBlack(std::uint8_t* dst, std::ptrdiff_t stride, std::uint32_t width,
                     std::uint32_t height) noexcept {
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* row = dst + static_cast<std::ptrdiff_t>(y) * stride;
        for (std::uint32_t x = 0; x < width; ++x) {
            row[x * 4 + 0] = 0;
            row[x * 4 + 1] = 0;
            row[x * 4 + 2] = 0;
            row[x * 4 + 3] = 255;
        }
    }
}

void copyRows(const std::uint8_t* src, std::size_t rowBytes, std::uint32_t rows, std::uint8_t* dst,
              std::ptrdiff_t stride) noexcept {
    for (std::uint32_t y = 0; y < rows; ++y)
        std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * stride, src + y * rowBytes, rowBytes);
}

void rgb32ToNv12(const std::uint8_t* src, std::ptrdiff_t srcStride, std::uint32_t width, std::uint32_t height,
                 std::uint8_t* dst, std::ptrdiff_t dstStride) noexcept {
    const auto pixel = [&](std::uint32_t x, std::uint32_t y) {
        return src + static_cast<std::ptrdiff_t>(y) * srcStride + static_cast<std::ptrdiff_t>(x) * 4;
    };
    const auto luma = [&](std::uint32_t x, std::uint32_t y) {
        const std::uint8_t* p = pixel(x, y);
        dst[static_cast<std::ptrdiff_t>(y) * dstStride + x] = bt601::luma(p[2], p[1], p[0]);
    };
    std::uint8_t* chroma = dst + static_cast<std::ptrdiff_t>(height) * dstStride;
    for (std::uint32_t y = 0; y + 1 < height; y += 2) {
        std::uint8_t* uv = chroma + static_cast<std::ptrdiff_t>(y / 2) * dstStride;
        // Pairs only: an odd last column (no build has one) would reach past the row.
        for (std::uint32_t x = 0; x + 1 < width; x += 2) {
            luma(x, y);
            luma(x + 1, y);
            luma(x, y + 1);
            luma(x + 1, y + 1);
            const std::uint8_t* lowerLeft = pixel(x, y + 1);
            uv[x] = bt601::chromaU(lowerLeft[2], lowerLeft[1], lowerLeft[0]);
            uv[x + 1] = bt601::chromaV(lowerLeft[2], lowerLeft[1], lowerLeft[0]);
        }
    }
}

} // namespace zolte::mf
