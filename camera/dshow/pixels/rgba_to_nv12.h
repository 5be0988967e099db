#pragma once

#include <cstddef>
#include <cstdint>

namespace zolte::dshow {

// BT.601 limited range, 8-bit fixed point. Luma per pixel; chroma from the rounded average of each 2 x 2
// block, interleaved U, V after the luma plane (both planes with stride `width`). NV12 is 4:2:0, one
// chroma pair per 2 x 2 block: this pin averages the block, the usual downsampling, while the Media
// Foundation camera samples one pixel of it. The rules stay apart because each camera keeps the exact
// output its own colour tables fix.
// Refuses (writing nothing) missing buffers, sides outside 2..4096 or odd, a stride below width x 4,
// buffers too short for the picture, and a destination that overlaps the source.
[[nodiscard]] bool ConvertRgbaToNv12(const std::uint8_t* src, std::size_t srcLength, int width, int height,
                                     std::size_t stride, std::uint8_t* dst, std::size_t dstLength);

// NV12 black: luma 16, chroma 128, over the first width x height x 3 / 2 bytes.
void FillNv12Black(std::uint8_t* dst, int width, int height);

} // namespace zolte::dshow
