#include <windows.h>

#include "src/region_frame_supplier.h"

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
    const ULONGLONG start = ::GetTickCount64();
    while (!m_reader.seen() && ::GetTickCount64() - start < waitMs) {
        ::Sleep(1);
        (void)m_reader.Poll();
    }
    if (!m_reader.seen())
        return std::nullopt;
    return FrameSize{static_cast<std::int32_t>(m_reader.width()), static_cast<std::int32_t>(m_reader.height())};
}

} // namespace zolte::dshow
