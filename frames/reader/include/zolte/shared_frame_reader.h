#pragma once

// Reader of the shared frame region that the client's bridge fills. Each owner polls it once per frame it
// produces, on one thread. A poll hands a fresh frame to the owner's conversion while the frame still lies
// in the region, then checks that no write overlapped the conversion: a frame costs one pass over its
// pixels, and a torn one is never taken. After a tear the retry copies the frame first (a copy fits
// between two writes far more easily than a conversion) and converts the copy once it is known whole.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>
#include <zolte/frame_header_verdict.h>

namespace zolte {

namespace detail {
class MappedRegion;
}

// A fresh frame as it lies in the region: RGBA rows top to bottom, `stride` bytes a row.
struct RegionFrame {
    const std::byte* pixels = nullptr;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t stride = 0;
    std::uint32_t payloadSize = 0;
    std::uint64_t tick = 0;
};

enum class PollResult {
    Taken, // the owner's conversion took a fresh frame and no write overlapped it
    Kept,  // the writer was busy for every try and nothing was converted: the frame the owner took last
           // is still fresh, so an owner that still holds its conversion may deliver it again
    None,  // nothing fresh for the owner: deliver black (whatever a conversion wrote is not a frame)
};

class SharedFrameReader {
public:
    SharedFrameReader() noexcept;
    ~SharedFrameReader();
    SharedFrameReader(const SharedFrameReader&) = delete;
    SharedFrameReader& operator=(const SharedFrameReader&) = delete;

    // Opens the region on demand (a reader started before the client sees it within one poll of its
    // creation) and offers each stable, valid, fresh frame to `convert(const RegionFrame&) -> bool`,
    // which converts it into the owner's output and returns true, or returns false without writing
    // anything (a frame of a size the owner cannot use). Up to three tries; may throw std::bad_alloc
    // when the first tear needs the copy's memory.
    template <class Convert> PollResult Poll(Convert&& convert) {
        using Callable = std::remove_reference_t<Convert>;
        return pollWith([](void* callable,
                           const RegionFrame& frame) { return (*static_cast<Callable*>(callable))(frame); },
                        const_cast<void*>(static_cast<const void*>(&convert)));
    }
    // Unmaps the region; the last call on a reader (the destructor calls it too).
    void Close() noexcept;

    // Geometry of the last stable, valid header, even of a black or stale frame (1280 x 720 until one
    // was read).
    [[nodiscard]] std::uint32_t width() const noexcept { return m_width; }
    [[nodiscard]] std::uint32_t height() const noexcept { return m_height; }
    [[nodiscard]] std::uint32_t stride() const noexcept { return m_stride; }
    [[nodiscard]] std::uint32_t payloadSize() const noexcept { return m_payloadSize; }
    // True once any stable, valid header has been read.
    [[nodiscard]] bool seen() const noexcept { return m_seen; }
    // Tick of the frame the owner took last; 0 after a stable read that gave it nothing.
    [[nodiscard]] std::uint64_t frameTick() const noexcept { return m_frameTick; }

private:
    using ConvertFunction = bool (*)(void* callable, const RegionFrame& frame);
    PollResult pollWith(ConvertFunction convert, void* callable);

    std::unique_ptr<detail::MappedRegion> m_region;
    std::vector<std::byte> m_copy; // the retry's copy; sized at the first tear, then reused
    std::uint64_t m_frameTick = 0;
    std::uint32_t m_width = 1280;
    std::uint32_t m_height = 720;
    std::uint32_t m_stride = 1280 * 4;
    std::uint32_t m_payloadSize = 1280 * 720 * 4;
    bool m_seen = false;
};

} // namespace zolte
