#include "zolte/frame_hub.h"

#include <cstring>
#include <memory>
#include <new>
#include <span>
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

// The picture the hub writes: BGRA converted straight out of the region, or black.
class HubPicture {
public:
    explicit HubPicture(const OrientationInfo& info)
        : m_info(info)
        , m_pixels(info.payloadSize()) {}

    // Converts a fresh region frame of the orientation's size; false (and the buffer black) otherwise.
    bool refresh(SharedFrameReader& reader) {
        const PollResult result = reader.Poll([this](const RegionFrame& frame) {
            if (frame.width != m_info.width || frame.height != m_info.height)
                return false;
            convertRgbaToBgraOpaque(frame.pixels, m_pixels.data(), m_pixels.size());
            m_black = false;
            return true;
        });
        // A busy writer leaves the last converted frame in place: it serves again while it is young.
        m_holdsFrame = result == PollResult::Taken || (result == PollResult::Kept && m_holdsFrame);
        if (!m_holdsFrame)
            makeBlack();
        return m_holdsFrame;
    }
    void makeBlack() noexcept {
        m_holdsFrame = false;
        if (!m_black)
            std::memset(m_pixels.data(), 0, m_pixels.size());
        m_black = true;
    }
    [[nodiscard]] std::span<const std::byte> pixels() const noexcept { return m_pixels; }

private:
    const OrientationInfo& m_info;
    std::vector<std::byte> m_pixels;
    bool m_black = true; // the buffer starts zeroed
    bool m_holdsFrame = false;
};

// The copy loop: one frame file write per pass, paced to 30 frames a second.
void copyFrames(const LoopLimits& limits, SharedFrameReader& reader, FrameFileWriter& file,
                HubPicture& picture) {
    const HelperFlags& flags = *limits.flags;
    std::uint64_t deadline = steadyNanoseconds();
    if (flags.stop())
        return;
    while (!limits.reached()) {
        bool live = false;
        if (flags.live())
            live = picture.refresh(reader);
        else
            picture.makeBlack();
        file.writeFrame(picture.pixels(), live ? tickMilliseconds() : 0);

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

    SharedFrameReader reader;
    std::unique_ptr<HubPicture> picture;
    try {
        picture = std::make_unique<HubPicture>(info);
    } catch (const std::bad_alloc&) {
        return kFrameHubNotStarted; // the file closes black on the way out
    }

    installConsoleControlHandler();
    const LoopLimits limits{&processFlags(), parent.get(), args.lifetimeSeconds, tickMilliseconds()};
    copyFrames(limits, reader, file, *picture);

    file.close();
    reader.Close();
    return kFrameHubNormalEnd;
}

} // namespace zolte
