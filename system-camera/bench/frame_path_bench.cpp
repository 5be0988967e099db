// The helpers' reader passes on a 1280 x 720 RGBA region frame, each as it ships: the USB camera's poll +
// RGBA -> YUY2 (the producer itself, in both builds of its loop) and the frame hub's poll + RGBA -> BGRA,
// both converting straight from the region. Next to them, in the same run: libyuv doing the same work
// straight from the region inside the same sequence check, and a warm memcpy of the frame's bytes.
//
// zolte-syscam-bench [rounds]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <libyuv/convert_argb.h>
#include <libyuv/convert_from_argb.h>
#include <vector>
#include <zolte/frame_convert.h>
#include <zolte/helper/flags.h>
#include <zolte/pixels/simd_dispatch.h>
#include <zolte/platform/tick.h>
#include <zolte/shared_frame_reader.h>
#include <zolte/tools/frame_bench.h>
#include <zolte/tools/frame_region_writer.h>
#include <zolte/uvc_frame_producer.h>

using namespace zolte;

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    auto writer = tools::FrameRegionWriter::create();
    if (!writer) {
        std::fprintf(stderr, "cannot create the frame region (another writer running?)\n");
        return 1;
    }
    constexpr std::uint32_t kWidth = 1280, kHeight = 720, kBytes = kWidth * kHeight * 4;
    std::vector<std::byte> rgba(kBytes), out(kBytes), copy(kBytes);
    for (std::size_t i = 0; i < kBytes; ++i)
        rgba[i] = std::byte((i * 2654435761u) >> 13);
    // A fresh frame for each measurement (the reader takes only frames younger than a second).
    const auto publish = [&] { writer->publish(kWidth, kHeight, rgba, platform::monotonicMilliseconds()); };
    const auto* region = reinterpret_cast<const std::uint8_t*>(writer->pixels());
    const std::byte* sequence = reinterpret_cast<const std::byte*>(&writer->header().sequence);
    auto* dst = reinterpret_cast<std::uint8_t*>(out.data());

    publish();
    const tools::Timing memcpyTiming =
        tools::measure(rounds, [&] { std::memcpy(copy.data(), rgba.data(), kBytes); });
    const tools::Timing yuy2Reference = tools::measure(rounds, [&] {
        tools::readChecked(sequence,
                           [&] { libyuv::ARGBToYUY2(region, kWidth * 4, dst, kWidth * 2, kWidth, kHeight); });
    });
    const tools::Timing bgraReference = tools::measure(rounds, [&] {
        tools::readChecked(sequence,
                           [&] { libyuv::ABGRToARGB(region, kWidth * 4, dst, kWidth * 4, kWidth, kHeight); });
    });

    std::printf(
        "1280x720 RGBA region frame, %d rounds; libyuv and memcpy medians: %.1f us (yuy2), %.1f us (bgra), "
        "%.1f us (memcpy of %u bytes)\n",
        rounds, yuy2Reference.medianUs, bgraReference.medianUs, memcpyTiming.medianUs, kBytes);
    tools::BenchTable table({"libyuv", "memcpy"});
    table.row("libyuv ARGBToYUY2 from the region", yuy2Reference, {yuy2Reference, memcpyTiming});
    table.row("libyuv ABGRToARGB from the region", bgraReference, {bgraReference, memcpyTiming});
    for (const auto choice : {pixels::SimdChoice::Avx2, pixels::SimdChoice::Baseline}) {
        const pixels::ScopedSimdChoice pin(choice);
        if (!pin.available())
            continue;
        const std::string build = std::string(" [") + pixels::simdChoiceName(choice) + "]";
        helper::HelperFlags flags;
        flags.setLive(true);
        UvcFrameProducer camera(kWidth, kHeight, flags, [](std::string_view) {});
        publish();
        bool live = true;
        const tools::Timing cameraTiming = tools::measure(rounds, [&] {
            const auto frame = camera.nextFrame();
            live = live && std::memcmp(frame.data(), "\x10\x80\x10\x80", 4) != 0;
        });
        table.row("usb camera: poll + rgba->yuy2" + build + (live ? "" : " (black!)"), cameraTiming,
                  {yuy2Reference, memcpyTiming});
    }
    // The frame hub's conversion is bound by memory and ships in one build.
    SharedFrameReader hub;
    publish();
    const tools::Timing hubTiming = tools::measure(rounds, [&] {
        (void)hub.Poll([&](const RegionFrame& frame) {
            convertRgbaToBgraOpaque(frame.pixels, out.data(), frame.payloadSize);
            return true;
        });
    });
    table.row("frame hub: poll + rgba->bgra", hubTiming, {bgraReference, memcpyTiming});
    return 0;
}
