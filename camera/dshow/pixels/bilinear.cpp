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
                        std::span<const BilinearTap> yTaps, std::uint8_t* out,
                        std::vector<std::uint16_t>& blendedRow) {
    if (xTaps.empty() || yTaps.empty())
        return;
    // The blend is separable without any change in the result: blend the two source rows first (exact,
    // 16 bits), then each output pixel's two columns of that row with the rounding shift by 16.
    const std::size_t firstColumn = static_cast<std::size_t>(xTaps.front().first);
    const std::size_t columns = static_cast<std::size_t>(xTaps.back().second) + 1 - firstColumn;
    blendedRow.resize(columns * 4);
    const std::size_t outStride = xTaps.size() * 4;
    for (std::size_t y = 0; y < yTaps.size(); ++y) {
        const BilinearTap& ty = yTaps[y];
        const std::uint8_t* __restrict row0 =
            source.pixels + static_cast<std::size_t>(ty.first) * source.stride + firstColumn * 4;
        const std::uint8_t* __restrict row1 =
            source.pixels + static_cast<std::size_t>(ty.second) * source.stride + firstColumn * 4;
        const auto wy = static_cast<std::uint16_t>(ty.weight);
        const auto wy0 = static_cast<std::uint16_t>(256 - ty.weight);
        std::uint16_t* __restrict blended = blendedRow.data();
        for (std::size_t i = 0; i < columns * 4; ++i)
            blended[i] = static_cast<std::uint16_t>(wy0 * row0[i] + wy * row1[i]);

        std::uint8_t* __restrict dst = out + y * outStride;
        for (const BilinearTap& tx : xTaps) {
            const std::uint32_t wx = static_cast<std::uint32_t>(tx.weight);
            const std::uint16_t* p0 = blended + (static_cast<std::size_t>(tx.first) - firstColumn) * 4;
            const std::uint16_t* p1 = blended + (static_cast<std::size_t>(tx.second) - firstColumn) * 4;
            for (int c = 0; c < 3; ++c)
                dst[c] = static_cast<std::uint8_t>(((256 - wx) * p0[c] + wx * p1[c] + 32768) >> 16);
            dst[3] = 255;
            dst += 4;
        }
    }
}

} // namespace zolte::dshow
