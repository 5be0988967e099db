// Prints the per-frame cost of the helpers' frame path for each orientation: the reader's poll with its
// copy out of the region, RGBA -> YUY2 (USB camera) and RGBA -> BGRA (frame file), each next to a plain
// memcpy of the same bytes measured in the same run.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>
#include <zolte/frame_convert.h>
#include <zolte/platform/tick.h>
#include <zolte/shared_frame_reader.h>
#include <zolte/tools/frame_region_writer.h>

namespace {

using Clock = std::chrono::steady_clock;

// Median-free but warm: one untimed pass, then the mean of `rounds` passes, in microseconds.
double microsecondsPerFrame(const std::function<void()>& work, int rounds) {
    work();
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i)
        work();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / rounds;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
    auto writer = zolte::tools::FrameRegionWriter::create();
    if (!writer) {
        std::fprintf(stderr, "cannot create the frame region (another writer running?)\n");
        return 1;
    }
    zolte::SharedFrameReader reader;
    std::printf("%-12s %-22s %12s %12s %8s\n", "orientation", "step", "us/frame", "memcpy us", "ratio");
    for (const auto& info : zolte::kOrientations) {
        const std::size_t rgbaBytes = info.payloadSize();
        std::vector<std::byte> rgba(rgbaBytes), bgra(rgbaBytes), yuy2(rgbaBytes / 2), copy(rgbaBytes);
        for (std::size_t i = 0; i < rgbaBytes; ++i)
            rgba[i] = std::byte(i * 31);
        writer->publish(info.width, info.height, rgba, zolte::platform::monotonicMilliseconds());

        const double memcpyUs =
            microsecondsPerFrame([&] { std::memcpy(copy.data(), rgba.data(), rgbaBytes); }, rounds);
        struct Step {
            const char* name;
            std::function<void()> work;
        };
        const Step steps[] = {
            {"poll + copy",
             [&] {
                 if (!reader.Poll())
                     writer->publish(info.width, info.height, rgba, zolte::platform::monotonicMilliseconds());
             }},
            {"rgba -> yuy2",
             [&] {
                 zolte::convertRgbaToYuy2(rgba.data(), info.stride(), yuy2.data(), info.width, info.height);
             }},
            {"rgba -> bgra", [&] { zolte::convertRgbaToBgraOpaque(rgba.data(), bgra.data(), rgbaBytes); }},
        };
        for (const auto& step : steps) {
            const double us = microsecondsPerFrame(step.work, rounds);
            std::printf("%-12.*s %-22s %12.1f %12.1f %8.2f\n", static_cast<int>(info.keyword.size()),
                        info.keyword.data(), step.name, us, memcpyUs, us / memcpyUs);
        }
    }
    return 0;
}
