// Per-frame cost of the pin's NV12 rendering from a fresh shared-region frame (the reader's copy included),
// for a frame of the sample's size (direct conversion) and a 1920 x 1080 frame (cover fit, bilinear),
// next to a plain memcpy of the sample's bytes measured in the same run.
#include "pixels/frame_render.h"
#include "src/region_frame_supplier.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>
#include <zolte/platform/tick.h>
#include <zolte/tools/frame_region_writer.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 200;
constexpr int kWidth = 1280, kHeight = 720;

template <class Work> double millisecondsPerFrame(Work&& work) {
    work(); // warm-up: first-touch page faults and scratch growth are not per-frame costs
    double total = 0;
    for (int i = 0; i < kFrames; ++i) {
        const auto start = Clock::now();
        work();
        total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    return total / kFrames;
}

std::vector<std::uint8_t> gradient(int width, int height) {
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i * 7 / 3);
    return pixels;
}

} // namespace

int main() {
    using namespace zolte;
    auto writer = tools::FrameRegionWriter::create();
    if (!writer) {
        std::fprintf(stderr, "cannot create the shared frame region (another writer running?)\n");
        return 1;
    }
    dshow::RegionFrameSupplier region;
    dshow::RenderScratch scratch;
    const dshow::RenderTarget nv12{dshow::VideoSubtype::Nv12, kWidth, kHeight, 12};
    std::vector<std::uint8_t> sample(std::size_t(kWidth) * kHeight * 3 / 2);
    std::vector<std::uint8_t> copySource(sample.size(), 0x5A);

    const double memcpyMs =
        millisecondsPerFrame([&] { std::memcpy(sample.data(), copySource.data(), sample.size()); });
    std::printf("memcpy of one %dx%d NV12 sample (%zu bytes): %.3f ms/frame\n", kWidth, kHeight,
                sample.size(), memcpyMs);

    struct Path {
        const char* name;
        int frameWidth, frameHeight;
    };
    for (const Path& path : {Path{"direct", kWidth, kHeight}, Path{"cover fit", 1920, 1080}}) {
        const auto picture = gradient(path.frameWidth, path.frameHeight);
        writer->publish(path.frameWidth, path.frameHeight, std::as_bytes(std::span(picture)),
                        platform::monotonicMilliseconds());
        bool allFresh = true;
        // Each sample polls (copying the frame out of the region) and converts, as the streaming thread does.
        const double renderMs = millisecondsPerFrame([&] {
            writer->header().tick = platform::monotonicMilliseconds();
            dshow::RenderFrame(nv12, sample.data(), sample.size(), region, scratch);
            allFresh = allFresh && sample[0] != 16; // a stale frame would leave black luma
        });
        std::printf(
            "render %dx%d NV12 from a fresh %dx%d region frame (%s): %.3f ms/frame, %.1f x memcpy%s\n",
            kWidth, kHeight, path.frameWidth, path.frameHeight, path.name, renderMs, renderMs / memcpyMs,
            allFresh ? "" : " [some frames were not fresh]");
    }
    return 0;
}
