#include "zolte/frame_hub.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>
#include <zolte/frame_convert.h>
#include <zolte/frame_file.h>
#include <zolte/helper/arguments.h>
#include <zolte/helper/clock.h>
#include <zolte/helper/command_reader.h>
#include <zolte/helper/process.h>
#include <zolte/shared_frame_reader.h>

namespace zolte {
namespace {

using namespace helper;

constexpr std::uint64_t kFramePeriodNs = 33'333'000;

int exitCodeFor(FrameFileOpenStatus status) {
    switch (status) {
    case FrameFileOpenStatus::Opened:
        return kFrameHubNormalEnd;
    case FrameFileOpenStatus::NoDescriptor:
    case FrameFileOpenStatus::NoPath:
        return kFrameHubNoParentOrPath;
    case FrameFileOpenStatus::OpenFailed:
    case FrameFileOpenStatus::DaclFailed:
    case FrameFileOpenStatus::MappingFailed:
        return kFrameHubFileFailed;
    case FrameFileOpenStatus::ViewFailed:
        return kFrameHubViewFailed;
    case FrameFileOpenStatus::KeyFailed:
        return kFrameHubKeyFailed;
    }
    return kFrameHubFileFailed;
}

// The copy loop: one frame file write per pass, paced to 30 frames a second.
void copyFrames(const OrientationInfo& info, const LoopLimits& limits, SharedFrameReader& reader,
                FrameFileWriter& file, std::vector<std::byte>& pixels) {
    const HelperFlags& flags = *limits.flags;
    std::uint64_t deadline = steadyNanoseconds();
    bool pixelsBlack = true; // the buffer starts zeroed
    if (flags.stop())
        return;
    while (!limits.reached()) {
        const bool live =
            flags.live() && reader.Poll() && reader.width() == info.width && reader.height() == info.height;
        if (live) {
            convertRgbaToBgraOpaque(reader.frontBuffer(), pixels.data(), pixels.size());
            pixelsBlack = false;
        } else if (!pixelsBlack) {
            std::memset(pixels.data(), 0, pixels.size());
            pixelsBlack = true;
        }
        file.writeFrame(pixels, live ? tickMilliseconds() : 0);

        // A late hub drops the lost time instead of catching up in a burst.
        deadline += kFramePeriodNs;
        const std::uint64_t now = steadyNanoseconds();
        if (deadline < now)
            deadline = now;
        sleepUntil(deadline);
        if (flags.stop())
            break;
    }
}

} // namespace

int FrameHubMain(int argc, char** argv) {
    const ParsedArguments parsed = parseHelperArguments(argc, argv);
    if (parsed.status != ArgumentsStatus::Ok)
        return kFrameHubUsage;
    const HelperArguments& args = parsed.arguments;
    const OrientationInfo& info = orientationInfo(args.orientation);

    std::unique_ptr<ParentWatch> parent;
    if (args.parentId != 0) {
        parent = ParentWatch::open(args.parentId);
        if (!parent)
            return kFrameHubNoParentOrPath;
    }
    // Without the reader the hub could never hear "live" or "quit": better not to run at all.
    if (!startHubCommandReader())
        return kFrameHubNotStarted;

    FrameFileWriter file;
    const FrameFileOpenStatus opened = file.open(static_cast<int>(args.orientation));
    if (opened != FrameFileOpenStatus::Opened)
        return exitCodeFor(opened);

    std::unique_ptr<SharedFrameReader> reader;
    std::vector<std::byte> pixels;
    try {
        reader = std::make_unique<SharedFrameReader>();
        pixels.resize(info.payloadSize());
    } catch (const std::bad_alloc&) {
        return kFrameHubNotStarted; // the file closes black on the way out
    }

    installConsoleControlHandler();
    const LoopLimits limits{&processFlags(), parent.get(), args.lifetimeSeconds, tickMilliseconds()};
    copyFrames(info, limits, *reader, file, pixels);

    file.close();
    reader->Close();
    return kFrameHubNormalEnd;
}

} // namespace zolte
