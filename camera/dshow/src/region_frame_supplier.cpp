#include "src/region_frame_supplier.h"

#include <chrono>
#include <thread>

namespace zolte::dshow {

std::optional<FramePicture> RegionFrameSupplier::PollFresh() {
    if (!m_reader.Poll())
        return std::nullopt;
    return FramePicture{reinterpret_cast<const std::uint8_t*>(m_reader.frontBuffer()), m_reader.payloadSize(),
                        static_cast<int>(m_reader.width()), static_cast<int>(m_reader.height()),
                        m_reader.stride()};
}

std::optional<FrameSize> RegionFrameSupplier::WaitForFrameSize(unsigned waitMs) {
    // Freshness plays no part here: any stable, valid header (even a black frame) tells the size.
    (void)m_reader.Poll();
    const auto start = std::chrono::steady_clock::now();
    const auto limit = std::chrono::milliseconds(waitMs);
    while (!m_reader.seen() && std::chrono::steady_clock::now() - start < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        (void)m_reader.Poll();
    }
    if (!m_reader.seen())
        return std::nullopt;
    return FrameSize{static_cast<std::int32_t>(m_reader.width()),
                     static_cast<std::int32_t>(m_reader.height())};
}

} // namespace zolte::dshow
