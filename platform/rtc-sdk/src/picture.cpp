#include "picture.h"

#include <algorithm>
#include <cstring>

namespace zolte::rtc_standin {

void Picture::allocate(int w, int h, int rowPadding) {
    width = w;
    height = h;
    stride = w * 4 + rowPadding;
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
    const int shift = static_cast<int>((frameIndex * 8) % static_cast<std::uint64_t>(w));
    for (int x = 0; x < w; ++x) {
        const auto& c = bars[(((x + shift) % w) * 8) / w];
        std::uint8_t* p = &out.bytes[static_cast<std::size_t>(x) * 4];
        p[0] = c[0];
        p[1] = c[1];
        p[2] = c[2];
        p[3] = 255;
    }
    std::memset(out.bytes.data() + rowBytes, 0, static_cast<std::size_t>(out.stride) - rowBytes);
    for (int y = 1; y < h; ++y)
        std::memcpy(&out.bytes[static_cast<std::size_t>(y) * out.stride], row,
                    static_cast<std::size_t>(out.stride));
    const int side = std::max(2, h / 6);
    const int span = std::max(1, w - side);
    const int left = static_cast<int>((frameIndex * 12) % static_cast<std::uint64_t>(span));
    const int top = (h - side) / 2;
    for (int y = top; y < top + side && y < h; ++y)
        std::memset(&out.bytes[static_cast<std::size_t>(y) * out.stride + static_cast<std::size_t>(left) * 4],
                    255, static_cast<std::size_t>(std::min(side, w - left)) * 4);
}

void drawAiTransform(const Picture& in, Picture& out) {
    const int border = std::max(2, std::min(out.width, out.height) / 40);
    for (int y = 0; y < out.height; ++y) {
        const int sy = static_cast<int>(static_cast<long long>(y) * in.height / out.height);
        const std::uint8_t* src = &in.bytes[static_cast<std::size_t>(sy) * in.stride];
        std::uint8_t* dst = &out.bytes[static_cast<std::size_t>(y) * out.stride];
        const bool edgeRow = y < border || y >= out.height - border;
        for (int x = 0; x < out.width; ++x) {
            std::uint8_t* p = dst + static_cast<std::size_t>(x) * 4;
            if (edgeRow || x < border || x >= out.width - border) {
                p[0] = 255;
                p[1] = 0;
                p[2] = 255;
            } else {
                const int sx = static_cast<int>(static_cast<long long>(x) * in.width / out.width);
                const std::uint8_t* s = src + static_cast<std::size_t>(sx) * 4;
                p[0] = static_cast<std::uint8_t>(255 - s[0]);
                p[1] = static_cast<std::uint8_t>(255 - s[1]);
                p[2] = static_cast<std::uint8_t>(255 - s[2]);
            }
            p[3] = 255;
        }
        std::memset(dst + static_cast<std::size_t>(out.width) * 4, 0,
                    static_cast<std::size_t>(out.stride - out.width * 4));
    }
}

void toI420(const Picture& in, PlanarPicture& out) {
    const int w = (in.width + 1) & ~1;
    const int h = (in.height + 1) & ~1;
    out.width = in.width;
    out.height = in.height;
    // Every chroma sample is written below; of the luma only an odd picture's last column and row
    // (rounded up) are not, and take black.
    out.y = framePool().acquire(static_cast<std::size_t>(w) * h);
    out.u = framePool().acquire(static_cast<std::size_t>(w / 2) * (h / 2));
    out.v = framePool().acquire(static_cast<std::size_t>(w / 2) * (h / 2));
    if (in.width < w)
        for (int y = 0; y < h; ++y)
            out.y[static_cast<std::size_t>(y) * w + in.width] = 16;
    if (in.height < h)
        std::memset(&out.y[static_cast<std::size_t>(in.height) * w], 16, static_cast<std::size_t>(w));
    for (int y = 0; y < in.height; ++y) {
        const std::uint8_t* row = &in.bytes[static_cast<std::size_t>(y) * in.stride];
        for (int x = 0; x < in.width; ++x) {
            const int r = row[x * 4], g = row[x * 4 + 1], b = row[x * 4 + 2];
            out.y[static_cast<std::size_t>(y) * w + x] =
                static_cast<std::uint8_t>(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
            if ((x & 1) == 0 && (y & 1) == 0) {
                const std::size_t c = static_cast<std::size_t>(y / 2) * (w / 2) + x / 2;
                out.u[c] = static_cast<std::uint8_t>(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
                out.v[c] = static_cast<std::uint8_t>(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
            }
        }
    }
}

} // namespace zolte::rtc_standin
