// The pin's reader pass as it ships: poll and render a 1280 x 720 NV12 sample straight from a fresh region
// frame of the sample's size (direct conversion) and of 1920 x 1080 (cover fit: bilinear resize, then
// NV12), at each level of the kernels (AVX2, SSSE3, the SSE2 baseline). Next to them, in the same run:
// libyuv doing the same work straight from the region inside the same sequence check, with every
// instruction set it finds and held to each level (the fair reference for that level's row), and a warm
// memcpy of the region frame's bytes.
//
// dshow-render-benchmark [rounds]

#include "pixels/frame_render.h"
#include "src/region_frame_supplier.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <libyuv/convert_from_argb.h>
#include <libyuv/cpu_id.h>
#include <libyuv/scale_argb.h>
#include <span>
#include <string>
#include <vector>
#include <zolte/camera_contract.h>
#include <zolte/pixels/simd_dispatch.h>
#include <zolte/platform/tick.h>
#include <zolte/tools/frame_bench.h>
#include <zolte/tools/frame_region_writer.h>

using namespace zolte;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

std::vector<std::byte> noise(int width, int height) {
    std::vector<std::byte> pixels(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::byte((i * 2654435761u) >> 13);
    return pixels;
}

// One instruction-set level: the pin's kernels and libyuv's row functions held to it.
struct Level {
    const char* name;
    pixels::SimdChoice pin;
    int libyuvFlags; // libyuv::MaskCpuFlags argument: -1 for all it finds
};

// libyuv held to SSE2, and to what a processor without AVX has (SSSE3 to SSE4.2).
constexpr int kSse2 = libyuv::kCpuInitialized | libyuv::kCpuHasX86 | libyuv::kCpuHasSSE2;
constexpr int kWithoutAvx =
    kSse2 | libyuv::kCpuHasSSSE3 | libyuv::kCpuHasSSE41 | libyuv::kCpuHasSSE42 | libyuv::kCpuHasERMS;
constexpr Level kLevels[] = {{"avx2", pixels::SimdChoice::Avx2, -1},
                             {"ssse3", pixels::SimdChoice::Ssse3, kWithoutAvx},
                             {"baseline", pixels::SimdChoice::Baseline, kSse2}};

// The region frame, published again well before it turns stale so that no round renders black. A
// republish lands in one round of several hundred at most: neither the minimum nor the median sees it.
class FreshFrame {
public:
    FreshFrame(tools::FrameRegionWriter& writer, int width, int height)
        : m_writer(writer)
        , m_width(width)
        , m_height(height)
        , m_pixels(noise(width, height)) {
        publish();
    }
    void keepFresh() {
        if (platform::monotonicMilliseconds() - m_publishedAt > kFrameFreshnessMs / 2)
            publish();
    }
    [[nodiscard]] std::span<const std::byte> pixels() const { return m_pixels; }

private:
    void publish() {
        m_publishedAt = platform::monotonicMilliseconds();
        m_writer.publish(std::uint32_t(m_width), std::uint32_t(m_height), m_pixels, m_publishedAt);
    }

    tools::FrameRegionWriter& m_writer;
    int m_width, m_height;
    std::vector<std::byte> m_pixels;
    std::uint64_t m_publishedAt = 0;
};

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    auto writer = tools::FrameRegionWriter::create();
    if (!writer) {
        std::fprintf(stderr, "cannot create the shared frame region (another writer running?)\n");
        return 1;
    }
    const auto* region = reinterpret_cast<const std::uint8_t*>(writer->pixels());
    const std::byte* sequence = reinterpret_cast<const std::byte*>(&writer->header().sequence);
    const dshow::RenderTarget nv12{dshow::VideoSubtype::Nv12, kWidth, kHeight, 12};
    std::vector<std::uint8_t> sample(std::size_t(kWidth) * kHeight * 3 / 2);
    std::vector<std::uint8_t> scaled(std::size_t(kWidth) * kHeight * 4), copy(1920 * 1080 * 4);
    std::uint8_t* y = sample.data();
    std::uint8_t* uv = sample.data() + kWidth * kHeight;

    struct Path {
        const char* name;
        int frameWidth, frameHeight;
    };
    tools::BenchTable table({"libyuv", "memcpy", "libyuv level"});
    for (const Path& path : {Path{"direct", kWidth, kHeight}, Path{"cover fit", 1920, 1080}}) {
        FreshFrame frame(*writer, path.frameWidth, path.frameHeight);
        const bool direct = path.frameWidth == kWidth;
        const std::string name =
            std::to_string(path.frameWidth) + "x" + std::to_string(path.frameHeight) + " " + path.name;
        const auto pixels = frame.pixels();
        const tools::Timing memcpyTiming =
            tools::measure(rounds, [&] { std::memcpy(copy.data(), pixels.data(), pixels.size()); });
        const auto libyuvTiming = [&](int flags) {
            libyuv::MaskCpuFlags(flags);
            const tools::Timing t = tools::measure(rounds, [&] {
                frame.keepFresh();
                tools::readChecked(sequence, [&] {
                    if (direct) {
                        libyuv::ABGRToNV12(region, kWidth * 4, y, kWidth, uv, kWidth, kWidth, kHeight);
                        return;
                    }
                    libyuv::ARGBScale(region, 1920 * 4, 1920, 1080, scaled.data(), kWidth * 4, kWidth,
                                      kHeight, libyuv::kFilterBilinear);
                    libyuv::ABGRToNV12(scaled.data(), kWidth * 4, y, kWidth, uv, kWidth, kWidth, kHeight);
                });
            });
            libyuv::MaskCpuFlags(-1);
            return t;
        };
        const tools::Timing reference = libyuvTiming(-1);
        for (const Level& level : kLevels) {
            const pixels::ScopedSimdChoice pin(level.pin);
            if (!pin.available())
                continue;
            const tools::Timing sameLevel =
                level.libyuvFlags == -1 ? reference : libyuvTiming(level.libyuvFlags);
            const std::string tag = std::string(" [") + level.name + "]";
            table.row("libyuv " + name + tag, sameLevel, {reference, memcpyTiming, sameLevel});
            dshow::RegionFrameSupplier supplier;
            dshow::RenderScratch scratch;
            bool live = true;
            const tools::Timing ours = tools::measure(rounds, [&] {
                frame.keepFresh();
                dshow::RenderFrame(nv12, sample.data(), sample.size(), supplier, scratch);
                live = live && !(sample[0] == 16 && sample[1] == 16 && uv[0] == 128);
            });
            table.row("pin " + name + tag + (live ? "" : " (black!)"), ours,
                      {reference, memcpyTiming, sameLevel});
        }
    }
    return 0;
}
