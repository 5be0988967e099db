/*
 * Works on 32-bit pictures stored as B, G, R, X bytes: it blacks them out, copies packed rows into
 * a strided buffer and converts to NV12 with one pixel's chroma for each block, checking no sizes,
 * so the caller must pass buffers that fit the strides and dimensions.
 */
#include "zolte/mf/frame_pixels.h"

#include <cstring>
#include <zolte/pixels/bt601.h>
#include <zolte/pixels/nv12.h>
#include <zolte/pixels/pixel_word.h>

namespace zolte::mf {

void fillOpaqueBlack(std::uint8_t* dst, std::ptrdiff_t stride, std::uint32_t width,
                     std::uint32_t height) noexcept {
    for (std::uint32_t y = 0; y < height; ++y) {
        // The signed offset lets a negative stride work: with -8, row 1 starts 8 bytes before dst,
        // so dst must point at the first picture row, not at the lowest address.
        std::uint8_t* row = dst + static_cast<std::ptrdiff_t>(y) * stride;
        for (std::size_t x = 0; x < width; ++x)
            pixels::storePixelWord(row + x * 4, 0xFF000000u); // bytes 0, 0, 0, 255
    }
}

void copyRows(const std::uint8_t* src, std::size_t rowBytes, std::uint32_t rows, std::uint8_t* dst,
              std::ptrdiff_t stride) noexcept {
    for (std::uint32_t y = 0; y < rows; ++y)
        std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * stride, src + y * rowBytes, rowBytes);
}

namespace {

// This camera's chroma: the block's lower-left pixel (B | G << 8 | R << 16 | X << 24), unaveraged.
constexpr std::uint16_t lowerLeftChroma(std::uint32_t, std::uint32_t, std::uint32_t lowerLeft,
                                        std::uint32_t) noexcept {
    const auto r = static_cast<std::int16_t>((lowerLeft >> 16) & 0xFF);
    const auto g = static_cast<std::int16_t>((lowerLeft >> 8) & 0xFF);
    const auto b = static_cast<std::int16_t>(lowerLeft & 0xFF);
    // U takes the low byte and V the high one, which in little-endian memory gives the U, V order
    // of NV12.
    return static_cast<std::uint16_t>(bt601::chromaU16(r, g, b) | bt601::chromaV16(r, g, b) << 8);
}

} // namespace

void rgb32ToNv12(const std::uint8_t* src, std::ptrdiff_t srcStride, std::uint32_t width, std::uint32_t height,
                 std::uint8_t* dst, std::ptrdiff_t dstStride) noexcept {
    pixels::runForCpu<pixels::nv12Frame<bt601::lumaOfBgraWord, lowerLeftChroma>>(
        src, srcStride, std::size_t{width}, std::size_t{height}, dst, dstStride);
}

} // namespace zolte::mf
