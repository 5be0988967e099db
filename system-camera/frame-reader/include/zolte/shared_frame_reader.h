#pragma once

// Reader of the shared frame region that the client's bridge fills. Each owner polls it once per frame it
// produces, on one thread, and then reads the front buffer and geometry directly.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <zolte/frame_header_verdict.h>

namespace zolte {

namespace detail {
class MappedRegion;
}

class SharedFrameReader {
public:
    // Allocates both frame buffers (zeroed); throws std::bad_alloc when the memory is not there.
    SharedFrameReader();
    ~SharedFrameReader();
    SharedFrameReader(const SharedFrameReader&) = delete;
    SharedFrameReader& operator=(const SharedFrameReader&) = delete;

    // True when the front buffer holds a frame less than 1000 ms old. Opens the region on demand, so a
    // reader started before the client sees the region within one poll of its creation.
    [[nodiscard]] bool Poll();
    // Unmaps the region and frees the buffers; the last call on a reader (the destructor calls it too).
    void Close() noexcept;

    // The last fresh frame: RGBA rows top to bottom, stride() bytes a row. Valid after a true Poll().
    [[nodiscard]] const std::byte* frontBuffer() const noexcept { return m_front; }
    // Geometry of the last stable, valid header; it describes the front buffer only after a true Poll().
    [[nodiscard]] std::uint32_t width() const noexcept { return m_width; }
    [[nodiscard]] std::uint32_t height() const noexcept { return m_height; }
    [[nodiscard]] std::uint32_t stride() const noexcept { return m_stride; }
    [[nodiscard]] std::uint32_t payloadSize() const noexcept { return m_payloadSize; }
    // True once any stable, valid header has been read.
    [[nodiscard]] bool seen() const noexcept { return m_seen; }
    // Tick of the frame in the front buffer; 0 when no fresh frame is held.
    [[nodiscard]] std::uint64_t frameTick() const noexcept { return m_frameTick; }

private:
    std::unique_ptr<detail::MappedRegion> m_region;
    std::byte* m_back = nullptr;
    std::byte* m_front = nullptr;
    std::uint64_t m_frameTick = 0;
    std::uint32_t m_width = 1280;
    std::uint32_t m_height = 720;
    std::uint32_t m_stride = 1280 * 4;
    std::uint32_t m_payloadSize = 1280 * 720 * 4;
    bool m_seen = false;
};

} // namespace zolte
