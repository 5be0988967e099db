#pragma once

#include "pixels/frame_render.h"
#include "pixels/video_formats.h"

#include <optional>
#include <zolte/shared_frame_reader.h>

namespace zolte::dshow {

// The pin's view of the shared frame region: one reader, polled on the pin's one producing thread.
class RegionFrameSupplier final : public FrameSupplier {
public:
    std::optional<FramePicture> PollFresh() override;

    // Polls until a valid header was seen or `waitMs` passed (1 ms steps); the client's frame size then.
    [[nodiscard]] std::optional<FrameSize> WaitForFrameSize(unsigned waitMs);
    void Close() noexcept { m_reader.Close(); }

private:
    SharedFrameReader m_reader;
};

} // namespace zolte::dshow
