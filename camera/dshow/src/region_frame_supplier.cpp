#include "src/region_frame_supplier.h"

#include <chrono>
#include <thread>

namespace zolte::dshow {

bool RegionFrameSupplier::PollFresh(FrameConsumer& consumer) {
    const auto convert = [&consumer](const RegionFrame& frame) {
        return consumer.Consume(FramePicture{reinterpret_cast<const std::uint8_t*>(frame.pixels),
                                             frame.payloadSize, static_cast<int>(frame.width),
                                             static_cast<int>(frame.height), frame.stride});
    };
    // A writer inside a write for every try still holds a fresh frame, but a sample keeps nothing of the
    // last one to show again: wait the write out (it takes a fraction of a frame period) and read the new
    // frame instead of sending black.
    for (int poll = 0; poll < kBusyPolls; ++poll) {
        const PollResult result = m_reader.Poll(convert);
        if (result != PollResult::Kept)
            return result == PollResult::Taken;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

std::optional<FrameSize> RegionFrameSupplier::WaitForFrameSize(unsigned waitMs) {
    // Freshness plays no part here: any stable, valid header (even a black frame) tells the size, and no
    // frame is converted.
    const auto lookOnly = [](const RegionFrame&) { return false; };
    (void)m_reader.Poll(lookOnly);
    const auto start = std::chrono::steady_clock::now();
    const auto limit = std::chrono::milliseconds(waitMs);
    while (!m_reader.seen() && std::chrono::steady_clock::now() - start < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        (void)m_reader.Poll(lookOnly);
    }
    if (!m_reader.seen())
        return std::nullopt;
    return FrameSize{static_cast<std::int32_t>(m_reader.width()),
                     static_cast<std::int32_t>(m_reader.height())};
}

} // namespace zolte::dshow
