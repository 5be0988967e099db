// The pin's reader pass as it ships: poll and render a 1280 x 720 NV12 sample straight from a fresh
// region frame of the sample's size (direct conversion) and of 1920 x 1080 (cover fit: bilinear resize,
// then NV12), in both builds of the loops. Next to them, in the same run: libyuv doing the same work
// straight from the region inside the same sequence check, and a warm memcpy of the region frame's bytes.
//
// dshow-render-benchmark [rounds]

#include "pixels/frame_render.h"
#include "src/region_frame_supplier.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <libyuv/convert_from_argb.h>
#include <libyuv/scale_argb.h>
#include <span>
#include <string>
#include <vector>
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
    tools::BenchTable table({"libyuv", "memcpy"});
    for (const Path& path : {Path{"direct", kWidth, kHeight}, Path{"cover fit", 1920, 1080}}) {
        const auto picture = noise(path.frameWidth, path.frameHeight);
        const auto publish = [&] {
            writer->publish(path.frameWidth, path.frameHeight, picture, platform::monotonicMilliseconds());
        };
        const bool direct = path.frameWidth == kWidth;
        publish();
        const tools::Timing memcpyTiming =
            tools::measure(rounds, [&] { std::memcpy(copy.data(), picture.data(), picture.size()); });
        const tools::Timing reference = tools::measure(rounds, [&] {
            tools::readChecked(sequence, [&] {
                if (direct) {
                    libyuv::ABGRToNV12(region, kWidth * 4, y, kWidth, uv, kWidth, kWidth, kHeight);
                    return;
                }
                libyuv::ARGBScale(region, 1920 * 4, 1920, 1080, scaled.data(), kWidth * 4, kWidth, kHeight,
                                  libyuv::kFilterBilinear);
                libyuv::ABGRToNV12(scaled.data(), kWidth * 4, y, kWidth, uv, kWidth, kWidth, kHeight);
            });
        });
        const std::string frame = std::to_string(path.frameWidth) + "x" + std::to_string(path.frameHeight);
        table.row("libyuv NV12 from " + frame + " (" + path.name + ")", reference, {reference, memcpyTiming});
        for (const auto choice : {pixels::SimdChoice::Avx2, pixels::SimdChoice::Baseline}) {
            const pixels::ScopedSimdChoice pin(choice);
            if (!pin.available())
                continue;
            dshow::RegionFrameSupplier supplier;
            dshow::RenderScratch scratch;
            publish();
            bool live = true;
            const tools::Timing ours = tools::measure(rounds, [&] {
                dshow::RenderFrame(nv12, sample.data(), sample.size(), supplier, scratch);
                live = live && !(sample[0] == 16 && sample[1] == 16 && uv[0] == 128);
            });
            table.row("pin NV12 from " + frame + " (" + path.name + ") [" + pixels::simdChoiceName(choice) +
                          "]" + (live ? "" : " (black!)"),
                      ours, {reference, memcpyTiming});
        }
    }
    return 0;
}
