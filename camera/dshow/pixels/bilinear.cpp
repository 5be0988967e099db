#include "pixels/bilinear.h"

#include <algorithm>
#include <cmath>

namespace zolte::dshow {

void BuildBilinearTaps(int count, int extent, double offset, double scale, std::vector<BilinearTap>& taps) {
    taps.resize(static_cast<std::size_t>(std::max(count, 0)));
    const double last = std::max(extent - 1, 0);
    for (int i = 0; i < count; ++i) {
        const double p = std::clamp((i + 0.5) / scale + offset - 0.5, 0.0, last);
        const double first = std::floor(p);
        auto& tap = taps[static_cast<std::size_t>(i)];
        tap.first = static_cast<std::int32_t>(first);
        tap.second = std::min(tap.first + 1, static_cast<std::int32_t>(last));
        // lround rounds halves away from zero, which is the rule for the weight.
        tap.weight = static_cast<std::int32_t>(std::lround((p - first) * 256.0));
    }
}

void ResizeBilinearRgba(const RgbaView& source, std::span<const BilinearTap> xTaps,
                        std::span<const BilinearTap> yTaps, std::uint8_t* out) {
    const std::size_t outStride = xTaps.size() * 4;
    for (std::size_t y = 0; y < yTaps.size(); ++y) {
        const BilinearTap& ty = yTaps[y];
        const std::uint8_t* row0 = source.pixels + static_cast<std::size_t>(ty.first) * source.stride;
        const std::uint8_t* row1 = source.pixels + static_cast<std::size_t>(ty.second) * source.stride;
        const std::uint32_t wy = static_cast<std::uint32_t>(ty.weight);
        std::uint8_t* dst = out + y * outStride;
        for (std::size_t x = 0; x < xTaps.size(); ++x) {
            const BilinearTap& tx = xTaps[x];
            const std::uint32_t wx = static_cast<std::uint32_t>(tx.weight);
            const std::uint32_t w00 = (256 - wx) * (256 - wy);
            const std::uint32_t w10 = (256 - wx) * wy;
            const std::uint32_t w01 = wx * (256 - wy);
            const std::uint32_t w11 = wx * wy;
            const std::uint8_t* p00 = row0 + static_cast<std::size_t>(tx.first) * 4;
            const std::uint8_t* p01 = row0 + static_cast<std::size_t>(tx.second) * 4;
            const std::uint8_t* p10 = row1 + static_cast<std::size_t>(tx.first) * 4;
            const std::uint8_t* p11 = row1 + static_cast<std::size_t>(tx.second) * 4;
            for (int c = 0; c < 3; ++c)
                dst[c] = static_cast<std::uint8_t>(
                    (w00 * p00[c] + w10 * p10[c] + w01 * p01[c] + w11 * p11[c] + 32768) >> 16);
            dst[3] = 255;
            dst += 4;
        }
    }
}

} // namespace zolte::dshow
