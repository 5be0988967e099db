// The writer's path for one AI frame, step by step with the functions it ships, counting every copy:
// Submit's copy into the pending slot (on the SDK's thread), the composition (a plain frame is published
// from where Submit put it; a scaled one goes through the system scaler or the software scaler) and the
// copy into the region with opaque alpha set inside it. Next to them, in the same run: libyuv scaling the
// same frame plus one copy into the region, and a warm memcpy of the output frame.
//
// rtc-bridge-writer-benchmark [rounds]
#include "native_scaler.h"
#include "output_geometry.h"
#include "virtual_output_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <libyuv/scale_argb.h>
#include <string>
#include <vector>
#include <zolte/camera_contract.h>
#include <zolte/pixels/simd_dispatch.h>
#include <zolte/platform/shared_section.h>
#include <zolte/tools/frame_bench.h>

using namespace zolte;

namespace {

constexpr int kOutWidth = 1280, kOutHeight = 720;
constexpr std::size_t kOutBytes = std::size_t{kOutWidth} * kOutHeight * 4;

std::vector<std::uint8_t> picture(int w, int h) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
    return bytes;
}

// Submit's copy: the SDK's rows into the pending slot, packed.
void submitCopy(const std::vector<std::uint8_t>& frame, int w, int h, std::uint8_t* slot) {
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(slot + rowBytes * static_cast<std::size_t>(y),
                    frame.data() + rowBytes * static_cast<std::size_t>(y), rowBytes);
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    auto section =
        platform::SharedSection::createWritable("Local\\zolte-bridge-benchmark", kSharedFrameRegionSize);
    if (!section) {
        std::fprintf(stderr, "no shared section\n");
        return 1;
    }
    auto* region = reinterpret_cast<std::uint8_t*>(section->writableData());
    auto native = NativeScaler::create();
    const auto large = picture(1920, 1080), plain = picture(kOutWidth, kOutHeight);
    std::vector<std::uint8_t> slot(kSharedFramePixelCapacity), composed(kOutBytes), copy(kOutBytes);

    const tools::Timing memcpyTiming =
        tools::measure(rounds, [&] { std::memcpy(copy.data(), plain.data(), kOutBytes); });
    const tools::Timing libyuvPath = tools::measure(rounds, [&] {
        libyuv::ARGBScale(large.data(), 1920 * 4, 1920, 1080, composed.data(), kOutWidth * 4, kOutWidth,
                          kOutHeight, libyuv::kFilterBilinear);
        std::memcpy(region + kSharedFrameHeaderSize, composed.data(), kOutBytes);
    });
    std::printf("1920x1080 and 1280x720 frames into a 1280x720 output, %d rounds\n", rounds);
    tools::BenchTable table({"libyuv+copy", "memcpy"});
    table.row("libyuv ARGBScale 1080p + 1 copy into the region", libyuvPath, {libyuvPath, memcpyTiming});

    const auto publish = [&](const std::uint8_t* pixels, FrameAlpha alpha) {
        WriteSharedFrame(region, kOutWidth, kOutHeight, pixels, 1, alpha);
    };
    // A scaled frame: the scaler from the pending slot into the composed frame, then the region copy.
    struct Scaler {
        const char* name;
        std::function<void()> scale;
    };
    std::vector<Scaler> scalers;
    if (native)
        scalers.push_back({"system scaler", [&] {
                               (void)native->scale(slot.data(), 1920, 1080, 0, composed.data(), kOutWidth,
                                                   kOutHeight);
                           }});
    scalers.push_back({"software scaler", [&] {
                           (void)SoftwareScale(slot.data(), 1920, 1080, 0, composed.data(), kOutWidth,
                                               kOutHeight, kCoverCropLimitPercent);
                       }});
    for (const auto choice : {pixels::SimdChoice::Avx2, pixels::SimdChoice::Baseline}) {
        const pixels::ScopedSimdChoice pin(choice);
        if (!pin.available())
            continue;
        const std::string build = std::string(" [") + pixels::simdChoiceName(choice) + "]";
        for (const Scaler& scaler : scalers) {
            const auto writerThread = [&] {
                scaler.scale();
                publish(composed.data(), FrameAlpha::Opaque);
            };
            submitCopy(large, 1920, 1080, slot.data());
            table.row(std::string(scaler.name) + " 1080p: scale + region copy" + build,
                      tools::measure(rounds, writerThread), {libyuvPath, memcpyTiming});
            const auto wholePath = [&] {
                submitCopy(large, 1920, 1080, slot.data());
                writerThread();
            };
            table.row("  ... with Submit's copy (2 copies + scale)" + build,
                      tools::measure(rounds, wholePath), {libyuvPath, memcpyTiming});
        }
    }
    // A frame of the output's size is published from the pending slot as received: one copy on the writer
    // thread, one in Submit.
    submitCopy(plain, kOutWidth, kOutHeight, slot.data());
    table.row("720p republish: region copy (1 copy)",
              tools::measure(rounds, [&] { publish(slot.data(), FrameAlpha::AsDelivered); }),
              {libyuvPath, memcpyTiming});
    table.row("  ... with Submit's copy (2 copies)",
              tools::measure(rounds,
                             [&] {
                                 submitCopy(plain, kOutWidth, kOutHeight, slot.data());
                                 publish(slot.data(), FrameAlpha::AsDelivered);
                             }),
              {libyuvPath, memcpyTiming});
    return 0;
}
