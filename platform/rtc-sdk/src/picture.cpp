/*
 * Draws and converts the engine's pictures on the CPU: a moving camera pattern, a framed and
 * inverted copy, and a planar 4:2:0 version. The two drawing functions write into a Picture that
 * allocate must have sized first, while toI420 acquires its own planes from the shared pool.
 * Pooled memory still holds old contents, so row padding and rounded-up edges are written too.
 */
#include "picture.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace zolte::rtc_standin {

void Picture::allocate(int w, int h, int rowPadding) {
    width = w;
    height = h;
    // In bytes: w = 100 with a rowPadding of 16 gives 416.
    stride = w * 4 + rowPadding;
    bytes = {}; // back first: a picture drawn again gets its own memory when no one else holds it
    bytes = framePool().acquire(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h));
}

void drawTestPattern(Picture& out, std::uint64_t frameIndex) {
    static constexpr std::uint8_t bars[8][3] = {{235, 235, 235}, {235, 235, 16}, {16, 235, 235},
                                                {16, 235, 16},   {235, 16, 235}, {235, 16, 16},
                                                {16, 16, 235},   {16, 16, 16}};
    const int w = out.width;
    const int h = out.height;
    if (w <= 0 || h <= 0)
        return;
    // The bars are drawn into the first row, which the others copy.
    const std::uint8_t* row = out.bytes.data();
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    // The bars move 8 pixels a frame and wrap at the width: at w = 640, frame 100 gives 800 % 640
    // = 160.
    const int shift = static_cast<int>((frameIndex * 8) % static_cast<std::uint64_t>(w));
    for (int x = 0; x < w; ++x) {
        // The remainder stays below w, which keeps the index in 0 to 7. At w = 640 and shift 160,
        // x = 500 gives 20 * 8 / 640 = 0, the first bar.
        const auto& c = bars[(((x + shift) % w) * 8) / w];
        std::uint8_t* p = &out.bytes[static_cast<std::size_t>(x) * 4];
        p[0] = c[0];
        p[1] = c[1];
        p[2] = c[2];
        p[3] = 255;
    }
    // Needed on the first row only, because the copies below take the full stride, padding
    // included.
    std::memset(out.bytes.data() + rowBytes, 0, static_cast<std::size_t>(out.stride) - rowBytes);
    for (int y = 1; y < h; ++y)
        std::memcpy(&out.bytes[static_cast<std::size_t>(y) * out.stride], row,
                    static_cast<std::size_t>(out.stride));
    // At 640 x 480 the square has 80 pixels a side, top is 200 and left runs from 0 to 559. The
    // span is at least 1 because it is a divisor, and the loop bound and std::min below clip a
    // square larger than the picture.
    const int side = std::max(2, h / 6);
    const int span = std::max(1, w - side);
    const int left = static_cast<int>((frameIndex * 12) % static_cast<std::uint64_t>(span));
    const int top = (h - side) / 2;
    for (int y = top; y < top + side && y < h; ++y)
        std::memset(&out.bytes[static_cast<std::size_t>(y) * out.stride + static_cast<std::size_t>(left) * 4],
                    255, static_cast<std::size_t>(std::min(side, w - left)) * 4);
}

void drawAiTransform(const Picture& in, Picture& out) {
    const int w = out.width;
    const int h = out.height;
    if (w <= 0 || h <= 0)
        return;
    // A fortieth of the shorter side, but at least 2: 640 x 480 gives 12.
    const int border = std::max(2, std::min(w, h) / 40);
    static constexpr std::uint8_t magenta[4] = {255, 0, 255, 255};
    // The source column of each inner output column, as a byte offset into a source row.
    const auto sourceX = std::make_unique_for_overwrite<std::size_t[]>(static_cast<std::size_t>(w));
    // Only inner columns get an entry, and only those are read below. From 640 source columns to
    // 320, x = 100 maps to column 200, byte offset 800.
    for (int x = border; x < w - border; ++x)
        sourceX[x] = static_cast<std::size_t>(static_cast<long long>(x) * in.width / w) * 4;
    const std::uint8_t* const source = in.bytes.data();
    std::uint8_t* const target = out.bytes.data();
    const auto fillMagenta = [](std::uint8_t* p, int pixels) {
        for (int i = 0; i < pixels; ++i, p += 4)
            std::memcpy(p, magenta, 4);
    };
    for (int y = 0; y < h; ++y) {
        std::uint8_t* dst = target + static_cast<std::size_t>(y) * out.stride;
        if (y < border || y >= h - border) {
            fillMagenta(dst, w);
        } else {
            const int sy = static_cast<int>(static_cast<long long>(y) * in.height / h);
            const std::uint8_t* src = source + static_cast<std::size_t>(sy) * in.stride;
            fillMagenta(dst, border);
            for (int x = border; x < w - border; ++x) {
                const std::uint8_t* s = src + sourceX[x];
                std::uint8_t* p = dst + static_cast<std::size_t>(x) * 4;
                p[0] = static_cast<std::uint8_t>(255 - s[0]);
                p[1] = static_cast<std::uint8_t>(255 - s[1]);
                p[2] = static_cast<std::uint8_t>(255 - s[2]);
                p[3] = 255;
            }
            fillMagenta(dst + static_cast<std::size_t>(w - border) * 4, border);
        }
        std::memset(dst + static_cast<std::size_t>(w) * 4, 0, static_cast<std::size_t>(out.stride - w * 4));
    }
}

void toI420(const Picture& in, PlanarPicture& out) {
    const int width = in.width;
    const int height = in.height;
    // Rounds up to even (5 becomes 6, 4 stays 4), so that each 2x2 block has its chroma sample.
    const int w = (width + 1) & ~1;
    const int h = (height + 1) & ~1;
    out.width = width;
    out.height = height;
    // Every chroma sample is written below (from the top left pixel of its 2x2 block); of the luma only
    // an odd picture's last column and row (rounded up) are not, and take black.
    out.y = framePool().acquire(static_cast<std::size_t>(w) * h);
    out.u = framePool().acquire(static_cast<std::size_t>(w / 2) * (h / 2));
    out.v = framePool().acquire(static_cast<std::size_t>(w / 2) * (h / 2));
    const std::uint8_t* const pixels = in.bytes.data();
    const std::size_t stride = static_cast<std::size_t>(in.stride);
    std::uint8_t* const yPlane = out.y.data();
    std::uint8_t* const uPlane = out.u.data();
    std::uint8_t* const vPlane = out.v.data();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * stride;
        std::uint8_t* luma = yPlane + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            // The weights add up to 220, so black gives 16 and white gives (56100 + 128) >> 8 =
            // 219, plus 16 = 235.
            luma[x] = static_cast<std::uint8_t>(((66 * p[0] + 129 * p[1] + 25 * p[2] + 128) >> 8) + 16);
        }
        if (width < w)
            luma[width] = 16;
        // Chroma comes from even rows alone. With an odd height the last row is even too, so the
        // last chroma row is still filled.
        if ((y & 1) != 0)
            continue;
        std::uint8_t* u = uPlane + static_cast<std::size_t>(y / 2) * (w / 2);
        std::uint8_t* v = vPlane + static_cast<std::size_t>(y / 2) * (w / 2);
        for (int x = 0; x < w / 2; ++x) {
            // Eight bytes are two pixels. At width 5 there are 3 samples, and x = 2 reads pixel 4,
            // the last of the row.
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 8;
            const int r = p[0], g = p[1], b = p[2];
            // Each set of weights adds up to zero, so greys give 128. Pure red gives u = (-9562 >>
            // 8) + 128 = -38 + 128 = 90, the shift rounding down.
            u[x] = static_cast<std::uint8_t>(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
            v[x] = static_cast<std::uint8_t>(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
        }
    }
    if (height < h)
        std::memset(yPlane + static_cast<std::size_t>(height) * w, 16, static_cast<std::size_t>(w));
}

} // namespace zolte::rtc_standin
