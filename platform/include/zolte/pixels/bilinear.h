#pragma once

// The bilinear resize shared by the DirectShow pin's cover fit and the bridge's software scaler, both in
// 8-bit fixed point: each output byte is ((256-wx)(256-wy)P00 + (256-wx)wy P10 + wx(256-wy)P01 +
// wx wy P11 + 32768) >> 16 of its four neighbours, alpha 255. Header only: each user compiles the loop
// into its own module, in the builds it dispatches between (zolte/pixels/simd_dispatch.h). The portable
// loop is the reference; on x86 the resize runs the kernels of bilinear_sse2.h, bilinear_ssse3.h and
// bilinear_avx2.h, which give the same bytes.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>
#include <zolte/pixels/bilinear_avx2.h>
#include <zolte/pixels/pixel_word.h>
#include <zolte/pixels/simd_dispatch.h>

namespace zolte::pixels {

// One output column (or row): the two source indexes it blends and the weight of the second, in 1/256.
struct BilinearTap {
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t weight = 0; // 0..256
};

// `count` taps sampling pixel centres of a source of `extent` pixels, starting `offset` source pixels in,
// at `scale` target pixels per source pixel: p = (i + 0.5) / scale + offset - 0.5 clamped to the source,
// first = floor(p), second = min(first + 1, extent - 1), weight = round((p - first) x 256), halves away
// from zero. `taps` is resized (its storage is reused between frames).
inline void buildBilinearTaps(int count, int extent, double offset, double scale,
                              std::vector<BilinearTap>& taps) {
    taps.resize(static_cast<std::size_t>(std::max(count, 0)));
    const double last = std::max(extent - 1, 0);
    for (int i = 0; i < count; ++i) {
        const double p = std::clamp((i + 0.5) / scale + offset - 0.5, 0.0, last);
        const double first = std::floor(p);
        BilinearTap& tap = taps[static_cast<std::size_t>(i)];
        tap.first = static_cast<std::int32_t>(first);
        tap.second = std::min(tap.first + 1, static_cast<std::int32_t>(last));
        tap.weight = static_cast<std::int32_t>(std::lround((p - first) * 256.0));
    }
}

// A picture of 4-byte pixels read through byte offsets: point (x, y) of the (possibly turned) picture is
// the pixel at origin + x * dx + y * dy, so a rotation costs nothing but other offsets.
struct PixelGrid {
    const std::uint8_t* origin = nullptr;
    std::ptrdiff_t dx = 4;
    std::ptrdiff_t dy = 0;
};

// Blends two rows of the grid, columns [first, first + columns), into 16-bit sums (exact: at most
// 255 x 256). Rows with dx 4 lie contiguous in memory and go through as plain byte lanes.
ZOLTE_PIXEL_LOOP void blendBilinearRows(const PixelGrid& grid, const BilinearTap& row, std::size_t first,
                                        std::size_t columns, std::uint16_t* __restrict blended) {
    const std::uint8_t* row0 =
        grid.origin + row.first * grid.dy + static_cast<std::ptrdiff_t>(first) * grid.dx;
    const std::uint8_t* row1 =
        grid.origin + row.second * grid.dy + static_cast<std::ptrdiff_t>(first) * grid.dx;
    const auto w1 = static_cast<std::uint16_t>(row.weight);
    const auto w0 = static_cast<std::uint16_t>(256 - row.weight);
    if (grid.dx == 4) {
        const std::uint8_t* __restrict a = row0;
        const std::uint8_t* __restrict b = row1;
        for (std::size_t i = 0; i < columns * 4; ++i)
            blended[i] = static_cast<std::uint16_t>(w0 * a[i] + w1 * b[i]);
        return;
    }
    for (std::size_t x = 0; x < columns; ++x) {
        const std::uint8_t* a = row0 + static_cast<std::ptrdiff_t>(x) * grid.dx;
        const std::uint8_t* b = row1 + static_cast<std::ptrdiff_t>(x) * grid.dx;
        for (std::size_t c = 0; c < 4; ++c)
            blended[x * 4 + c] = static_cast<std::uint16_t>(w0 * a[c] + w1 * b[c]);
    }
}

// Storage a resize reuses from frame to frame.
struct BilinearScratch {
    std::vector<std::uint32_t> pairs;       // per output pixel: the lane of its pair's first pixel
    std::vector<std::uint16_t> weights;     // per output lane: the weight of the pair's second pixel
    std::vector<std::uint16_t> blended;     // reference: one source row pair, blended, 4 lanes a pixel
    std::vector<std::uint16_t> left;        // reference: per output lane the pair's first pixel, gathered
    std::vector<std::uint16_t> right;       // reference: per output lane the pair's second pixel, gathered
    std::vector<std::int16_t> offsetBlend;  // kernels: the row pair blended less 32768, and a spare pixel
    std::vector<std::int16_t> pairWeights;  // kernels: per output lane 256 - w and w side by side
    std::vector<std::uint8_t> gatheredRows; // kernels: two rows of a turned grid, laid out in order
};

// The source columns a resize reads: from the first tap's first column to the last tap's second (the taps
// increase).
struct SourceColumns {
    std::size_t first = 0;
    std::size_t span = 0;
};

// Each output column reads two neighbouring source columns (taps with second = first + 1, or first at the
// last column). At the right edge both taps name the last column (weight 0); the pair then starts one
// column earlier with weight 256, which gives the same value. Pairs count from the first column read.
inline SourceColumns prepareBilinearColumns(std::span<const BilinearTap> columns, BilinearScratch& s) {
    const SourceColumns source{static_cast<std::size_t>(columns.front().first),
                               static_cast<std::size_t>(columns.back().second) + 1 -
                                   static_cast<std::size_t>(columns.front().first)};
    const std::size_t n = columns.size();
    s.pairs.resize(n);
    s.weights.resize(n * 4);
    for (std::size_t x = 0; x < n; ++x) {
        std::size_t column = static_cast<std::size_t>(columns[x].first) - source.first;
        auto weight = static_cast<std::uint16_t>(columns[x].weight);
        if (columns[x].second == columns[x].first && column > 0) {
            --column;
            weight = 256;
        }
        s.pairs[x] = static_cast<std::uint32_t>(column * 4);
        std::fill_n(s.weights.begin() + static_cast<std::ptrdiff_t>(x * 4), 4, weight);
    }
    return source;
}

// The gather: each output pixel's two blended source pixels, side by side in two contiguous rows, so that
// the arithmetic after it runs over plain lanes.
ZOLTE_PIXEL_LOOP void gatherBilinearPairs(const std::uint16_t* __restrict blended,
                                          const std::uint32_t* __restrict pairs,
                                          std::uint16_t* __restrict left, std::uint16_t* __restrict right,
                                          std::size_t n) {
    for (std::size_t x = 0; x < n; ++x) {
        std::memcpy(left + x * 4, blended + pairs[x], 8);
        std::memcpy(right + x * 4, blended + pairs[x] + 4, 8);
    }
}

// Blends each output lane's pair with the rounding shift by 16, then makes every pixel opaque.
ZOLTE_PIXEL_LOOP void blendBilinearColumns(const std::uint16_t* __restrict left,
                                           const std::uint16_t* __restrict right,
                                           const std::uint16_t* __restrict weights,
                                           std::uint8_t* __restrict out, std::size_t n) {
    for (std::size_t i = 0; i < n * 4; ++i) {
        const std::uint32_t w1 = weights[i];
        out[i] = static_cast<std::uint8_t>((left[i] * (256 - w1) + right[i] * w1 + 32768) >> 16);
    }
    for (std::size_t x = 0; x < n; ++x)
        storePixelWord(out + x * 4, loadPixelWord(out + x * 4) | 0xFF000000u); // alpha is byte 3
}

// The resize, separable without any change in the result: the two source rows of an output row are
// blended first (exact in 16 bits), then each output pixel's two columns of that blend. `out` receives
// columns.size() x rows.size() pixels, rows `outStride` bytes apart; taps lie inside the grid and
// increase.
ZOLTE_PIXEL_LOOP void resizeBilinear(const PixelGrid& grid, std::span<const BilinearTap> columns,
                                     std::span<const BilinearTap> rows, std::uint8_t* out,
                                     std::size_t outStride, BilinearScratch& scratch) {
    if (columns.empty() || rows.empty())
        return;
    const auto [first, span] = prepareBilinearColumns(columns, scratch);
    scratch.blended.assign(span * 4 + 4, 0); // a spare pixel: a one-column source still reads a pair
    scratch.left.resize(columns.size() * 4);
    scratch.right.resize(columns.size() * 4);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        blendBilinearRows(grid, rows[y], first, span, scratch.blended.data());
        gatherBilinearPairs(scratch.blended.data(), scratch.pairs.data(), scratch.left.data(),
                            scratch.right.data(), columns.size());
        blendBilinearColumns(scratch.left.data(), scratch.right.data(), scratch.weights.data(),
                             out + y * outStride, columns.size());
    }
}

// The two passes of a resize on the vector units (bilinear_offsets.h).
struct BilinearKernels {
    void (*blendRows)(const std::uint8_t* upper, const std::uint8_t* lower, int u, int v, std::int16_t* out,
                      std::size_t lanes) noexcept;
    void (*blendColumns)(const std::int16_t* blended, const std::uint32_t* pairs, const std::int16_t* weights,
                         std::uint8_t* out, std::size_t pixels) noexcept;
};

// An output row's two source rows and their weights u + v = 256, each 1..255: a weight of 0 or 256 takes
// one row alone, which is that row blended with itself half and half.
struct RowBlend {
    std::int32_t upper, lower;
    int u, v;
};

[[nodiscard]] inline RowBlend rowBlendOf(const BilinearTap& row) noexcept {
    if (row.weight == 0)
        return {row.first, row.first, 128, 128};
    if (row.weight == 256)
        return {row.second, row.second, 128, 128};
    return {row.first, row.second, 256 - row.weight, row.weight};
}

// Grid row `row`, columns [first, first + span), as contiguous pixels: in place where dx is 4, otherwise
// gathered into `into`.
inline const std::uint8_t* contiguousGridRow(const PixelGrid& grid, std::int32_t row, std::size_t first,
                                             std::size_t span, std::uint8_t* into) noexcept {
    const std::uint8_t* start = grid.origin + row * grid.dy + static_cast<std::ptrdiff_t>(first) * grid.dx;
    if (grid.dx == 4)
        return start;
    for (std::size_t x = 0; x < span; ++x)
        std::memcpy(into + x * 4, start + static_cast<std::ptrdiff_t>(x) * grid.dx, 4);
    return into;
}

// The column weights as the column kernel reads them: (256 - w, w) for each lane of an output pixel.
inline void preparePairWeights(BilinearScratch& s) {
    s.pairWeights.resize(s.weights.size() * 2);
    for (std::size_t i = 0; i < s.weights.size(); ++i) {
        s.pairWeights[i * 2] = static_cast<std::int16_t>(256 - s.weights[i]);
        s.pairWeights[i * 2 + 1] = static_cast<std::int16_t>(s.weights[i]);
    }
}

// The resize as resizeBilinear does it, each output row in the two kernels' passes.
inline void resizeBilinearWith(const BilinearKernels& kernels, const PixelGrid& grid,
                               std::span<const BilinearTap> columns, std::span<const BilinearTap> rows,
                               std::uint8_t* out, std::size_t outStride, BilinearScratch& scratch) {
    if (columns.empty() || rows.empty())
        return;
    const auto [first, span] = prepareBilinearColumns(columns, scratch);
    scratch.offsetBlend.assign(span * 4 + 4, 0); // the spare pixel, as in resizeBilinear
    preparePairWeights(scratch);
    scratch.gatheredRows.resize(grid.dx == 4 ? 0 : span * 8);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        const RowBlend blend = rowBlendOf(rows[y]);
        const std::uint8_t* upper =
            contiguousGridRow(grid, blend.upper, first, span, scratch.gatheredRows.data());
        const std::uint8_t* lower =
            blend.lower == blend.upper
                ? upper
                : contiguousGridRow(grid, blend.lower, first, span, scratch.gatheredRows.data() + span * 4);
        kernels.blendRows(upper, lower, blend.u, blend.v, scratch.offsetBlend.data(), span * 4);
        kernels.blendColumns(scratch.offsetBlend.data(), scratch.pairs.data(), scratch.pairWeights.data(),
                             out + y * outStride, columns.size());
    }
}

// The resize in the build that suits the processor: the AVX2, SSSE3 or SSE2 kernels on x86, elsewhere the
// reference loop in both of its builds (see runForCpu).
inline void resizeBilinearOnCpu(const PixelGrid& grid, std::span<const BilinearTap> columns,
                                std::span<const BilinearTap> rows, std::uint8_t* out, std::size_t outStride,
                                BilinearScratch& scratch) {
#if defined(__x86_64__) || defined(__i386__)
    static constexpr BilinearKernels avx2{x86::blendRowsAvx2, x86::blendColumnsAvx2};
    static constexpr BilinearKernels ssse3{x86::blendRowsSsse3, x86::blendColumnsSsse3};
    static constexpr BilinearKernels sse2{x86::blendRowsSse2, x86::blendColumnsSse2};
    resizeBilinearWith(*pickForLevel(&avx2, &ssse3, &sse2), grid, columns, rows, out, outStride, scratch);
#else
    runForCpu<resizeBilinear>(grid, columns, rows, out, outStride, scratch);
#endif
}

} // namespace zolte::pixels
