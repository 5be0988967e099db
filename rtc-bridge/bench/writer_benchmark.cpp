// Prints the writer's cost per published frame (scale + publish into a shared frame region) for the
// system scaler and the bridge's own software path, next to a plain memcpy of the same output bytes
// measured in the same run. Figures are ratios against that memcpy, so machines compare.
#include "native_scaler.h"
#include "output_geometry.h"
#include "virtual_output_writer.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include <zolte/camera_contract.h>
#include <zolte/platform/shared_section.h>

using namespace zolte;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsPerRun(int runs, const std::function<void()>& work) {
    work(); // warm caches and lazily built objects
    const auto begin = Clock::now();
    for (int i = 0; i < runs; ++i)
        work();
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count() / runs;
}

std::vector<std::uint8_t> picture(int w, int h) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 24);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const std::string name = "Local\\zolte-bridge-benchmark";
    auto section = platform::SharedSection::createWritable(name, kSharedFrameRegionSize);
    if (!section) {
        std::fprintf(stderr, "no shared section\n");
        return 1;
    }
    auto* region = reinterpret_cast<std::uint8_t*>(section->writableData());
    auto native = NativeScaler::create();

    struct Case {
        int w, h;
    };
    std::printf("%-22s %-9s %12s %12s %8s\n", "frame -> 1280x720", "path", "ms/frame", "memcpy ms", "ratio");
    for (const Case c : {Case{1920, 1080}, Case{1280, 720}}) {
        const auto src = picture(c.w, c.h);
        std::vector<std::uint8_t> out(1280 * 720 * 4), copy(out.size());
        const double memcpyMs =
            millisecondsPerRun(runs, [&] { std::memcpy(copy.data(), out.data(), out.size()); });
        struct Path {
            const char* label;
            std::function<bool()> scale;
        };
        std::vector<Path> paths{{"software", [&] {
                                     return SoftwareScale(src.data(), c.w, c.h, 0, out.data(), 1280, 720,
                                                          kCoverCropLimitPercent);
                                 }}};
        if (native)
            paths.insert(
                paths.begin(),
                {"system", [&] { return native->scale(src.data(), c.w, c.h, 0, out.data(), 1280, 720); }});
        for (const auto& path : paths) {
            // An unrotated frame of the output size is published as received by either path.
            const bool plainCopy = c.w == 1280 && c.h == 720;
            bool ok = true;
            const double ms = millisecondsPerRun(runs, [&] {
                if (plainCopy)
                    std::memcpy(out.data(), src.data(), out.size());
                else
                    ok = path.scale() && ok;
                WriteSharedFrame(region, 1280, 720, out.data(), 1);
            });
            const std::string label = std::to_string(c.w) + "x" + std::to_string(c.h);
            std::printf("%-22s %-9s %12.3f %12.3f %8.2f%s\n", label.c_str(), path.label, ms, memcpyMs,
                        ms / memcpyMs, ok ? "" : "  (path declined)");
        }
    }
    return 0;
}
