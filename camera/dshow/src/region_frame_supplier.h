#pragma once

#include "pixels/frame_render.h"
#include "pixels/video_formats.h"

#include <optional>
#include <zolte/shared_frame_reader.h>

namespace zolte::dshow {

// The pin's view of the shared frame region: one reader, polled on the pin's one producing thread. Each
// sample is converted straight from the region.
class RegionFrameSupplier final : public FrameSupplier {
public:
    // Polls made while the writer stays inside a write, 1 ms apart, before the sample goes black: more
    // than a write of the largest frame takes, less than a frame period.
    static constexpr int kBusyPolls = 20;

    bool PollFresh(FrameConsumer& consumer) override;

    // Polls until a valid header was seen or `waitMs` passed (1 ms steps); the client's frame size then.
    [[nodiscard]] std::optional<FrameSize> WaitForFrameSize(unsigned waitMs);
    void Close() noexcept { m_reader.Close(); }

private:
    SharedFrameReader m_reader;
};

} // namespace zolte::dshow
