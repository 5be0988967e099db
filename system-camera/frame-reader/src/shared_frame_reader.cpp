#include "zolte/shared_frame_reader.h"

#include "reader_os.h"

#include <atomic>
#include <cstring>
#include <utility>
#include <zolte/frame_sequence.h>

namespace zolte {
namespace {

constexpr int kReadTries = 3;

// The region belongs to another process: every header word is read with an atomic load so that a write
// racing the read costs a retry, never undefined behaviour in this process.
std::uint32_t loadWord(const std::byte* region, std::size_t offset,
                       std::memory_order order = std::memory_order_relaxed) noexcept {
    auto* word = reinterpret_cast<std::uint32_t*>(const_cast<std::byte*>(region + offset));
    return std::atomic_ref<std::uint32_t>(*word).load(order);
}

SharedFrameHeader loadHeader(const std::byte* region) noexcept {
    SharedFrameHeader h{};
    h.magic = loadWord(region, offsetof(SharedFrameHeader, magic));
    h.version = loadWord(region, offsetof(SharedFrameHeader, version));
    h.sequence = loadWord(region, offsetof(SharedFrameHeader, sequence));
    h.width = loadWord(region, offsetof(SharedFrameHeader, width));
    h.height = loadWord(region, offsetof(SharedFrameHeader, height));
    h.stride = loadWord(region, offsetof(SharedFrameHeader, stride));
    h.payload = loadWord(region, offsetof(SharedFrameHeader, payload));
    h.reserved = loadWord(region, offsetof(SharedFrameHeader, reserved));
    // Two halves: a 64-bit atomic load may be a locked read-modify-write on x86, which a read-only view
    // refuses. A tick torn between the halves is caught by the sequence word like any other race.
    const std::uint64_t low = loadWord(region, offsetof(SharedFrameHeader, tick));
    const std::uint64_t high = loadWord(region, offsetof(SharedFrameHeader, tick) + 4);
    h.tick = low | (high << 32);
    return h;
}

} // namespace

SharedFrameReader::SharedFrameReader() {
    m_back = detail::allocateZeroedPages(kSharedFramePixelCapacity);
    try {
        m_front = detail::allocateZeroedPages(kSharedFramePixelCapacity);
    } catch (...) {
        detail::freeZeroedPages(std::exchange(m_back, nullptr), kSharedFramePixelCapacity);
        throw;
    }
}

SharedFrameReader::~SharedFrameReader() {
    Close();
}

void SharedFrameReader::Close() noexcept {
    m_region.reset();
    detail::freeZeroedPages(std::exchange(m_back, nullptr), kSharedFramePixelCapacity);
    detail::freeZeroedPages(std::exchange(m_front, nullptr), kSharedFramePixelCapacity);
}

bool SharedFrameReader::Poll() {
    if (!m_region) {
        m_region = detail::MappedRegion::open();
        if (!m_region)
            return false;
    }
    const std::byte* region = m_region->data();
    SharedFrameHeader header{};
    const SequencedRead read = readSequenceChecked(
        region + offsetof(SharedFrameHeader, sequence), kReadTries,
        [&] {
            header = loadHeader(region);
            // A black frame (tick 0) can never be fresh: its pixels are not worth a copy.
            if (header.tick != 0 && isValidSharedFrameHeader(header))
                std::memcpy(m_back, region + kSharedFrameHeaderSize, header.payload);
        },
        [] { detail::yieldTimeSlice(); });
    if (!read.stable) {
        // A writer kept the region moving for every try: the previous frame serves while it is young.
        return isFreshFrameTick(m_frameTick, detail::tickNow());
    }
    const FrameVerdict verdict = judgeSharedFrameHeader(header, detail::tickNow());
    if (verdict != FrameVerdict::Invalid) {
        m_width = header.width;
        m_height = header.height;
        m_stride = header.stride;
        m_payloadSize = header.payload;
        m_seen = true;
    }
    if (verdict == FrameVerdict::Fresh) {
        m_frameTick = header.tick;
        std::swap(m_back, m_front);
        return true;
    }
    m_frameTick = 0;
    return false;
}

} // namespace zolte
